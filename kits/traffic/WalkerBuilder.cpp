/*
 * Builds a walker from boxes and a sphere, with the root at his feet, and colours him from three
 * small swatch tables. One look number is split into a shirt, a trousers and a skin index. Each
 * leg and arm hangs from a joint object of its own, so turning the joint swings the limb from its
 * top end.
 */
#include "kits/traffic/WalkerBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kits/traffic/ModelPart.h"
#include "kits/traffic/TrafficPaint.h"
#include "kits/traffic/Walker.h"

#include <array>
#include <span>

namespace kits::traffic {
namespace {

using Swatch = TrafficPaint::Swatch;

constexpr std::array<Swatch, 6> kShirts{{
    {"Shirt Red", {0.7f, 0.15f, 0.12f, 1}},
    {"Shirt Blue", {0.2f, 0.35f, 0.7f, 1}},
    {"Shirt Yellow", {0.9f, 0.75f, 0.2f, 1}},
    {"Shirt Green", {0.25f, 0.55f, 0.3f, 1}},
    {"Shirt White", {0.9f, 0.9f, 0.88f, 1}},
    {"Shirt Purple", {0.45f, 0.25f, 0.55f, 1}},
}};
constexpr std::array<Swatch, 4> kTrousers{{
    {"Trousers Navy", {0.12f, 0.15f, 0.3f, 1}},
    {"Trousers Brown", {0.35f, 0.25f, 0.15f, 1}},
    {"Trousers Grey", {0.4f, 0.4f, 0.42f, 1}},
    {"Trousers Black", {0.1f, 0.1f, 0.1f, 1}},
}};
constexpr std::array<Swatch, 3> kSkins{{
    {"Skin Light", {0.92f, 0.76f, 0.62f, 1}},
    {"Skin Tan", {0.76f, 0.56f, 0.4f, 1}},
    {"Skin Dark", {0.45f, 0.3f, 0.2f, 1}},
}};

// The remainder keeps the index inside the table, so looks from lookCount() on repeat earlier
// ones.
engine::Ref<engine::Material> pick(std::span<const Swatch> swatches, int index) {
    return TrafficPaint::get(swatches[static_cast<std::size_t>(index) % swatches.size()]);
}

// A joint at `at` in the root's space with a limb of `size` hanging down from it.
void limb(engine::Transform& root, const char* name, glm::vec3 at, glm::vec3 size, engine::Ref<engine::Material> look) {
    auto joint = engine::GameObject::create(name, &root);
    joint->transform().setLocalPosition(at);
    // The box is centred half its height below the joint, so its top meets it: a 0.9 leg on a hip
    // at 0.9 ends at 0.
    ModelPart::add(joint->transform(), "Limb", engine::MeshShape::Box, {0.0f, -size.y * 0.5f, 0.0f}, size, look);
}

}  // namespace

// 6 shirts, 4 trousers and 3 skins make 72 looks.
int WalkerBuilder::lookCount() { return static_cast<int>(kShirts.size() * kTrousers.size() * kSkins.size()); }

engine::Ref<Walker> WalkerBuilder::build(int look, engine::Transform* parent) {
    auto go = engine::GameObject::create("Walker", parent);
    auto& root = go->transform();
    // The shirt changes fastest, then the trousers, then the skin. Look 31 gives shirt 31 % 6 = 1
    // (blue), trousers 31 / 6 = 5, 5 % 4 = 1 (brown), and skin 31 / 24 = 1 (tan).
    const auto shirt = pick(kShirts, look);
    const auto trousers = pick(kTrousers, look / static_cast<int>(kShirts.size()));
    const auto skin = pick(kSkins, look / static_cast<int>(kShirts.size() * kTrousers.size()));

    limb(root, "LeftLeg", {-0.1f, 0.9f, 0.0f}, {0.14f, 0.9f, 0.16f}, trousers);
    limb(root, "RightLeg", {0.1f, 0.9f, 0.0f}, {0.14f, 0.9f, 0.16f}, trousers);
    ModelPart::add(root, "Torso", engine::MeshShape::Box, {0.0f, 1.22f, 0.0f}, {0.38f, 0.62f, 0.22f}, shirt);
    ModelPart::add(root, "Head", engine::MeshShape::Sphere, {0.0f, 1.66f, 0.0f}, {0.22f, 0.25f, 0.22f}, skin);
    limb(root, "LeftArm", {-0.25f, 1.5f, 0.0f}, {0.1f, 0.62f, 0.1f}, shirt);
    limb(root, "RightArm", {0.25f, 1.5f, 0.0f}, {0.1f, 0.62f, 0.1f}, shirt);
    return go->addComponent<Walker>();
}

}  // namespace kits::traffic
