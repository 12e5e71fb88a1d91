/*
 * Puts a collider into the current physics world while it is enabled and finds the rigid body it
 * moves with.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Ref<Rigidbody> Collider::attachedRigidbody() const {
    if (!record_) return {};
    world_->syncStructure();
    // The sync can change record_, hence the second test.
    return record_ && record_->body ? refOf(record_->body->rigidbody) : Ref<Rigidbody>();
}

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsModule::currentWorld()) world->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace engine
