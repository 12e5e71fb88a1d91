/*
 * Gives each engine object its id and its place in the live count, and provides the static calls
 * that copy, remove and preserve objects. Copying goes through SceneBuilder and the result is then
 * handed to the current engine to adopt; removal and survival are passed to that engine too. An
 * empty original throws, while destroying or preserving an empty handle does nothing.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectCount.h"
#include "engine/content/SceneBuilder.h"

#include <atomic>

namespace engine {
namespace {
// Atomic because objects are also made on the worker thread that reads scenes. Starts at 1, so id
// 0 is not handed out.
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++) { ObjectCount::created(); }
Object::~Object() { ObjectCount::freed(); }

Ref<GameObject> Object::instantiate(const Ref<GameObject>& original) {
    if (!original) return instantiate(original, Ref<Transform>{});
    // Takes the pose from transform().position() and rotation() and leaves the parent empty, so
    // the copy of a nested object becomes a root.
    return instantiate(original, original->transform().position(), original->transform().rotation(), {});
}

Ref<GameObject> Object::instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent) {
    if (!original) throwMissingReference("GameObject (instantiate)");
    auto copy = SceneBuilder::copy(*original);
    if (!copy) return {};
    Engine::current().adopt(copy, parent.get());
    return Ref<GameObject>(copy);
}

Ref<GameObject> Object::instantiate(const Ref<GameObject>& original, glm::vec3 position, glm::quat rotation,
                                    const Ref<Transform>& parent) {
    if (!original) throwMissingReference("GameObject (instantiate)");
    auto copy = SceneBuilder::copy(*original);
    if (!copy) return {};
    // The pose is set before adoption, so anything adoption runs already finds the copy in place.
    // The parent comes last: the copy enters as a root with this pose and is then moved under it.
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalRotation(rotation);
    Engine::current().adopt(copy, nullptr);
    if (parent) copy->transform().setParent(parent.get(), true);
    return Ref<GameObject>(copy);
}

void Object::destroy(const Ref<Object>& object, float delay) {
    if (!object) return;
    Engine::current().destroy(*object, delay);
}

void Object::dontDestroyOnLoad(const Ref<GameObject>& object) {
    if (!object) return;
    // Marks the root, so passing a child preserves the whole tree it belongs to.
    Engine::current().markSurvivor(object->transform().root()->gameObject());
}

void throwMissingReference(const char* typeName) {
    throw MissingReferenceError(std::string("empty reference used (") + typeName + ")");
}

}  // namespace engine
