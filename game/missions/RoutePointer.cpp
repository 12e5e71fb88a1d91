#include "game/missions/RoutePointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ReferenceManager.h"
#include "game/missions/MissionRoute.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr float kDegreesPerRadian = 57.2957795f;
// Below a kilometre the finish is given in tens of metres, above in tenths of a kilometre.
constexpr long kMetresStep = 10;
constexpr float kLookupSeconds = 1.0f;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

std::string finishText(long metres) {
    char text[32];
    if (metres < 1000) std::snprintf(text, sizeof text, "Finish %ld m", metres);
    else std::snprintf(text, sizeof text, "Finish %.1f km", static_cast<double>(metres) / 1000.0);
    return text;
}

}  // namespace

float RoutePointer::remainingLength(const MissionRoute& route, glm::vec3 from, int next) {
    float length = 0.0f;
    glm::vec3 at = from;
    for (std::size_t i = static_cast<std::size_t>(std::max(next, 0)); i < route.waypoints.size(); ++i) {
        const auto& point = route.waypoints[i];
        if (!point) continue;
        length += glm::length(flat(point->position() - at));
        at = point->position();
    }
    return length;
}

void RoutePointer::update() {
    // A mission without a route is looked at again only once a second, not searched every frame.
    if (!route_ && engine::Time::unscaledTime() >= nextLookup_) {
        route_ = engine::GameObject::findObjectOfType<MissionRoute>();
        nextLookup_ = engine::Time::unscaledTime() + kLookupSeconds;
    }
    auto references = ReferenceManager::Instance();
    const auto bike = references ? references->playerBike : engine::Ref<engine::GameObject>();
    if (!route_ || route_->waypoints.empty() || !bike || !bike->activeInHierarchy()) {
        show(false);
        return;
    }
    const int next = route_->currentWaypoint();
    const auto& target = route_->waypoints[static_cast<std::size_t>(next)];
    if (!target) {
        show(false);
        return;
    }
    show(true);
    const engine::Transform& at = bike->transform();
    const glm::vec2 ahead = flat(at.forward());
    const glm::vec2 to = flat(target->position() - at.position());
    if (arrow && glm::length(ahead) > 1e-4f && glm::length(to) > 1e-3f) {
        // A waypoint to the right (+x is right of +z) gives a negative angle: clockwise on screen.
        const float cross = ahead.x * to.y - ahead.y * to.x;
        const float angle = std::atan2(cross, glm::dot(ahead, to)) * kDegreesPerRadian;
        arrow->transform().setLocalRotation(engine::Rotation::euler(0.0f, 0.0f, angle));
    }
    if (!distanceText) return;
    const long metres = std::lround(remainingLength(*route_, at.position(), next) / kMetresStep) * kMetresStep;
    if (metres == shownMetres_) return;
    shownMetres_ = metres;
    distanceText->text = finishText(metres);
}

// The pill's own backing goes with its contents: on foot an empty box would sit under the gauges.
void RoutePointer::show(bool visible) {
    if (auto box = gameObject().getComponent<engine::Graphic>(); box && box->enabled() != visible) box->setEnabled(visible);
    if (arrow && arrow->gameObject().activeSelf() != visible) arrow->gameObject().setActive(visible);
    if (distanceText && distanceText->gameObject().activeSelf() != visible) distanceText->gameObject().setActive(visible);
}

}  // namespace game
