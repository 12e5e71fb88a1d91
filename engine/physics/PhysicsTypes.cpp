#include "engine/physics/PhysicsTypes.h"

#include "engine/content/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

void registerPhysicsTypes() {
    auto& r = TypeRegistry::instance();
    KS_REGISTER(r, Rigidbody);
    KS_REGISTER(r, BoxCollider);
    KS_REGISTER(r, SphereCollider);
    KS_REGISTER(r, CapsuleCollider);
    KS_REGISTER(r, MeshCollider);
    KS_REGISTER(r, WheelCollider);
}

}  // namespace engine
