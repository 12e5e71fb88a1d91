// One frame of a cut-scene with 20 tracks: nine poses (linear, smooth, along a path, looping),
// five objects switched over spans, three animators keyed, two camera tracks and a sound,
// beside a list of signals. Target: under 10 µs a frame.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CutScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

// Holds all that build lays out: the last camera shot ends at 59 s. At 1/60 s a step, one playing
// takes about 3600 iterations.
constexpr float kLength = 60.0f;

// The index picks the mix of settings: track 0 is linear, holding and in world space without a
// path, while track 5 is smooth, looping, local and follows the path.
CutSceneTransformTrack poseTrack(const Ref<GameObject>& target, int i) {
    CutSceneTransformTrack t;
    t.target = target;
    t.interpolation = i % 2 ? CutSceneInterpolation::Smooth : CutSceneInterpolation::Linear;
    t.wrap = i % 3 ? CutSceneWrap::Loop : CutSceneWrap::Hold;
    t.space = i % 4 ? CutSceneSpace::Local : CutSceneSpace::World;
    if (i % 3 == 2) {
        t.path = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 8}};
        t.faceAlongPath = true;
    }
    // Eleven keys two seconds apart cover 20 s, so looping tracks go round about three times in
    // the cut-scene. Key 5 lies at 10 s, at (5, 0, 2.5), with 0.5 as its last value.
    for (int k = 0; k <= 10; ++k) {
        const float f = static_cast<float>(k);
        t.keys.push_back({f * 2.0f, {f, 0.0f, f * 0.5f}, Rotation::euler(0.0f, f * 30.0f, 0.0f), f / 10.0f});
    }
    return t;
}

void build(CutScene& cut, GameObject& root, const Ref<AudioClip>& clip) {
    // Everything is parented to the root, so switching the root reaches all the actors.
    auto child = [&](const std::string& name) { return GameObject::create(name, &root.transform()); };
    cut.duration = kLength;
    for (int i = 0; i < 9; ++i) cut.transformTracks.push_back(poseTrack(child("Actor" + std::to_string(i)), i));
    for (int i = 0; i < 5; ++i) {
        CutSceneActivationTrack a{child("Prop" + std::to_string(i)), {}, CutSceneEndState::Revert};
        // On for the first half of every ten seconds: 0 to 5, 10 to 15, up to 50 to 55.
        for (int s = 0; s < 6; ++s) a.spans.push_back({s * 10.0f, s * 10.0f + 5.0f});
        cut.activationTracks.push_back(a);
    }
    for (int i = 0; i < 3; ++i) {
        CutSceneAnimatorTrack a{child("Rider" + std::to_string(i))->addComponent<Animator>(), {}};
        for (int k = 0; k < 20; ++k) a.keys.push_back({k * 3.0f, "speed", AnimatorParameterType::Float, k * 1.0f});
        cut.animatorTracks.push_back(a);
    }
    for (int i = 0; i < 2; ++i) {
        CutSceneCameraTrack c;
        // The second track is shifted by five seconds, so its shots fall between those of the
        // first: 0 to 4, then 5 to 9. Each shot gets a camera object of its own, though the names
        // repeat.
        for (int s = 0; s < 6; ++s)
            c.shots.push_back({s * 10.0f + i * 5.0f, s * 10.0f + i * 5.0f + 4.0f, child("Shot" + std::to_string(i))->addComponent<Camera>()});
        cut.cameraTracks.push_back(c);
    }
    auto source = child("Voice")->addComponent<AudioSource>();
    source->playOnAwake = false;
    cut.audioTracks.push_back({source, {{1.0f, 50.0f, clip, true, 1.0f}, {2.0f, 0.0f, clip, false, 1.0f}}});
    for (int s = 0; s < 10; ++s) cut.signals.push_back({s * 6.0f, {}});
}

void CutSceneFrame(benchmark::State& state) {
    registerAnimTypes();
    Engine e;
    e.addModule(std::make_unique<AnimationModule>());
    e.addModule(std::make_unique<AudioModule>());
    GameObject::create("Main Camera")->addComponent<Camera>();
    auto root = GameObject::create("CutScene");
    // Kept inactive until build has filled the tracks, so the first activation finds them
    // complete.
    root->setActive(false);
    auto cut = root->addComponent<CutScene>();
    // This shared pointer keeps the clip alive for the whole benchmark.
    auto clip = std::make_shared<AudioClip>(std::vector<float>(1000, 0.2f), 1000);
    build(*cut, *root, Ref<AudioClip>(clip));
    root->setActive(true);
    // Played over and over, so every span, shot, key and signal is met while timed.
    for (auto _ : state) {
        cut->advance(1.0f / 60.0f);
        if (cut->isPlaying()) continue;
        // Switching the root off and on starts the cut-scene again; the clock is paused so that
        // the restart does not count as frame time.
        state.PauseTiming();
        root->setActive(false);
        root->setActive(true);
        state.ResumeTiming();
    }
}
// Each repetition builds a fresh engine and scene; only the statistics over the five are reported.
BENCHMARK(CutSceneFrame)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
