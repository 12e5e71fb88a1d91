#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The objects of one loaded scene file (or the set of objects that survive scene loads).
class Scene {
public:
    int buildIndex = -1;
    std::string name;

    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace engine
