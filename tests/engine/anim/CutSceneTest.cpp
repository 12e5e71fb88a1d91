/*
 * Plays cut-scenes on the stepped engine and checks what their tracks do to objects, animators,
 * cameras and sounds, and which signals fire in what order. One JSON document, sceneDoc, serves
 * both the playback tests, which activate its inactive Scene object to start the play, and the
 * content tests, which break one field at a time and read the errors. Signals reach a SignalLog by
 * name through reflection, and its list of calls is the record of order. Transform tracks are also
 * tested alone by applying them at a chosen time, without a cut-scene.
 */
#include "AnimFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CutScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Reflect.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;
using ::testing::ElementsAre;

namespace {

// What the cut-scene's signals call, in the order they call it.
class SignalLog : public Behaviour {
public:
    // Grows in firing order across replays, as nothing clears it within a test.
    std::vector<std::string> calls;
    void mark(const std::string& what) { calls.push_back(what); }
    // Stops the cut-scene from one of its own signals.
    void stopScene() {
        // Logged before the deactivation, which ends the play that is in the middle of calling
        // this.
        calls.push_back("stop");
        GameObject::find("/Scene")->setActive(false);
    }
    // The scene document names mark as text, so the method has to be described here for the signal
    // to find it.
    BOOST_DESCRIBE_CLASS(SignalLog, (Behaviour), (calls, mark, stopScene), (), ())
};

// An event list with a single entry that calls SignalLog's mark on the /Log object with `what`.
json mark(const std::string& what) {
    return json::array({{{"target", {{"ref", "/Log"}}}, {"component", "SignalLog"}, {"method", "mark"}, {"argument", what}}});
}

// A rider walks from the origin to x = 4 over 4 s while a prop shows from 1 s to 3 s, the
// cut-scene's camera renders from 0.5 s to 3.5 s, the rider's animator is set at 1 s and 3 s,
// a horn sounds at 0.5 s, an engine hums from 1 s to 2 s and three signals fire at 1, 2 and 3 s.
json sceneDoc() {
    // The dismount key has no type and sets a trigger. The horn has no end and sounds for its own
    // length, while the hum is a 0.5 s clip looped to fill a 1 s span.
    json fields = {
        {"duration", 4},
        {"transformTracks", {{{"target", {{"ref", "/Scene/Rider"}}},
                              {"keys", {{{"time", 0}, {"position", {0, 0, 0}}}, {{"time", 4}, {"position", {4, 0, 0}}}}}}}},
        {"activationTracks", {{{"target", {{"ref", "/Scene/Prop"}}}, {"spans", {{{"start", 1}, {"end", 3}}}}}}},
        {"animatorTracks", {{{"target", {{"ref", "/Scene/Rider"}}},
                             {"keys", {{{"time", 1}, {"parameter", "isGirlPicked"}, {"type", "Bool"}, {"value", 1}},
                                       {{"time", 3}, {"parameter", "dismount"}}}}}}},
        {"cameraTracks", {{{"shots", {{{"start", 0.5}, {"end", 3.5}, {"camera", {{"ref", "/Scene/ShotCamera"}}}}}}}}},
        {"audioTracks", {{{"target", {{"ref", "/Scene/Voice"}}},
                          {"sounds", {{{"start", 0.5}, {"clip", "horn"}},
                                      {{"start", 1}, {"end", 2}, {"clip", "hum"}, {"loop", true}}}}}}},
        {"signals", {{{"time", 1}, {"event", mark("one")}}, {{"time", 2}, {"event", mark("two")}}, {{"time", 3}, {"event", mark("three")}}}},
        {"onEnd", mark("end")}};
    // Scene starts inactive, so a test can change its tracks before activating it. Its place as
    // the third object matters: the content tests reach the cut-scene's fields by index. The voice
    // has playOnAwake off, so that a sound heard from it comes from the audio track.
    return {{"objects",
             {{{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}}}},
              {{"name", "Log"}, {"components", {{{"type", "SignalLog"}}}}},
              {{"name", "Scene"},
               {"active", false},
               {"components", {{{"type", "CutScene"}, {"fields", fields}}}},
               {"children",
                {{{"name", "Rider"}, {"components", {{{"type", "Animator"}}}}},
                 {{"name", "Prop"}, {"active", false}},
                 {{"name", "ShotCamera"}, {"components", {{{"type", "Camera"}}}}},
                 {{"name", "Voice"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}}}}}}}}}}};
}

}  // namespace

// Builds the test scene and keeps hold of its main parts. Types and clips are registered in the
// constructor and the scene is built in SetUp, so a derived fixture can keep the first and leave
// out the second.
class CutSceneTest : public AnimTest {
protected:
    // The builder looks component types up by name, so the render, audio and SignalLog types must
    // be registered before SetUp builds the document. The animation types come from the base
    // fixture.
    CutSceneTest() {
        registerRenderComponents();
        registerAudioTypes();
        KS_REGISTER(TypeRegistry::instance(), SignalLog);
        engine_.addModule(std::make_unique<AudioModule>());
        clip("horn", 0.3f);
        clip("hum", 0.5f);
    }

    void SetUp() override {
        adopt(sceneDoc());
        scene = GameObject::find("/Scene");
        cut = scene->getComponent<CutScene>();
        log = GameObject::find("/Log")->getComponent<SignalLog>();
        mainCamera = GameObject::find("/Main Camera")->getComponent<Camera>();
    }

    // Registers a constant-level clip under `name` at 1000 samples a second, so 0.3 s is 300
    // samples.
    void clip(const std::string& name, float seconds) {
        auto c = std::make_shared<AudioClip>(std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f), 1000);
        engine_.resources().registerAsset(typeid(AudioClip), name, c);
    }

    // Rounds to the nearest whole frame; plain truncation could lose one when the product falls
    // just under a whole number. 0.25 s gives 15 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    float riderX() const { return GameObject::find("/Scene/Rider")->transform().localPosition().x; }
    // The prop's own switch, which does not depend on whether Scene is active.
    bool propActive() const { return GameObject::find("/Scene/Prop")->activeSelf(); }
    Camera& shotCamera() const { return *GameObject::find("/Scene/ShotCamera")->getComponent<Camera>(); }
    Animator& rider() const { return *GameObject::find("/Scene/Rider")->getComponent<Animator>(); }
    AudioSource& voice() const { return *GameObject::find("/Scene/Voice")->getComponent<AudioSource>(); }

    Ref<GameObject> scene;
    Ref<CutScene> cut;
    Ref<SignalLog> log;
    Ref<Camera> mainCamera;
};

TEST_F(CutSceneTest, TracksAtTheStartInTheMiddleAndAtTheEnd) {
    struct Moment {
        float at;  // seconds played
        float x;
        bool prop;
        bool shot;  // the shot camera renders instead of the main camera
        bool playing;
    };
    // The rider moves 1 m a second, so x equals the time. The row at 3.75 s lies after the prop's
    // span (to 3 s) and the shot (to 3.5 s) but before the end, so both are off while the
    // cut-scene still plays.
    const Moment moments[] = {
        {0.0f, 0.0f, false, false, true},
        {2.0f, 2.0f, true, true, true},
        {3.75f, 3.75f, false, false, true},
        {4.0f, 4.0f, false, false, false},
    };
    EXPECT_FALSE(cut->isPlaying());
    scene->setActive(true);
    float played = 0.0f;
    for (const Moment& m : moments) {
        // Steps only the time since the previous row. For the first row that is no frame at all,
        // so it checks what activation alone sets up, including the shot camera being switched off
        // before its shot.
        seconds(m.at - played);
        played = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(cut->time(), m.at, 1e-3f);
        EXPECT_NEAR(riderX(), m.x, 1e-3f);
        EXPECT_EQ(propActive(), m.prop);
        EXPECT_EQ(shotCamera().enabled(), m.shot);
        EXPECT_EQ(mainCamera->enabled(), !m.shot);
        EXPECT_EQ(cut->isPlaying(), m.playing);
    }
    EXPECT_FLOAT_EQ(cut->length(), 4.0f);
    EXPECT_TRUE(rider().getBool("isGirlPicked"));
    // The trigger is still set because the rider's animator has no transition to use it up.
    EXPECT_TRUE(rider().isTriggerSet("dismount"));
}

TEST_F(CutSceneTest, SignalsFireOnceEachInTimeOrderAndTheEndLast) {
    scene->setActive(true);
    seconds(1.5f);
    EXPECT_THAT(log->calls, ElementsAre("one"));
    // Runs to 6.5 s, well past the end at 4 s, so a second firing of a signal or of the end would
    // show.
    seconds(5.0f);
    EXPECT_THAT(log->calls, ElementsAre("one", "two", "three", "end"));
}

TEST_F(CutSceneTest, AFrameThatPassesSeveralSignalsFiresEachInOrder) {
    scene->setActive(true);
    // One step from 0 to 2.5 s passes the signals at 1 and 2 s together. The prop's span, 1 to 3
    // s, contains the new time, so it is on.
    cut->advance(2.5f);
    EXPECT_THAT(log->calls, ElementsAre("one", "two"));
    EXPECT_TRUE(propActive());
    // A step beyond the end stops at the 4 s length and fires the end once.
    cut->advance(10.0f);
    EXPECT_THAT(log->calls, ElementsAre("one", "two", "three", "end"));
    EXPECT_FLOAT_EQ(cut->time(), 4.0f);
}

TEST_F(CutSceneTest, SkipFiresWhatItPassesThenTheEndWithoutTheSounds) {
    scene->setActive(true);
    // Still before the horn at 0.5 s, so the skip passes over both sounds, and neither may start.
    seconds(0.25f);
    // Called by name through the type registry, the way a signal's method is named in content.
    const MethodInfo* skip = TypeRegistry::instance().of(*cut)->method("skip");
    ASSERT_NE(skip, nullptr);
    LiveValueReader r;
    skip->call(*cut, json::array(), r);
    EXPECT_THAT(log->calls, ElementsAre("one", "two", "three", "end"));
    EXPECT_FALSE(cut->isPlaying());
    EXPECT_FLOAT_EQ(cut->time(), 4.0f);
    EXPECT_NEAR(riderX(), 4.0f, 1e-4f);
    EXPECT_TRUE(rider().isTriggerSet("dismount"));
    EXPECT_EQ(voice().voiceCount(), 0);
    EXPECT_TRUE(mainCamera->enabled());
    // Skipping a cut-scene that has ended must fire nothing more, so the log stays at four calls.
    skip->call(*cut, json::array(), r);
    frames(10);
    EXPECT_EQ(log->calls.size(), 4u);
}

TEST_F(CutSceneTest, PauseHoldsIt) {
    scene->setActive(true);
    seconds(1.5f);
    // Frames go on running at time scale 0, 180 of them here, but the cut-scene's time does not
    // move.
    Time::setTimeScale(0.0f);
    seconds(3.0f);
    EXPECT_NEAR(cut->time(), 1.5f, 1e-3f);
    EXPECT_NEAR(riderX(), 1.5f, 1e-3f);
    EXPECT_THAT(log->calls, ElementsAre("one"));
    Time::setTimeScale(1.0f);
    // 1.5 s and 0.5 s bring the time to 2 s, and a signal fires when its own time is reached.
    seconds(0.5f);
    EXPECT_THAT(log->calls, ElementsAre("one", "two"));
}

TEST_F(CutSceneTest, DeactivatingMidwayStopsItAndGivesTheCamerasBack) {
    scene->setActive(true);
    // At 1.5 s the shot, the prop's span and the hum are all under way, so stopping has each of
    // them to undo.
    seconds(1.5f);
    ASSERT_TRUE(shotCamera().enabled());
    ASSERT_FALSE(mainCamera->enabled());
    ASSERT_TRUE(voice().isPlaying());
    scene->setActive(false);
    EXPECT_FALSE(cut->isPlaying());
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_FALSE(shotCamera().enabled());
    EXPECT_FALSE(voice().isPlaying());
    // The prop's span would have lasted until 3 s; stopping switches the prop itself off, not just
    // its parent.
    EXPECT_FALSE(propActive());
    // Long enough to have passed the other signals and the end. A play that is cut short does not
    // fire its end.
    seconds(4.0f);
    EXPECT_THAT(log->calls, ElementsAre("one"));
}

TEST_F(CutSceneTest, ReplayStartsFromTheBeginning) {
    scene->setActive(true);
    seconds(2.5f);
    scene->setActive(false);
    // Reactivating starts a new play at once: time and rider are back at 0 before a frame has run.
    scene->setActive(true);
    EXPECT_TRUE(cut->isPlaying());
    EXPECT_FLOAT_EQ(cut->time(), 0.0f);
    EXPECT_NEAR(riderX(), 0.0f, 1e-4f);
    seconds(4.5f);
    // The first two calls belong to the stopped play, which left no "end"; the second play then
    // fires every signal again.
    EXPECT_THAT(log->calls, ElementsAre("one", "two", "one", "two", "three", "end"));
}

TEST_F(CutSceneTest, SoundsPlayOverTheirSpans) {
    scene->setActive(true);
    // The horn started at 0.5 s and lasts 0.3 s, so at 0.6 s it is the one voice.
    seconds(0.6f);
    EXPECT_EQ(voice().voiceCount(), 1);  // the horn
    // Now at 1.5 s, inside the hum's span of 1 to 2 s.
    seconds(0.9f);
    EXPECT_TRUE(voice().isPlaying());
    EXPECT_TRUE(voice().loop);
    // At 2.5 s the span is over. The looping hum would not end by itself, so the track has to stop
    // it.
    seconds(1.0f);
    EXPECT_FALSE(voice().isPlaying());
}

TEST_F(CutSceneTest, ASignalThatStopsItsOwnCutSceneEndsThatPlay) {
    // Turns the signal at 2 s into a call of stopScene, which takes no argument, so the one
    // carried over from mark is cleared.
    cut->signals[1].event.entries[0].method = "stopScene";
    cut->signals[1].event.entries[0].argument = std::monostate{};
    scene->setActive(true);
    // This one step would pass every signal and the end. The stop at the second signal must break
    // off the rest of the same step, so neither "three" nor "end" is logged.
    cut->advance(5.0f);
    EXPECT_THAT(log->calls, ElementsAre("one", "stop"));
    EXPECT_FALSE(cut->isPlaying());
    EXPECT_TRUE(mainCamera->enabled());
}

TEST_F(CutSceneTest, ASceneCameraInAShotComesBackAfterIt) {
    // The main camera gets a shot of its own right after the shot camera's. When that shot ends at
    // 3.9 s it must not be left off as a shot camera would be, because it was rendering before the
    // cut-scene began.
    cut->cameraTracks[0].shots.push_back({3.5f, 3.9f, mainCamera});
    scene->setActive(true);
    seconds(3.6f);
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_FALSE(shotCamera().enabled());
    seconds(1.0f);
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_FALSE(shotCamera().enabled());
}

TEST_F(CutSceneTest, AShotCameraDestroyedMidShotGivesTheScreenBack) {
    scene->setActive(true);
    seconds(1.0f);
    ASSERT_FALSE(mainCamera->enabled());
    // The shot would have run until 3.5 s. With its camera gone the main camera takes over early,
    // and the cut-scene plays on to its end.
    Object::destroy(GameObject::find("/Scene/ShotCamera"));
    seconds(0.1f);
    EXPECT_TRUE(mainCamera->enabled());
    seconds(4.0f);
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_THAT(log->calls, ElementsAre("one", "two", "three", "end"));
}

TEST_F(CutSceneTest, ACutSceneMadeInCodeWithFaultsSaysSoWhenItPlays) {
    LogCapture capture;
    auto go = GameObject::create("Made");
    // Kept inactive while the track is added, since activation starts the cut-scene and reports
    // its faults.
    go->setActive(false);
    auto made = go->addComponent<CutScene>();
    // An empty track has two faults, no keys and no target, and both are logged. This cut-scene
    // did not go through SceneBuilder, so the log is where they show.
    made->transformTracks.push_back({});
    go->setActive(true);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "transformTracks/0/keys: a track without keys"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "transformTracks/0/target: a track without a target"));
    frames(2);
    EXPECT_FALSE(made->isPlaying());
}

// ---- poses of one transform track ----

class CutScenePoseTest : public AnimTest {
protected:
    // The parent stands at x = 10 so that local and world positions differ and a mix-up of the two
    // spaces shows.
    CutScenePoseTest() {
        parent = GameObject::create("Parent");
        parent->transform().setPosition({10, 0, 0});
        actor = GameObject::create("Actor", &parent->transform());
    }
    // A track on the actor with the given keys; a test changes the other settings before it calls
    // apply.
    CutSceneTransformTrack track(std::vector<CutScenePoseKey> keys) {
        CutSceneTransformTrack t;
        t.target = actor;
        t.keys = std::move(keys);
        return t;
    }
    Ref<GameObject> parent;
    Ref<GameObject> actor;
};

TEST_F(CutScenePoseTest, KeysInterpolateHoldAndLoop) {
    struct Case {
        const char* what;
        CutSceneInterpolation interpolation;
        CutSceneWrap wrap;
        float at;
        float x;
    };
    // The keys are at 1 s (x = 0) and 5 s (x = 4). Smooth at 2 s is a quarter of the way, and 3t²
    // - 2t³ gives 0.15625 of the 4 m. Looping at 6 s is 1 s past the last key, which reads as 1 s
    // past the first: x = 1.
    const Case cases[] = {
        {"linear, half way", CutSceneInterpolation::Linear, CutSceneWrap::Hold, 3.0f, 2.0f},
        {"smooth, a quarter in", CutSceneInterpolation::Smooth, CutSceneWrap::Hold, 2.0f, 4.0f * 0.15625f},
        {"before the first key", CutSceneInterpolation::Linear, CutSceneWrap::Hold, 0.5f, 0.0f},
        {"held after the last key", CutSceneInterpolation::Linear, CutSceneWrap::Hold, 9.0f, 4.0f},
        {"looped after the last key", CutSceneInterpolation::Linear, CutSceneWrap::Loop, 6.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = track({{1.0f, {0, 0, 0}, Rotation::identity(), 0.0f}, {5.0f, {4, 0, 0}, Rotation::euler(0, 90, 0), 0.0f}});
        t.interpolation = c.interpolation;
        t.wrap = c.wrap;
        t.apply(c.at);
        EXPECT_NEAR(actor->transform().localPosition().x, c.x, 1e-4f);
    }
    // Both keys have the same position, so the turn is checked by itself: half of 90 degrees at 1
    // s.
    auto t = track({{0.0f, {0, 0, 0}, Rotation::identity(), 0.0f}, {2.0f, {0, 0, 0}, Rotation::euler(0, 90, 0), 0.0f}});
    t.apply(1.0f);
    EXPECT_NEAR(actor->transform().localEulerAngles().y, 45.0f, 1e-2f);
}

TEST_F(CutScenePoseTest, AlongAPathInWorldSpaceFacingTheWay) {
    // An L: 4 m along +z, then 4 m along +x.
    auto t = track({{0.0f, {}, Rotation::identity(), 0.0f}, {2.0f, {}, Rotation::identity(), 1.0f}});
    // The last number of each key is how far along the path it lies, from 0 to 1. The path is 8 m
    // long and takes 2 s, so 0.5 s is 2 m in, on the first leg, and 1.5 s is 6 m in, half way
    // along the second.
    t.path = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}};
    t.space = CutSceneSpace::World;
    t.faceAlongPath = true;
    t.apply(0.5f);
    EXPECT_NEAR(glm::distance(actor->transform().position(), glm::vec3(0, 0, 2)), 0.0f, 1e-4f);
    EXPECT_NEAR(actor->transform().eulerAngles().y, 0.0f, 1e-2f);
    t.apply(1.5f);
    EXPECT_NEAR(glm::distance(actor->transform().position(), glm::vec3(2, 0, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(actor->transform().eulerAngles().y, 90.0f, 1e-2f);
    // World x = 2 under a parent at x = 10 is local x = -8.
    EXPECT_NEAR(actor->transform().localPosition().x, -8.0f, 1e-4f);
}

TEST_F(CutScenePoseTest, ATrackKeysOnlyWhatItSaysItKeys) {
    actor->transform().setLocalRotation(Rotation::euler(0, 30, 0));
    auto t = track({{0.0f, {1, 2, 3}, Rotation::identity(), 0.0f}});
    // The key holds an identity rotation, which would turn the actor back to 0 degrees if rotation
    // were applied.
    t.keyRotation = false;
    t.apply(0.0f);
    EXPECT_NEAR(actor->transform().localPosition().z, 3.0f, 1e-4f);
    EXPECT_NEAR(actor->transform().localEulerAngles().y, 30.0f, 1e-2f);
}

// ---- content faults ----

class CutSceneContentTest : public CutSceneTest {
protected:
    // These tests only build documents and read the errors, so the scene is not made live and the
    // inherited references stay unset.
    void SetUp() override {}

    // The errors of the test scene with `edit` made to the cut-scene's fields.
    std::vector<ContentError> errorsWith(const std::function<void(json&)>& edit) {
        json doc = sceneDoc();
        // Object 2 is Scene and its component 0 the cut-scene, following the order in sceneDoc.
        edit(doc["objects"][2]["components"][0]["fields"]);
        return SceneBuilder::buildScene(doc, "cut.json").errors;
    }
};

// The table below expects exactly one error per edit, which means something only if the unedited
// scene has none.
TEST_F(CutSceneContentTest, TheTestSceneIsClean) { EXPECT_TRUE(errorsWith([](json&) {}).empty()); }

TEST_F(CutSceneContentTest, EachFaultIsNamedWithItsPlace) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* pointer;  // below the cut-scene's fields
        const char* message;
    };
    // Each edit breaks one thing against the values in sceneDoc: the second animator key moves to
    // 0.5 s while the first stays at 1 s, and the third signal moves to 6 s in a cut-scene of 4 s.
    const Case cases[] = {
        {"unknown target", [](json& f) { f["transformTracks"][0]["target"] = {{"ref", "/Scene/Rideer"}}; },
         "/transformTracks/0/target", "unresolved reference \"/Scene/Rideer\""},
        {"a target without the component", [](json& f) { f["cameraTracks"][0]["shots"][0]["camera"] = {{"ref", "/Log"}}; },
         "/cameraTracks/0/shots/0/camera", "object /Log has no component"},
        {"no target", [](json& f) { f["activationTracks"][0].erase("target"); },
         "/activationTracks/0/target", "a track without a target"},
        {"key out of time order", [](json& f) { f["animatorTracks"][0]["keys"][1]["time"] = 0.5; },
         "/animatorTracks/0/keys/1/time", "out of time order: 0.5 s comes after 1 s"},
        {"track without keys", [](json& f) { f["transformTracks"][0]["keys"] = json::array(); },
         "/transformTracks/0/keys", "a track without keys"},
        {"span that ends before it starts", [](json& f) { f["activationTracks"][0]["spans"][0]["end"] = 0.5; },
         "/activationTracks/0/spans/0/end", "a span that ends (0.5 s) before it starts (1 s)"},
        {"signal after the end", [](json& f) { f["signals"][2]["time"] = 6; },
         "/signals/2/time", "6 s is after the end of the cut-scene (4 s)"},
        {"time before the start", [](json& f) { f["audioTracks"][0]["sounds"][0]["start"] = -1; },
         "/audioTracks/0/sounds/0/start", "a time before the start (-1 s)"},
        {"path of one point", [](json& f) { f["transformTracks"][0]["path"] = {{0, 0, 0}}; },
         "/transformTracks/0/path", "a path needs two or more"},
    };
    const std::string fields = "/objects/2/components/0/fields";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = errorsWith(c.edit);
        std::string all;
        for (const auto& e : errors) all += e.text() + "\n";
        // More than one error would mean that a single fault is reported twice or sets off others;
        // the joined texts show which.
        ASSERT_EQ(errors.size(), 1u) << all;
        EXPECT_EQ(errors[0].file, "cut.json");
        // The pointer leads from the document's root, for example
        // /objects/2/components/0/fields/signals/2/time.
        EXPECT_EQ(errors[0].pointer, fields + c.pointer);
        EXPECT_THAT(errors[0].message, ::testing::HasSubstr(c.message));
    }
}

TEST_F(CutSceneContentTest, ACopyOfAPrefabDrivesItsOwnObjects) {
    // The references are relative names, not paths from the scene's root, so each copy can resolve
    // them among its own children.
    const json prefab = json::parse(R"({"name": "Cut", "active": false,
        "components": [{"type": "CutScene", "fields": {
            "transformTracks": [{"target": {"ref": "Rider"}, "keys": [{"time": 0}, {"time": 1, "position": [2, 0, 0]}]}],
            "cameraTracks": [{"shots": [{"start": 0, "end": 1, "camera": {"ref": "Cam"}}]}]}}],
        "children": [{"name": "Rider"}, {"name": "Cam", "components": [{"type": "Camera"}]}]})");
    std::vector<ContentError> errors;
    auto original = SceneBuilder::buildPrefab(prefab, "Cut.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    auto copy = SceneBuilder::copy(*original);
    auto cut = copy->getComponent<CutScene>();
    // Compares object identity: a reference still pointing into the original would have the same
    // name but another address.
    EXPECT_EQ(cut->transformTracks[0].target.get(), &copy->transform().find("Rider")->gameObject());
    EXPECT_EQ(cut->cameraTracks[0].shots[0].camera.get(), copy->transform().find("Cam")->gameObject().getComponent<Camera>().get());
}
