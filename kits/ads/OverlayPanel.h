#pragma once
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace kits::ads {

// A full-screen panel of the network (an ad, the consent form) made from a prefab of the content:
// it sits at the root above the game's canvases and survives scene changes while it is up.
class OverlayPanel {
public:
    // Nothing (logged) when the prefab is missing.
    static engine::Ref<engine::GameObject> open(const std::string& prefab, const std::string& name);
    static void close(engine::Ref<engine::GameObject>& panel);
    // The first object called `name` below `root`, depth first.
    static engine::GameObject* part(engine::GameObject& root, const std::string& name);
    static void setText(engine::GameObject& root, const std::string& name, const std::string& text);
    static void onClick(engine::GameObject& root, const std::string& name, std::function<void()> call);
    static void setActive(engine::GameObject& root, const std::string& name, bool active);
};

}  // namespace kits::ads
