#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;
struct Collision;

// A piece of behaviour on one object. Lifecycle callbacks are called by the engine in the order
// of the frame; every callback runs inside a boundary that logs what it throws and goes on.
class Component : public Object {
public:
    Component();
    ~Component() override;

    // Both are read in every step of nearly every component, so they stay inline.
    GameObject& gameObject() const {
        if (!owner_) throwMissingReference("GameObject of a detached component");
        return *owner_;
    }
    // False until the component is added to an object.
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const {
        if (!ownerTransform_) throwMissingReference("Transform of a detached component");
        return *ownerTransform_;
    }
    Ref<GameObject> gameObjectRef() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    // The own flag; a component runs only when enabled and its object is active in the hierarchy.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle (see the frame order in DESIGN.md).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base versions note that the component has none of its own, so the frame stops calling it.
    virtual void fixedUpdate() { idle_ |= kIdleFixedUpdate; }
    virtual void update() { idle_ |= kIdleUpdate; }
    virtual void lateUpdate() { idle_ |= kIdleLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contacts, sent to the components of both objects after each physics step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    // The animator's inverse-kinematics pass.
    virtual void onAnimatorIK(int /*layer*/) {}

    // Routines: starting runs the routine at once up to its first wait.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Operations by name (listed with the class's reflection macro).
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke(const std::string& method);
    void cancelInvoke();
    bool isInvoking(const std::string& method) const;

    // Component lookups on this object, its children or its parents.
    template <class T>
    Ref<T> getComponent() const;
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> getComponentInParent() const;

    // The path of the object and the component's registered type name, for error lines.
    std::string describe() const;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    Transform* ownerTransform_ = nullptr;  // the owner's, set and cleared with it
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroyQueued_ = false;
    static constexpr unsigned char kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
    unsigned char idle_ = 0;

public:
    BOOST_DESCRIBE_CLASS(Component, (), (), (), ())
};

// Most components are behaviours; the distinction is kept for the content's wording.
class Behaviour : public Component {
public:
    BOOST_DESCRIBE_CLASS(Behaviour, (Component), (), (), ())
};

}  // namespace engine
