/*
 * Hooks the physics components into two shared registries. The six component types go into the
 * type registry, and then numeric ranges for some of their fields go into the field limits, looked
 * up by type and field name as plain strings. A renamed type or field therefore needs its string
 * changed here too, as the compiler will not notice.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/FieldLimits.h"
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
    // Shapes and masses past these break Bullet's broadphase tree and solver.
    auto& limits = FieldLimits::instance();
    for (const char* type : {"BoxCollider", "SphereCollider", "CapsuleCollider", "WheelCollider"}) {
        limits.add(type, "center", {-1e4, 1e4});
    }
    limits.add("BoxCollider", "size", {0.0, 1e4});
    limits.add("SphereCollider", "radius", {0.0, 1e4});
    limits.add("CapsuleCollider", "radius", {0.0, 1e4});
    limits.add("CapsuleCollider", "height", {0.0, 1e4});
    limits.add("CapsuleCollider", "direction", {0.0, 2.0});
    // The lower end stays above zero because PhysicsWorld reports a non-kinematic body without a
    // positive mass and holds it still.
    limits.add("Rigidbody", "mass", {1e-4, 1e6});
    limits.add("Rigidbody", "drag", {0.0, 1e4});
    limits.add("Rigidbody", "angularDrag", {0.0, 1e4});
    limits.add("Rigidbody", "maxAngularVelocity", {0.0, 1e4});
    limits.add("WheelCollider", "radius", {1e-3, 100.0});
    limits.add("WheelCollider", "mass", {1e-3, 1e5});
    limits.add("WheelCollider", "suspensionDistance", {0.0, 100.0});
}

}  // namespace engine
