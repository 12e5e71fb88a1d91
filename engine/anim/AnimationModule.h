#pragma once
#include "engine/anim/TweenSystem.h"
#include "engine/core/EngineModule.h"

#include <vector>

namespace engine {

class Animator;
class ClipAnimation;
class Component;
class CutScene;
class ParticleSystem;

// Step 7 of the frame: tweens advance, clip animations and cut-scenes play, animators evaluate
// and run their IK pass, particles advance. Components register while they are enabled.
class AnimationModule : public EngineModule {
public:
    // The current engine's module, or null.
    static AnimationModule* find();
    // The same, logging that `c` cannot animate without it.
    static AnimationModule* require(const Component& c);

    TweenSystem& tweens() { return tweens_; }

    void add(ClipAnimation& c);
    void remove(ClipAnimation& c);
    void add(CutScene& c);
    void remove(CutScene& c);
    void add(Animator& a);
    void remove(Animator& a);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);
    // The enabled particle systems, in the order they were enabled.
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    void animate(float dt, float unscaledDt) override;

private:
    TweenSystem tweens_;
    std::vector<ClipAnimation*> clips_;
    std::vector<CutScene*> cutScenes_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
