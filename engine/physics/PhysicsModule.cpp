#include "engine/physics/PhysicsModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsModule::PhysicsModule() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::onSceneLoaded(const nlohmann::json& settings) { world_->applySceneSettings(settings); }

void PhysicsModule::physicsStep(float dt) { world_->step(dt); }

PhysicsWorld* PhysicsModule::currentWorld() {
    Engine* engine = Engine::currentOrNull();
    PhysicsModule* module = engine ? engine->module<PhysicsModule>() : nullptr;
    if (module) return &module->world();
    static bool reported = false;
    if (!reported) logError("The physics module is not running: colliders, rigid bodies and physics queries do nothing");
    reported = true;
    return nullptr;
}

}  // namespace engine
