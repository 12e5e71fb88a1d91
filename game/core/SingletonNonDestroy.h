#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

namespace game {

// A manager that outlives scene changes: the first one keeps itself, a copy arriving with a
// reloaded scene removes its whole object.
template <class T>
class SingletonNonDestroy : public engine::Behaviour {
public:
    inline static engine::Ref<T> instance;

    void awake() override {
        if (instance && instance.get() != this) {
            engine::Object::destroy(gameObjectRef());
            return;
        }
        instance = engine::GameObject::findObjectOfType<T>();
        engine::Object::dontDestroyOnLoad(gameObjectRef());
    }

    BOOST_DESCRIBE_CLASS(SingletonNonDestroy, (engine::Behaviour), (), (), ())
};

}  // namespace game
