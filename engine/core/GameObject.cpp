/*
 * Keeps the object tree consistent: ownership, components and activity. A parent owns its children
 * through owned_ and a scene owns its roots, while the transforms mirror the same links with plain
 * pointers, so reparent changes both together. Structural changes stamp shape_ upwards through
 * reshaped; activity flows downwards through refreshActive, which tells the engine only about
 * built objects. Searches and messages walk this tree, and messages find their methods by name in
 * the type registry.
 */
#include "engine/core/GameObject.h"

#include "engine/content/TypeInfo.h"
#include "engine/content/ValueReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string n) {
    name = std::move(n);
    auto t = std::make_shared<Transform>();
    t->owner_ = this;
    t->ownerTransform_ = t.get();
    // A shortcut only: components_ owns the transform, which is its first entry.
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // A component may outlive its object through a shared pointer held elsewhere, such as the copy
    // sendMessage makes, so its back pointers are cleared.
    for (auto& c : components_) {
        c->owner_ = nullptr;
        c->ownerTransform_ = nullptr;
    }
}

Ref<GameObject> GameObject::create(std::string n, Transform* parent) {
    return Ref<GameObject>(Engine::current().newObject(std::move(n), parent));
}

Ref<Transform> GameObject::transformRef() const { return refOf(transform_); }

Ref<GameObject> GameObject::self() const { return refOf(const_cast<GameObject*>(this)); }

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    reshaped();
    // Until the object is built only its own flag changes; activeInHierarchy_ stays as it was and
    // the engine is not told.
    if (!built_) return;
    const Transform* p = transform_->parent();
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

// An object is active only if its own flag and its parent's state both are. Switching on a child
// of an inactive parent gives false && true, so nothing changes and no notification goes out.
void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        // Stored before the engine is told, so whatever runs in response already reads the new
        // state. The object is notified before its children.
        activeInHierarchy_ = now;
        sceneReshaped();
        if (built_ && Engine::currentOrNull()) Engine::current().activationChanged(*this, now);
    }
    // A copy, so the loop survives changes to the child list while the children are refreshed.
    auto children = transform_->children();
    for (Transform* c : children) c->gameObject().refreshActive(activeInHierarchy_);
}

// Works out the same state as refreshActive for the whole subtree, without telling the engine.
void GameObject::refreshActiveSilently(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    sceneReshaped();
    for (Transform* c : transform_->children()) c->gameObject().refreshActiveSilently(activeInHierarchy_);
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (Transform* c : transform_->children()) c->gameObject().setSceneRecursive(s);
}

// From here on setActive, addComponent and reparent report changes in this subtree to the engine.
void GameObject::setLiveRecursive() {
    built_ = true;
    for (Transform* c : transform_->children()) c->gameObject().setLiveRecursive();
}

std::string GameObject::path() const {
    std::string p;
    // Walks up and prepends, so the root ends up first: for Gun under Player, p is "/Gun", then
    // "/Player/Gun".
    for (const Transform* t = transform_; t; t = t->parent()) p = "/" + t->gameObject().name + p;
    return p;
}

Ref<Component> GameObject::addComponent(std::shared_ptr<Component> component) {
    // The back pointers are set before componentAdded, so the component can already reach its
    // object and transform there.
    component->owner_ = this;
    component->ownerTransform_ = transform_;
    components_.push_back(component);
    reshaped();
    if (built_ && Engine::currentOrNull()) Engine::current().componentAdded(*component);
    return Ref<Component>(component);
}

void GameObject::collectComponents(std::vector<Component*>& out, bool includeInactive) const {
    // An unbuilt tree is searched regardless, since its activity may not be worked out yet. In a
    // built one, returning here drops the whole subtree, which cannot be active under an inactive
    // object.
    if (!includeInactive && !activeInHierarchy_ && built_) return;
    for (const auto& c : components_)
        if (!c->destroyed()) out.push_back(c.get());
    for (Transform* t : transform_->children()) t->gameObject().collectComponents(out, includeInactive);
}

void GameObject::reshaped() {
    const std::uint64_t now = sceneReshaped();
    // The object and all its ancestors get the same stamp, so a root's shape_ also changes when
    // something deep below it does.
    for (Transform* t = transform_; t; t = t->parent_) t->gameObject().shape_ = now;
}

std::vector<Component*> GameObject::allComponents(bool includeInactive) {
    std::vector<Component*> out;
    for (GameObject* root : Engine::current().roots()) root->collectComponents(out, includeInactive);
    return out;
}

void GameObject::reparent(GameObject& go, Transform* newParent, bool notify) {
    std::shared_ptr<GameObject> self;
    Transform* old = go.transform_->parent_;
    // Stamps the old ancestors while the parent link still leads to them; the second call, after
    // the move, stamps the new ones.
    go.reshaped();
    if (old) {
        auto& owned = old->gameObject().owned_;
        auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &go; });
        if (it != owned.end()) {
            // Takes a share before the erase, which could otherwise drop the last owner and
            // destroy go in the middle of the move.
            self = *it;
            owned.erase(it);
        }
        auto& kids = old->children_;
        kids.erase(std::find(kids.begin(), kids.end(), go.transform_));
    } else if (go.scene_) {
        auto& roots = go.scene_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &go; });
        if (it != roots.end()) {
            self = *it;
            roots.erase(it);
        }
    }
    // Reached when neither a parent nor a scene held the object, for example a new one. It must
    // already be managed by a shared_ptr for shared_from_this to work.
    if (!self) self = std::static_pointer_cast<GameObject>(go.shared_from_this());
    go.transform_->parent_ = newParent;
    // The new parent turns the whole subtree without a move of its own: no kept world rotation holds.
    std::vector<Transform*> turned{go.transform_};
    while (!turned.empty()) {
        Transform* t = turned.back();
        turned.pop_back();
        t->rotationVersion_ = ~0u;
        turned.insert(turned.end(), t->children_.begin(), t->children_.end());
    }

    Scene* scene = go.scene_;
    if (newParent) {
        newParent->children_.push_back(go.transform_);
        newParent->gameObject().owned_.push_back(self);
        scene = newParent->gameObject().scene_;
    } else {
        // An object made a root stays in the scene it had, so a survivor remains one; only an
        // object without a scene joins the active scene.
        if (!scene && Engine::currentOrNull()) scene = const_cast<Scene*>(&Engine::current().activeScene());
        if (scene) scene->roots_.push_back(self);
    }
    // The subtree learns its scene before refreshActive, so code reacting to the activity change
    // sees the final place in the tree.
    go.setSceneRecursive(scene);
    go.reshaped();
    if (go.built_ && notify) go.refreshActive(newParent ? newParent->gameObject().activeInHierarchy() : true);
}

int GameObject::sendMessage(const std::string& method, const nlohmann::json& argument, bool requireReceiver) {
    int received = 0;
    if (activeInHierarchy_) {
        // A copy of the shared pointers keeps the loop valid and the components alive if a call
        // adds or removes some; destroyed ones are skipped as their turn comes.
        auto comps = components_;
        for (const auto& c : comps) {
            if (c->destroyed()) continue;
            const TypeInfo* info = TypeRegistry::instance().of(*c);
            const MethodInfo* m = info ? info->method(method) : nullptr;
            if (!m) continue;
            nlohmann::json args = nlohmann::json::array();
            // Sending 5 calls a method without parameters with [], one with a single parameter
            // with [5], and skips one with two. With a null argument the single-parameter method
            // is skipped too.
            if (m->arity == 1) {
                if (argument.is_null()) continue;
                args.push_back(argument);
            } else if (m->arity > 1) {
                continue;
            }
            // Counted before the call, so a method that fails still counts as a receiver.
            ++received;
            Engine::current().guarded(c.get(), method.c_str(), [&] {
                LiveValueReader r;
                m->call(*c, args, r);
                if (r.failed()) throw std::runtime_error(r.errors().front().message);
            });
        }
    }
    if (received == 0 && requireReceiver) logError("SendMessage {} has no receiver on {}", method, path());
    return received;
}

int GameObject::sendMessage(const std::string& method, bool requireReceiver) {
    return sendMessage(method, nlohmann::json(), requireReceiver);
}

int GameObject::sendMessageUpwards(const std::string& method, const nlohmann::json& argument, bool requireReceiver) {
    int received = 0;
    // Passes false so that a level without a receiver logs nothing; only the total over the object
    // and its ancestors decides.
    for (Transform* t = transform_; t; t = t->parent()) received += t->gameObject().sendMessage(method, argument, false);
    if (received == 0 && requireReceiver) logError("SendMessageUpwards {} has no receiver on {}", method, path());
    return received;
}

int GameObject::sendMessageUpwards(const std::string& method, bool requireReceiver) {
    return sendMessageUpwards(method, nlohmann::json(), requireReceiver);
}

Ref<GameObject> GameObject::find(std::string_view p) {
    if (p.empty()) return {};
    if (p.front() == '/') p.remove_prefix(1);
    std::size_t slash = p.find('/');
    std::string_view rootName = p.substr(0, slash);
    // "/Canvas/Panel/Close" gives the root name "Canvas" and the rest "Panel/Close"; without a
    // further slash the rest is empty.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    for (GameObject* root : Engine::current().roots()) {
        if (root->name != rootName) continue;
        Transform* t = root->transform().find(rest);
        // The first root with a matching name settles the result; later roots of the same name are
        // not tried.
        return t ? refOf(&t->gameObject()) : Ref<GameObject>{};
    }
    return {};
}

namespace {
void collectTagged(GameObject& go, std::string_view tag, std::vector<Ref<GameObject>>& out, bool firstOnly) {
    // An inactive object ends the descent, as nothing below it can be active. With firstOnly, a
    // filled out makes each remaining visit return at once, so the first match, parents before
    // children, is the one kept.
    if (!go.activeInHierarchy() || (firstOnly && !out.empty())) return;
    if (go.tag == tag) out.push_back(go.self());
    for (Transform* c : go.transform().children()) collectTagged(c->gameObject(), tag, out, firstOnly);
}
}  // namespace

Ref<GameObject> GameObject::findWithTag(std::string_view t) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* root : Engine::current().roots()) collectTagged(*root, t, out, true);
    return out.empty() ? Ref<GameObject>{} : out.front();
}

std::vector<Ref<GameObject>> GameObject::findGameObjectsWithTag(std::string_view t) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* root : Engine::current().roots()) collectTagged(*root, t, out, false);
    return out;
}

}  // namespace engine
