// Copies of templates and live objects: every field value and reference lands as writing the
// original as content and building that would give, with the same messages.
#include "engine/content/Reflect.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace engine;

namespace copytest {

// Has no data of its own; the tests tell clips apart by their address.
struct Clip : Asset {};

enum class Gear { Low, High };
// Gives the values the names that content uses. A number outside the list, such as 7, has no name
// and so cannot be written as content.
BOOST_DESCRIBE_ENUM(Gear, Low, High)

struct Stage {
    // The tests fill stages by position, as in {"s", Gear::High, horn(), {1, 2}}, so the order of
    // these members matters.
    std::string label;
    Gear gear = Gear::Low;
    Ref<Clip> clip;
    std::vector<float> marks;
};
BOOST_DESCRIBE_STRUCT(Stage, (), (label, gear, clip, marks))

class Peer : public Behaviour {
public:
    int id = 0;
    BOOST_DESCRIBE_CLASS(Peer, (Behaviour), (id), (), ())
};

// Carries a field of each kind a copy has to handle: plain values, an enumeration, vectors, a
// record, lists, references to objects and components, an asset and event calls. A new kind of
// field belongs here, in the describe list below, and in the tests that fill and compare it.
class Holder : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    // Tested with all 64 bits set, a value that a signed 64-bit integer or a double on the way
    // could not hold.
    unsigned long long big = 0;
    double ratio = 0;
    std::string text;
    Gear gear = Gear::Low;
    glm::vec3 offset{0.0f};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    Stage stage;
    std::vector<Stage> stages;
    std::vector<Gear> gears;
    Ref<GameObject> other;
    Ref<Peer> peer;
    // Typed as the base class, so the component's actual type has to come from the object it
    // points to; the test puts a Transform here.
    Ref<Component> part;
    std::vector<Ref<Peer>> peers;
    Ref<Clip> clip;
    EventList onPress;
    // Does nothing, but has to be described so that an event call can name it; "Honk", which is
    // not, is refused.
    void Press() {}
    BOOST_DESCRIBE_CLASS(Holder, (Behaviour),
                         (flag, count, big, ratio, text, gear, offset, turn, tint, stage, stages, gears, other, peer, part,
                          peers, clip, onPress, Press),
                         (), ())
};

// Kept behind a setter, as clamped UI values are.
class Dial : public Behaviour {
public:
    float level() const { return level_; }
    // The private level_ is not described, so the hand-made field in registerTypes is what lets
    // content reach it, through this clamp.
    void setLevel(float v) { level_ = std::clamp(v, 0.0f, 1.0f); }

private:
    float level_ = 0;
};

// Two classes registered under one name: content (and so a copy) makes the first.
class Twin : public Behaviour {
public:
    int a = 0;
    BOOST_DESCRIBE_CLASS(Twin, (Behaviour), (a), (), ())
};
// Has b on top of what Twin has. A copy of it is made as a Twin, which takes a but has no place
// for b, and that is the error the refusal case expects.
class OtherTwin : public Behaviour {
public:
    int a = 0;
    int b = 0;
    BOOST_DESCRIBE_CLASS(OtherTwin, (Behaviour), (a, b), (), ())
};

// Left out of registerTypes on purpose, so that a copy meets a component it cannot name.
class Unlisted : public Behaviour {};

void registerTypes() {
    auto& r = TypeRegistry::instance();
    KS_REGISTER(r, Peer);
    KS_REGISTER(r, Holder);
    // The order of these two lines decides which class the name "Twin" makes: the first one added.
    r.add(makeTypeInfo<Twin>("Twin"));
    r.add(makeTypeInfo<OtherTwin>("Twin"));
    // Dial describes no members, so its one field is put together by hand from a getter and a
    // setter.
    TypeInfo dial = makeTypeInfo<Dial>("Dial");
    FieldInfo level;
    level.name = "level";
    // A float converts to JSON by itself, so the writer is not needed.
    level.get = [](const Component& c, ValueWriter&) { return nlohmann::json(static_cast<const Dial&>(c).level()); };
    level.set = [](Component& c, const nlohmann::json& j, ValueReader& rd) {
        float v = 0;
        // A value that cannot be read leaves the level as it was, instead of setting it to the 0
        // that v starts with.
        if (reflect::read(j, v, rd)) static_cast<Dial&>(c).setLevel(v);
    };
    dial.fields.push_back(std::move(level));
    r.add(std::move(dial));
}

}  // namespace copytest

using namespace copytest;

class CopyTest : public ::testing::Test {
public:
    CopyTest() {
        registerTypes();
        known_ = std::make_shared<Clip>();
        // Knows a single name and hands out the same object each time, so the tests can compare
        // clips by address. The null for other names is what becomes the "not found" error.
        engine_.resources().registerLoader(typeid(Clip), "clip", [this](const std::string& name) -> std::shared_ptr<Asset> {
            return name == "horn" ? known_ : nullptr;
        });
        root_ = GameObject::create("Bike");
        wheel_ = GameObject::create("Wheel", &root_->transform());
        // The Holder is the first component added to Bike and Wheel its first child, which is why
        // the expected messages speak of /components/0 and /children/0.
        holder_ = root_->addComponent<Holder>();
        stray_ = std::make_shared<Clip>();
        // Has a name but was never loaded, so looking it up by that name fails and the message can
        // quote it.
        stray_->name = "stray";
    }

    // Asks the resources instead of returning known_, so the clip is one they have loaded under
    // its name.
    static Ref<Clip> horn() { return Resources::loadAsset<Clip>("horn"); }
    // The copy and the error lines logged while making it.
    std::shared_ptr<GameObject> copy(std::vector<std::string>& logged) {
        // Opened just before the copy, so that messages from arranging the test are not counted.
        // Lines below the error level are dropped.
        LogCapture log;
        auto c = SceneBuilder::copy(*root_);
        for (const auto& l : log.lines())
            if (l.level == LogLevel::Error) logged.push_back(l.text);
        return c;
    }

    // Members are destroyed in reverse order, so as the first one the engine is there before the
    // clips and references and outlives them.
    Engine engine_;
    std::shared_ptr<Clip> known_;
    std::shared_ptr<Clip> stray_;  // made in code, so not found by its name
    Ref<GameObject> root_;
    Ref<GameObject> wheel_;
    Ref<Holder> holder_;
};

TEST_F(CopyTest, EveryKindOfValueArrivesInTheCopy) {
    Holder& h = *holder_;
    // The values differ from Holder's defaults, such as -7 against 0, so a field that the copy
    // skips shows up as a failed comparison.
    h.flag = true;
    h.count = -7;
    h.big = ~0ULL;
    // Has no exact binary form and is compared without tolerance below, so the copy may not round
    // it, as printing it with few digits would.
    h.ratio = 1.0 / 3.0;
    h.text = "long enough to live outside the string itself";
    h.gear = Gear::High;
    h.offset = {1, 2, 3};
    // Already of unit length, since 4 * 0.25 = 1, and compared exactly below.
    h.turn = glm::quat(0.5f, 0.5f, 0.5f, 0.5f);
    h.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    h.stage = {"s", Gear::High, horn(), {1, 2}};
    // One stage has marks and no clip, the other a clip and no marks, so empty members inside list
    // elements are covered too.
    h.stages = {{"a", Gear::High, {}, {3}}, {"b", Gear::Low, horn(), {}}};
    h.gears = {Gear::High, Gear::Low};
    h.clip = horn();
    root_->tag = "Player";
    root_->layer = 9;
    wheel_->setActive(false);
    holder_->setEnabled(false);
    root_->transform().setLocalScale({2, 2, 2});
    wheel_->transform().setLocalPosition({0, 1, 0});

    std::vector<std::string> logged;
    auto c = copy(logged);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logged.empty()) << logged.front();
    const Holder& k = *c->getComponent<Holder>();
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.count, -7);
    EXPECT_EQ(k.big, ~0ULL);
    EXPECT_EQ(k.ratio, 1.0 / 3.0);
    EXPECT_EQ(k.text, h.text);
    EXPECT_EQ(k.gear, Gear::High);
    EXPECT_EQ(k.offset, h.offset);
    EXPECT_EQ(k.turn, h.turn);
    EXPECT_EQ(k.tint, h.tint);
    EXPECT_EQ(k.stage.label, "s");
    EXPECT_EQ(k.stage.gear, Gear::High);
    // Assets are shared and not duplicated: the copy points at the same clip as the original.
    EXPECT_EQ(k.stage.clip.get(), known_.get());
    EXPECT_EQ(k.stage.marks, (std::vector<float>{1, 2}));
    ASSERT_EQ(k.stages.size(), 2u);
    EXPECT_EQ(k.stages[0].marks, std::vector<float>{3});
    EXPECT_EQ(k.stages[1].clip.get(), known_.get());
    EXPECT_EQ(k.gears, h.gears);
    EXPECT_EQ(k.clip.get(), known_.get());
    EXPECT_FALSE(k.enabled());
    EXPECT_EQ(c->tag, "Player");
    EXPECT_EQ(c->layer, 9);
    EXPECT_EQ(c->transform().localScale(), glm::vec3(2, 2, 2));
    const Transform* w = c->transform().find("Wheel");
    ASSERT_TRUE(w);
    // Asks for the object's own flag, which was cleared on Wheel itself and not inherited from
    // Bike.
    EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_EQ(w->localPosition(), glm::vec3(0, 1, 0));
}

TEST_F(CopyTest, ReferencesIntoTheTreeMoveToTheCopyAndOthersStay) {
    // Stands outside Bike's tree, so references to it and its Peer must still point at the
    // originals after the copy.
    auto outside = GameObject::create("Street");
    // Two components of one type on one object: the copy resolves both holder_->peer, set to the
    // second, and peers[2], set to the first, to the first Peer of the new wheel.
    auto first = wheel_->addComponent<Peer>();
    auto second = wheel_->addComponent<Peer>();
    second->id = 2;
    auto far = outside->addComponent<Peer>();
    holder_->other = wheel_;
    holder_->peer = second;
    holder_->part = wheel_->transformRef();
    // Outside the tree, empty, inside the tree. The empty entry has to keep its place, or the
    // third would move up.
    holder_->peers = {far, {}, first};
    holder_->onPress.entries.push_back({outside, "GameObject", "SetActive", false});
    // Targets the copied root itself, so the call has to end up on the new Bike, with its method
    // and number unchanged.
    holder_->onPress.entries.push_back({root_, "Holder", "Press", 1.5});

    std::vector<std::string> logged;
    auto c = copy(logged);
    EXPECT_TRUE(logged.empty()) << logged.front();
    const Holder& k = *c->getComponent<Holder>();
    GameObject& wheel = c->transform().find("Wheel")->gameObject();
    EXPECT_EQ(k.other.get(), &wheel);
    // A component is found again by its type on its object, as content names it.
    EXPECT_EQ(k.peer.get(), wheel.getComponent<Peer>().get());
    EXPECT_EQ(k.part.get(), &wheel.transform());
    ASSERT_EQ(k.peers.size(), 3u);
    EXPECT_EQ(k.peers[0].get(), far.get());
    EXPECT_FALSE(k.peers[1]);
    EXPECT_EQ(k.peers[2].get(), wheel.getComponent<Peer>().get());
    ASSERT_EQ(k.onPress.entries.size(), 2u);
    EXPECT_EQ(k.onPress.entries[0].target.get(), outside.get());
    EXPECT_EQ(std::get<bool>(k.onPress.entries[0].argument), false);
    EXPECT_EQ(k.onPress.entries[1].target.get(), c.get());
    EXPECT_EQ(k.onPress.entries[1].method, "Press");
    EXPECT_EQ(std::get<double>(k.onPress.entries[1].argument), 1.5);
}

// One value or component that cannot be copied. arrange spoils the tree the fixture has built and
// receives the fixture too, since one case needs its stray clip.
struct Refusal {
    const char* what;
    std::function<void(CopyTest&, GameObject& root, GameObject& wheel, Holder&)> arrange;
    const char* line;  // the error logged for it, whole
};

class CopyRefusals : public CopyTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CopyRefusals, AreLoggedWithTheirPointerAndTheRestIsCopied) {
    const Refusal& r = GetParam();
    // A witness set before the tree is spoiled: it has to arrive although something beside it is
    // refused.
    holder_->count = 5;
    r.arrange(*this, *root_, *wheel_, *holder_);
    std::vector<std::string> logged;
    auto c = copy(logged);
    ASSERT_TRUE(c) << r.what;
    // Comparing the whole list demands exactly one error, word for word; a second message for the
    // same fault would fail the case.
    EXPECT_EQ(logged, std::vector<std::string>{r.line}) << r.what;
    auto k = c->getComponent<Holder>();
    ASSERT_TRUE(k) << r.what;
    EXPECT_EQ(k->count, 5) << r.what;
}

// The numbers in the pointers count from 0, so stages/1 is the second stage. An enumeration value
// without a name appears as a plain integer, hence "found an integer". The unregistered component
// is reported by its typeid name, here in the Itanium ABI's spelling of copytest::Unlisted, so
// that line depends on the compiler.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CopyRefusals,
    ::testing::Values(
        Refusal{"an enumeration value without a name",
                [](CopyTest&, GameObject&, GameObject&, Holder& h) { h.gear = static_cast<Gear>(7); },
                "(copy of /Bike) at /components/0/fields/gear: expected an enumeration name, found an integer"},
        Refusal{"one in a list of records",
                [](CopyTest&, GameObject&, GameObject&, Holder& h) { h.stages = {{}, {"x", static_cast<Gear>(3), {}, {}}}; },
                "(copy of /Bike) at /components/0/fields/stages/1/gear: expected an enumeration name, found an integer"},
        Refusal{"an asset the resources do not know by its name",
                [](CopyTest& t, GameObject&, GameObject&, Holder& h) { h.stage.clip = Ref<Clip>(t.stray_); },
                "(copy of /Bike) at /components/0/fields/stage/clip: clip \"stray\" not found"},
        Refusal{"an event call without a target",
                [](CopyTest&, GameObject&, GameObject&, Holder& h) { h.onPress.entries.push_back({{}, "GameObject", "SetActive", true}); },
                "(copy of /Bike) at /components/0/fields/onPress/0/target: expected a reference {\"ref\": \"/Path/To/Object\"}"},
        Refusal{"an event call of an unknown operation",
                [](CopyTest&, GameObject& root, GameObject&, Holder& h) {
                    // The target is valid and only the method is unknown, so the error points at
                    // the entry, onPress/0, and not at a key within it.
                    h.onPress.entries.push_back({root.self(), "Holder", "Honk", {}});
                },
                "(copy of /Bike) at /components/0/fields/onPress/0: Holder has no operation \"Honk\""},
        Refusal{"a layer beyond 31", [](CopyTest&, GameObject&, GameObject& wheel, Holder&) { wheel.layer = 40; },
                "(copy of /Bike) at /children/0/layer: a layer is 0 to 31"},
        Refusal{"a component that is not registered",
                [](CopyTest&, GameObject& root, GameObject&, Holder&) { root.addComponent<Unlisted>(); },
                "Component N8copytest8UnlistedE of /Bike is not registered and is left out of the copy"},
        Refusal{"a name two classes share",
                [](CopyTest&, GameObject&, GameObject& wheel, Holder&) { wheel.addComponent<OtherTwin>(); },
                "(copy of /Bike) at /children/0/components/0/fields/b: unknown field \"b\" of Twin"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(CopyTest, FieldsKeptBehindASetterGoThroughIt) {
    auto dial = wheel_->addComponent<Dial>();
    // Lies inside 0 to 1, so the clamp leaves it alone and the copy must show exactly this level.
    dial->setLevel(0.75f);
    std::vector<std::string> logged;
    auto c = copy(logged);
    EXPECT_TRUE(logged.empty());
    EXPECT_FLOAT_EQ(c->transform().find("Wheel")->gameObject().getComponent<Dial>()->level(), 0.75f);
}

TEST(ContentFieldWalk, BindsEveryKnownFieldBetweenUnknownOnes) {
    Engine engine;
    registerTypes();
    // A JSON object keeps its keys sorted, so the unknown names fall before, between and after the
    // known ones: aaa, count, flag, fz, text, zzz. Holder declares its fields in another order,
    // flag before count.
    nlohmann::json fields = {{"aaa", 1}, {"count", 4}, {"flag", true}, {"fz", 0}, {"text", "t"}, {"zzz", 2}};
    auto result = SceneBuilder::buildScene({{"objects", {{{"components", {{{"type", "Holder"}, {"fields", fields}}}}}}}}, "walk.json");
    std::vector<std::string> pointers;
    for (const auto& e : result.errors) pointers.push_back(e.pointer + " " + e.message);
    // All three unknown fields are reported, in key order, and none of the known ones is mistaken
    // for unknown.
    EXPECT_EQ(pointers, (std::vector<std::string>{"/objects/0/components/0/fields/aaa unknown field \"aaa\" of Holder",
                                                  "/objects/0/components/0/fields/fz unknown field \"fz\" of Holder",
                                                  "/objects/0/components/0/fields/zzz unknown field \"zzz\" of Holder"}));
    // With the unknown names gone the same fields build without errors, which gives an object
    // whose values can be checked.
    fields.erase("aaa");
    fields.erase("fz");
    fields.erase("zzz");
    result = SceneBuilder::buildScene({{"objects", {{{"components", {{{"type", "Holder"}, {"fields", fields}}}}}}}}, "walk.json");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front().text();
    auto h = result.roots.front()->getComponent<Holder>();
    EXPECT_EQ(h->count, 4);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->text, "t");
}
