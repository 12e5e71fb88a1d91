#pragma once
#include "engine/core/GameObject.h"
#include "game/core/ManagerTable.h"

#include <boost/describe/class.hpp>

#include <string_view>

namespace game {

// Managers reach each other through Instance() instead of wired references. The first active
// object of type T is found on demand and kept until it is destroyed, so after a scene change the
// next access finds the new scene's manager. Nothing is ever created here: no manager reads as empty.
// Every manager is listed in the ManagerTable while it exists, so asking for one the scene does not
// have costs no walk of the scene.
template <class T>
class Singleton : public engine::Behaviour {
public:
    Singleton() { ManagerTable::add(typeid(T), this); }
    ~Singleton() override { ManagerTable::remove(typeid(T), this); }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static engine::Ref<T> Instance() {
        if (instance_ || !ManagerTable::mayBeFound(typeid(T))) return instance_;
        ManagerTable::countScan();
        instance_ = engine::GameObject::findObjectOfType<T>();
        return instance_;
    }

    // Instance() for a manager `asker` cannot do without: none is logged once for that asker, with
    // its path and what it leaves undone.
    static engine::Ref<T> Required(const engine::Component& asker, std::string_view consequence) {
        engine::Ref<T> found = Instance();
        if (!found) ManagerTable::logMissing(asker, typeid(T), consequence);
        return found;
    }

private:
    // A handle reads empty once its object is destroyed, even one left over from an earlier engine.
    inline static engine::Ref<T> instance_;

public:
    BOOST_DESCRIBE_CLASS(Singleton, (engine::Behaviour), (), (), ())
};

}  // namespace game
