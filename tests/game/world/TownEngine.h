#pragma once
#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "kits/traffic/TrafficTypes.h"

#include <memory>

// A headless engine with what the town needs: the game's types, render and traffic assets,
// physics, animation, silent audio and the UI.
inline std::unique_ptr<engine::Engine> makeTownEngine() {
    game::registerGameTypes();
    engine::EngineSettings s;
    s.assetsDir = KICKSTAND_ASSETS_DIR;
    auto e = std::make_unique<engine::Engine>(s);
    engine::registerRenderAssets(e->resources());
    kits::traffic::registerTrafficAssets(e->resources());
    e->addModule(std::make_unique<engine::PhysicsModule>());
    e->addModule(std::make_unique<engine::AnimationModule>());
    e->addModule(std::make_unique<engine::AudioModule>(engine::AudioOutput::Silent));
    e->addModule(std::make_unique<engine::UiSystem>());
    return e;
}
