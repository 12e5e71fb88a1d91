#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A named object with a tag, a layer, an own active flag, a transform and ordered components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an empty object at the root of the current scene (active, awake at once).
    static Ref<GameObject> create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Ref<Transform> transformRef() const;
    Ref<GameObject> self() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool live() const { return built_; }
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    // "/Root/Child/Leaf"
    std::string path() const;
    Scene* scene() const { return scene_; }

    template <class T>
    Ref<T> addComponent();
    Ref<Component> addComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    template <class T>
    Ref<T> getComponent() const;
    template <class T>
    std::vector<Ref<T>> getComponents() const;
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> getComponentInParent() const;

    // Calls the named operation on every component that has one; the object must be active.
    // Returns how many received it. With requireReceiver, none is a logged error.
    int sendMessage(const std::string& method, const nlohmann::json& argument, bool requireReceiver = false);
    int sendMessage(const std::string& method, bool requireReceiver = false);
    // The same for this object and then each parent.
    int sendMessageUpwards(const std::string& method, const nlohmann::json& argument, bool requireReceiver = false);
    int sendMessageUpwards(const std::string& method, bool requireReceiver = false);

    // Finding in the loaded scene and the surviving objects.
    static Ref<GameObject> find(std::string_view path);
    static Ref<GameObject> findWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> findGameObjectsWithTag(std::string_view tag);
    template <class T>
    static Ref<T> findObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<Ref<T>> findObjectsOfType(bool includeInactive = false);

    // Changes whenever this object's subtree changes shape: a child added, removed or moved, an
    // object in it switched on or off by its own flag, a component added or removed. What is
    // worked out from the tree's shape alone (a layout's list of elements) holds while it holds.
    std::uint64_t shape() const { return shape_; }
    // Changes whenever anything a search by type could find changes: the scene's shape anywhere,
    // or an object coming into or out of the hierarchy's active part.
    static std::uint64_t sceneShape() { return sceneShape_.load(std::memory_order_relaxed); }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;

    void collectComponents(std::vector<Component*>& out, bool includeInactive) const;
    void refreshActive(bool parentActive);
    // Sets the active-in-hierarchy flags of the tree without calling anything (a tree being adopted
    // is made findable as a whole before any of it wakes).
    void refreshActiveSilently(bool parentActive);
    void setSceneRecursive(Scene* scene);
    void setLiveRecursive();
    static void reparent(GameObject& go, Transform* newParent, bool notify = true);
    static std::vector<Component*> allComponents(bool includeInactive);
    // Notes a change of shape on this object and every parent, and on the scene.
    void reshaped();
    static std::uint64_t sceneReshaped() { return sceneShape_.fetch_add(1, std::memory_order_relaxed) + 1; }

    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> owned_;  // children, in no particular order
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // False for prefab templates and trees still being built: no callbacks, not in the frame.
    bool built_ = false;
    std::uint64_t shape_ = sceneReshaped();
    inline static std::atomic<std::uint64_t> sceneShape_{0};
};

// ---- templates ----

template <class T>
Ref<T> GameObject::addComponent() {
    auto c = std::make_shared<T>();
    addComponent(std::static_pointer_cast<Component>(c));
    return Ref<T>(c);
}

template <class T>
Ref<T> GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (T* p = componentAs<T>(c.get())) return Ref<T>(std::shared_ptr<T>(c, p));
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::getComponents() const {
    std::vector<Ref<T>> out;
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (T* p = componentAs<T>(c.get())) out.emplace_back(std::shared_ptr<T>(c, p));
    }
    return out;
}

template <class T>
Ref<T> GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    collectComponents(all, includeInactive);
    for (Component* c : all) {
        if (auto* p = componentAs<T>(c)) return refOf(p);
    }
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    collectComponents(all, includeInactive);
    std::vector<Ref<T>> out;
    for (Component* c : all) {
        if (auto* p = componentAs<T>(c)) out.push_back(refOf(p));
    }
    return out;
}

template <class T>
Ref<T> GameObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (auto r = t->gameObject().getComponent<T>()) return r;
    }
    return {};
}

// Scripts search by type every frame; the answer is kept until the scene changes shape.
template <class T>
Ref<T> GameObject::findObjectOfType(bool includeInactive) {
    struct Kept {
        std::uint64_t shape = ~0ull;
        Ref<T> found;
    };
    thread_local std::array<Kept, 2> kept;
    Kept& k = kept[includeInactive ? 1 : 0];
    if (k.shape == sceneShape()) return k.found;
    k.found = {};
    for (Component* c : allComponents(includeInactive)) {
        if (auto* p = componentAs<T>(c)) {
            k.found = refOf(p);
            break;
        }
    }
    k.shape = sceneShape();
    return k.found;
}

template <class T>
std::vector<Ref<T>> GameObject::findObjectsOfType(bool includeInactive) {
    struct Kept {
        std::uint64_t shape = ~0ull;
        std::vector<Ref<T>> found;
    };
    thread_local std::array<Kept, 2> kept;
    Kept& k = kept[includeInactive ? 1 : 0];
    if (k.shape == sceneShape()) return k.found;
    k.found.clear();
    for (Component* c : allComponents(includeInactive)) {
        if (auto* p = componentAs<T>(c)) k.found.push_back(refOf(p));
    }
    k.shape = sceneShape();
    return k.found;
}

template <class T>
Ref<T> Component::getComponent() const { return gameObject().getComponent<T>(); }
template <class T>
Ref<T> Component::getComponentInChildren(bool includeInactive) const {
    return gameObject().getComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::getComponentInParent() const { return gameObject().getComponentInParent<T>(); }

}  // namespace engine
