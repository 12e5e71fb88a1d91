#pragma once
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

// Base of every engine object (objects, components, assets). Held by shared pointer, reached by Ref.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    std::uint64_t instanceId() const { return id_; }
    // True from the end of the frame in which the object was destroyed.
    bool destroyed() const { return destroyed_; }

    // Copies a prefab or a live object with all its components and field values; references inside
    // the copied tree point into the copy.
    static Ref<GameObject> instantiate(const Ref<GameObject>& original);
    static Ref<GameObject> instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent);
    static Ref<GameObject> instantiate(const Ref<GameObject>& original, glm::vec3 position, glm::quat rotation,
                                       const Ref<Transform>& parent = {});
    // Removes the object (or component) at the end of the frame in which the delay has passed.
    static void destroy(const Ref<Object>& object, float delay = 0.0f);
    static void dontDestroyOnLoad(const Ref<GameObject>& object);

protected:
    friend class Engine;
    void markDestroyed() { destroyed_ = true; }

private:
    std::uint64_t id_;
    bool destroyed_ = false;
};

template <class T>
Ref<T> refOf(T* p) {
    if (!p) return {};
    return Ref<T>(std::static_pointer_cast<T>(p->shared_from_this()));
}

}  // namespace engine
