#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// Managers reach each other through Instance() instead of wired references. The first active
// object of type T is found on demand and kept until it is destroyed, so after a scene change the
// next access finds the new scene's manager. Nothing is ever created here: no manager reads as empty.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static engine::Ref<T> Instance() {
        if (!instance_) instance_ = engine::GameObject::findObjectOfType<T>();
        return instance_;
    }

private:
    // A handle reads empty once its object is destroyed, even one left over from an earlier engine.
    inline static engine::Ref<T> instance_;

public:
    BOOST_DESCRIBE_CLASS(Singleton, (engine::Behaviour), (), (), ())
};

}  // namespace game
