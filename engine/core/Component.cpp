/*
 * Forwards most of a component's work to the running engine, which keeps the routines, the calls
 * by name and the activation callbacks, while tag and path come from the owning object. Routine
 * and invoke calls need a current engine, since Engine::current() throws without one; setEnabled
 * does without.
 */
#include "engine/core/Component.h"

#include "engine/content/TypeInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Ref<GameObject> Component::gameObjectRef() const { return owner_ ? refOf(owner_) : Ref<GameObject>{}; }

const std::string& Component::tag() const { return gameObject().tag; }

bool Component::compareTag(std::string_view t) const { return gameObject().tag == t; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the object is built, or with no engine, only the flag changes; the engine reads it
    // when it wakes the object.
    if (owner_ && owner_->built_ && Engine::currentOrNull()) Engine::current().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) { return Engine::current().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(const RoutineHandle& handle) { Engine::current().stopRoutine(handle); }

void Component::stopAllRoutines() { Engine::current().stopRoutinesOf(*this); }

// A rate that is not above zero makes runInvokes drop the entry after one call, hence the -1.
void Component::invoke(const std::string& method, float delay) { Engine::current().scheduleInvoke(*this, method, delay, -1.0f); }

void Component::invokeRepeating(const std::string& method, float delay, float rate) {
    Engine::current().scheduleInvoke(*this, method, delay, rate);
}

void Component::cancelInvoke(const std::string& method) { Engine::current().cancelInvoke(*this, &method); }

void Component::cancelInvoke() { Engine::current().cancelInvoke(*this, nullptr); }

bool Component::isInvoking(const std::string& method) const { return Engine::current().isInvoking(*this, method); }

std::string Component::describe() const {
    const TypeInfo* info = TypeRegistry::instance().of(*this);
    std::string type = info ? info->name : typeid(*this).name();
    return (owner_ ? owner_->path() : std::string("(detached)")) + " [" + type + "]";
}

}  // namespace engine
