/*
 * Spawns each area's animals at randomly chosen waypoints when the object is enabled.
 * GenerateChunkAnimals asks describedAreas how many areas are complete, and spawnArea fills them
 * one by one. The spawned animals are kept in _GeneratedAnimals, and a non-empty list stops later
 * activations from spawning again.
 */
#include "game/onfoot/PatchObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/onfoot/AnimalAI.h"

#include <algorithm>

namespace game {

void PatchObjects::onEnable() {
    if (_GeneratedAnimals.empty()) GenerateChunkAnimals();
}

void PatchObjects::GenerateChunkAnimals() {
    if (animalsInChunk.empty()) return;
    const std::size_t areas = describedAreas();
    for (std::size_t area = 0; area < areas; ++area) spawnArea(area);
}

// The shortest list decides: with 3 roots, 3 animals, 2 waypoint parents and 3 counts, areas 0 and
// 1 are filled. This keeps spawnArea's indexing in range.
std::size_t PatchObjects::describedAreas() const {
    const std::size_t areas =
        std::min({_patches.size(), animalObject.size(), animalWalkPointsParent.size(), animalsInChunk.size()});
    if (areas < _patches.size()) {
        engine::logError("PatchObjects at {}: {} areas, but {} animals, {} waypoint parents and {} counts; only the "
                         "first {} areas get animals",
                         gameObject().path(), _patches.size(), animalObject.size(), animalWalkPointsParent.size(),
                         animalsInChunk.size(), areas);
    }
    return areas;
}

void PatchObjects::spawnArea(std::size_t area) {
    const auto& points = animalWalkPointsParent[area];
    const auto& animal = animalObject[area];
    const int count = animalsInChunk[area];
    if (count <= 0) return;
    if (!points || points->children().empty() || !animal) {
        engine::logError("PatchObjects at {}: area {} has no {}, it gets no animals", gameObject().path(), area,
                         animal ? "waypoints" : "animal");
        return;
    }
    const int pointCount = static_cast<int>(points->children().size());
    for (int i = 0; i < count; ++i) {
        // Drawn anew for each animal, so several may start at the same waypoint.
        const engine::Transform& spot = *points->children()[static_cast<std::size_t>(engine::Random::range(0, pointCount))];
        auto spawned = engine::Object::instantiate(animal, spot.position(), spot.rotation(), {});
        if (!spawned) continue;
        spawned->setActive(true);  // templates wait inactive in the content
        if (auto ai = spawned->getComponent<AnimalAI>()) {
            // The animal gets the area's whole waypoint parent, not just its spawn spot, before it
            // is told to move.
            ai->waypoints = points;
            ai->StartMoving();
        }
        if (_patches[area]) spawned->transform().setParent(&_patches[area]->transform(), true);
        _GeneratedAnimals.push_back(spawned);
    }
}

}  // namespace game
