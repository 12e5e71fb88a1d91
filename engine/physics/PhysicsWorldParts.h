#pragma once
// What the physics world's sources share; physics sources only.
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

constexpr float kPhysicsFriction = 0.6f;

inline const ObjectLink* linkOf(const btCollisionObject* o) { return static_cast<const ObjectLink*>(o->getUserPointer()); }

inline int layerOf(const GameObject& go) { return go.layer >= 0 && go.layer < 32 ? go.layer : 0; }

inline btTransform shifted(glm::vec3 offset) { return btTransform(btQuaternion::getIdentity(), toBullet(offset)); }

// Takes a collider off its body, so the next structure pass places it afresh.
inline void detach(ColliderRecord& c) {
    c.body = nullptr;
    c.link.body = nullptr;
    c.placed = false;
    c.childIndex = -1;
}

}  // namespace engine
