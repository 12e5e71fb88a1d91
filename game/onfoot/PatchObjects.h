#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Fills the areas of the hunting ground with their animals the first time it is activated: entry
// i of each list describes area i (its root, its animal, its waypoints, how many).
class PatchObjects : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> _patches;
    std::vector<engine::Ref<engine::GameObject>> animalObject;
    std::vector<engine::Ref<engine::Transform>> animalWalkPointsParent;
    std::vector<int> animalsInChunk;
    std::vector<engine::Ref<engine::GameObject>> _GeneratedAnimals;

    void GenerateChunkAnimals();

    void onEnable() override;

private:
    // How many areas every list describes; fewer than `_patches` is logged.
    std::size_t describedAreas() const;
    void spawnArea(std::size_t area);

public:
    BOOST_DESCRIBE_CLASS(PatchObjects, (engine::Behaviour),
                         (_patches, animalObject, animalWalkPointsParent, animalsInChunk, _GeneratedAnimals,
                          GenerateChunkAnimals),
                         (), ())
};

}  // namespace game
