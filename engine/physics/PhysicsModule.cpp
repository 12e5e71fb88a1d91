#include "engine/physics/PhysicsModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// The module last found for the current engine: every query asks for the world, and finding the
// module by its type compares type names. An engine only drops its modules when it goes, and the
// module's going forgets it here.
const Engine* foundFor = nullptr;
PhysicsModule* found = nullptr;

}  // namespace

PhysicsModule::PhysicsModule() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsModule::~PhysicsModule() {
    if (found != this) return;
    found = nullptr;
    foundFor = nullptr;
}

void PhysicsModule::onSceneLoaded(const nlohmann::json& settings) { world_->applySceneSettings(settings); }

void PhysicsModule::physicsStep(float dt) { world_->step(dt); }

PhysicsWorld* PhysicsModule::currentWorld() {
    Engine* engine = Engine::currentOrNull();
    if (engine && engine == foundFor) return &found->world();
    PhysicsModule* module = engine ? engine->module<PhysicsModule>() : nullptr;
    if (module) {
        foundFor = engine;
        found = module;
        return &module->world();
    }
    static bool reported = false;
    if (!reported) logError("The physics module is not running: colliders, rigid bodies and physics queries do nothing");
    reported = true;
    return nullptr;
}

}  // namespace engine
