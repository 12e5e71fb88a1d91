#pragma once
#include "engine/core/GameObject.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace game {

// A trigger volume of the mission content that moves the mission on when the player (a collider
// tagged "Player") rides or walks in: it finds the content's object tagged "Level" at that moment
// and calls its mission script. A content without that object or script is reported, naming the
// content and the script, and the volume does nothing.
class MissionVolume : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;

protected:
    // Whether this "Player" entry acts; every entry does unless a gate says otherwise.
    virtual bool admit() { return true; }
    // The volume's own step: find the script with missionScript and call it.
    virtual void reached() = 0;

    // The mission script of class Script on the "Level" object; empty (and logged) when missing.
    template <class Script>
    engine::Ref<Script> missionScript(std::string_view scriptClass) const {
        auto level = engine::GameObject::findWithTag("Level");
        auto script = level ? level->getComponent<Script>() : engine::Ref<Script>();
        if (!script) reportMissingScript(scriptClass, static_cast<bool>(level));
        return script;
    }

private:
    void reportMissingScript(std::string_view scriptClass, bool levelFound) const;
    // The root of the mission content this volume belongs to: the ancestor the level loader
    // created, or the top of its hierarchy.
    std::string contentName() const;

public:
    BOOST_DESCRIBE_CLASS(MissionVolume, (engine::Behaviour), (), (), ())
};

}  // namespace game
