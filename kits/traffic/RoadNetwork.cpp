/*
 * Reads a road network from JSON, checks it and derives the lanes that traffic drives on.
 * RoadNetwork::parse() hands empty lists to a Parser, which reads junctions, roads and walks in
 * that order, then lays lanes beside each road's centre line and links them through the junctions.
 * Problems are gathered as messages, and a single one is enough for parse() to return null. Roads,
 * lanes and junctions refer to each other by index, so the order of those lists must not change
 * once they are linked.
 */
#include "kits/traffic/RoadNetwork.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace kits::traffic {
namespace {

using json = nlohmann::json;

// Components are written as they are read, so `out` may be partly changed on failure; the callers
// then drop the entry. The last test also rejects numbers that become infinite as floats.
bool readVec3(const json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

// A number field that must be above zero; `value` keeps its default when the field is absent.
bool readPositive(const json& entry, const char* key, float& value) {
    if (!entry.contains(key)) return true;
    const json& j = entry[key];
    if (!j.is_number()) return false;
    value = j.get<float>();
    return std::isfinite(value) && value > 0.0f;
}

// A whole-number field; `value` keeps its default when the field is absent.
bool readCount(const json& entry, const char* key, int& value) {
    if (!entry.contains(key)) return true;
    if (!entry[key].is_number_integer()) return false;
    value = entry[key].get<int>();
    return value >= 0;
}

// The horizontal right-hand side of a direction, with y up: facing +z gives +x. A direction that
// is almost vertical has no such side, and +x is returned so that a zero vector is never
// normalised.
glm::vec3 rightOf(glm::vec3 direction) {
    const glm::vec3 flat(direction.x, 0.0f, direction.z);
    if (glm::dot(flat, flat) < 1e-8f) return {1.0f, 0.0f, 0.0f};
    return glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), flat));
}

// The polyline moved sideways by `offset` metres (positive to the right of travel), mitred at
// the corners so the lane keeps its distance from the centre line.
std::vector<glm::vec3> offsetLine(const std::vector<glm::vec3>& points, float offset) {
    std::vector<glm::vec3> out;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Needs at least two points and no repeated neighbours, both of which readPoints() checks.
        // The end points have one segment only and use its direction twice.
        const glm::vec3 before = i > 0 ? glm::normalize(points[i] - points[i - 1]) : glm::normalize(points[1] - points[0]);
        const glm::vec3 after = i + 1 < n ? glm::normalize(points[i + 1] - points[i]) : before;
        const glm::vec3 side = rightOf(before + after);
        // At a corner the point must move further than `offset` to stay that far from both
        // segments. For a right-angle turn the cosine is about 0.71, so an offset of 2 becomes
        // about 2.83. The floor of 0.5 keeps sharp corners from throwing the point out by more
        // than twice the offset.
        const float cosHalf = std::max(glm::dot(side, rightOf(after)), 0.5f);
        out.push_back(points[i] + side * (offset / cosHalf));
    }
    return out;
}

// Rounds off the corners of a line, keeping its ends: each pass cuts every corner at a quarter
// of the segments beside it, so long vehicles can follow it without cutting across.
std::vector<glm::vec3> rounded(std::vector<glm::vec3> points) {
    constexpr int kPasses = 2;
    // A line of n points grows to 2n - 2 in each pass, so 3 points become 4 and then 6. A straight
    // line of two points has no corner and is returned as it is.
    for (int pass = 0; pass < kPasses && points.size() > 2; ++pass) {
        std::vector<glm::vec3> out{points.front()};
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            // The first and last segments touch one corner only and are cut at their middle, while
            // inner ones are cut a quarter from each end. Two segments of 10 meeting at a corner
            // get their new points 5 before and 5 after it.
            out.push_back(glm::mix(points[i], points[i - 1], i == 1 ? 0.5f : 0.25f));
            out.push_back(glm::mix(points[i], points[i + 1], i + 2 == points.size() ? 0.5f : 0.25f));
        }
        out.push_back(points.back());
        points = std::move(out);
    }
    return points;
}

// Holds the state of one reading: the names seen so far and whether anything failed. Reading goes
// on after a bad entry, so one run can report several problems.
class Parser {
public:
    explicit Parser(std::vector<std::string>& errors) : errors_(errors) {}

    std::shared_ptr<RoadNetwork> run(const json& doc, std::vector<Road>& roads, std::vector<Lane>& lanes,
                                     std::vector<Junction>& junctions, std::vector<Walk>& walks) {
        if (!doc.is_object() || !doc.contains("roads") || !doc["roads"].is_array()) {
            fail("the network has no \"roads\" list");
            return nullptr;
        }
        if (doc.contains("junctions") && doc["junctions"].is_array())
            for (std::size_t i = 0; i < doc["junctions"].size(); ++i) readJunction(doc["junctions"][i], i, junctions);
        else
            fail("the network has no \"junctions\" list");
        // Junctions have to be read first, because a road's ends are looked up by name among them.
        for (std::size_t i = 0; i < doc["roads"].size(); ++i) readRoad(doc["roads"][i], i, junctions, roads);
        if (doc["roads"].empty()) fail("the network has no roads");
        if (doc.contains("walks")) readWalks(doc["walks"], walks);
        // Must come before the lanes are linked: a road whose junction was not found carries -1,
        // which connect() would use as an index.
        if (failed_) return nullptr;
        makeLanes(roads, lanes);
        connect(lanes, junctions);
        if (failed_) return nullptr;
        // The network is still empty here; parse() moves the lists into it.
        return std::make_shared<RoadNetwork>();
    }

private:
    // Returns nothing, which lets the readers below report and leave in one `return fail(...)`.
    template <class... Args>
    void fail(fmt::format_string<Args...> f, Args&&... args) {
        errors_.push_back(fmt::format(f, std::forward<Args>(args)...));
        failed_ = true;
    }

    bool readName(const json& entry, const char* what, std::size_t index, std::string& name) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            // Entries are counted from one in the messages, so index 0 is reported as #1.
            fail("{} #{} has no name", what, index + 1);
            return false;
        }
        name = entry["name"].get<std::string>();
        return true;
    }

    void readJunction(const json& entry, std::size_t index, std::vector<Junction>& junctions) {
        Junction j;
        if (!readName(entry, "junction", index, j.name)) return;
        if (junctionIds_.count(j.name)) return fail("junction \"{}\" is named twice", j.name);
        if (!entry.contains("position") || !readVec3(entry["position"], j.position))
            return fail("junction \"{}\": \"position\" is not [x, y, z]", j.name);
        if (!readPositive(entry, "radius", j.radius)) return fail("junction \"{}\": \"radius\" must be above 0", j.name);
        if (entry.contains("light") && !entry["light"].is_boolean())
            return fail("junction \"{}\": \"light\" must be true or false", j.name);
        j.hasLight = entry.value("light", false);
        // The id is the place the junction takes in the list on the next line, so the two steps
        // belong together. A junction rejected above gets no id, and roads that name it are
        // reported as well.
        junctionIds_[j.name] = static_cast<int>(junctions.size());
        junctions.push_back(j);
    }

    // Gives the junction's index, or -1 once the problem has been reported.
    int junctionRef(const json& entry, const char* key, const std::string& road) {
        if (!entry.contains(key) || !entry[key].is_string()) {
            fail("road \"{}\" has no \"{}\" junction: its lanes do not connect", road, key);
            return -1;
        }
        const auto it = junctionIds_.find(entry[key].get<std::string>());
        if (it != junctionIds_.end()) return it->second;
        fail("road \"{}\": unknown junction \"{}\" in \"{}\"", road, entry[key].get<std::string>(), key);
        return -1;
    }

    // The points of a road's or a walk's line (`what` and `name` say which for the errors).
    bool readPoints(const json& entry, const char* what, const std::string& name, std::vector<glm::vec3>& points) {
        if (!entry.contains("points") || !entry["points"].is_array() || entry["points"].size() < 2) {
            fail("{} \"{}\" needs at least two points", what, name);
            return false;
        }
        for (std::size_t i = 0; i < entry["points"].size(); ++i) {
            glm::vec3 p;
            if (!readVec3(entry["points"][i], p)) {
                fail("{} \"{}\": point {} is not [x, y, z]", what, name, i + 1);
                return false;
            }
            // Points closer than a centimetre are refused, since offsetLine() normalises the step
            // between neighbours and a zero step has no direction. At i = 1 the message names
            // segment 1, points 1 to 2.
            if (!points.empty() && glm::distance(points.back(), p) < 0.01f) {
                fail("{} \"{}\": segment {} (points {} to {}) has zero length", what, name, i, i, i + 1);
                return false;
            }
            points.push_back(p);
        }
        return true;
    }

    void checkEnd(const Road& road, glm::vec3 end, int junction, const char* which, const std::vector<Junction>& junctions) {
        // junctionRef() has already reported this end.
        if (junction < 0) return;
        const Junction& j = junctions[junction];
        const float d = glm::distance(end, j.position);
        // One metre of slack is allowed: with a radius of 8, an end 9 m away still passes.
        if (d > j.radius + 1.0f)
            fail("road \"{}\": its {} lies {:.1f} m from junction \"{}\", outside its radius {:.1f}: its lanes do not connect",
                 road.name, which, d, j.name, j.radius);
    }

    void readRoad(const json& entry, std::size_t index, const std::vector<Junction>& junctions, std::vector<Road>& roads) {
        Road road;
        if (!readName(entry, "road", index, road.name)) return;
        if (roadNames_.count(road.name)) return fail("road \"{}\" is named twice", road.name);
        // Noted before the other checks, so a second road of this name is reported even when the
        // first one is rejected.
        roadNames_[road.name] = 1;
        if (!readPositive(entry, "width", road.width)) return fail("road \"{}\": \"width\" must be above 0", road.name);
        if (!readPositive(entry, "speedLimit", road.speedLimit))
            return fail("road \"{}\": \"speedLimit\" must be above 0", road.name);
        if (!readCount(entry, "forwardLanes", road.forwardLanes) || !readCount(entry, "backwardLanes", road.backwardLanes))
            return fail("road \"{}\": lane counts must be whole numbers, 0 or more", road.name);
        if (road.forwardLanes + road.backwardLanes == 0) return fail("road \"{}\" has no lanes", road.name);
        road.from = junctionRef(entry, "from", road.name);
        road.to = junctionRef(entry, "to", road.name);
        if (!readPoints(entry, "road", road.name, road.points)) return;
        // Rounded before the lanes are made, so the stored centre line and the lanes follow the
        // same bends. The ends do not move, so the checks below see them as they were given.
        road.points = rounded(std::move(road.points));
        checkEnd(road, road.points.front(), road.from, "start", junctions);
        checkEnd(road, road.points.back(), road.to, "end", junctions);
        roads.push_back(road);
    }

    void readWalks(const json& list, std::vector<Walk>& walks) {
        if (!list.is_array()) return fail("the network's \"walks\" is not a list");
        for (std::size_t i = 0; i < list.size(); ++i) readWalk(list[i], i, walks);
    }

    // A walk keeps its points as given, without rounding, and is not tied to any junction.
    void readWalk(const json& entry, std::size_t index, std::vector<Walk>& walks) {
        Walk walk;
        if (!readName(entry, "walk", index, walk.name)) return;
        if (walkNames_.count(walk.name)) return fail("walk \"{}\" is named twice", walk.name);
        walkNames_[walk.name] = 1;
        if (!readPositive(entry, "width", walk.width)) return fail("walk \"{}\": \"width\" must be above 0", walk.name);
        if (!readPoints(entry, "walk", walk.name, walk.points)) return;
        walks.push_back(walk);
    }

    // Lanes side by side across the road, from its left edge: the backward ones first.
    void makeLanes(const std::vector<Road>& roads, std::vector<Lane>& lanes) {
        for (std::size_t r = 0; r < roads.size(); ++r) {
            const Road& road = roads[r];
            const int count = road.forwardLanes + road.backwardLanes;
            const float laneWidth = road.width / static_cast<float>(count);
            for (int k = 0; k < count; ++k) {
                const bool forward = k >= road.backwardLanes;
                Lane lane;
                lane.road = static_cast<int>(r);
                lane.width = laneWidth;
                lane.speedLimit = road.speedLimit;
                // Offsets run from the left edge to the middle of each lane. A road 7 wide with
                // one lane each way has lanes of 3.5 at -1.75 (backward) and +1.75 (forward).
                lane.points = offsetLine(road.points, -road.width * 0.5f + laneWidth * (static_cast<float>(k) + 0.5f));
                if (forward) {
                    lane.name = fmt::format("{} forward {}", road.name, k - road.backwardLanes + 1);
                    lane.startJunction = road.from;
                    lane.endJunction = road.to;
                } else {
                    // Offsets were taken facing along the road; once reversed, a backward lane
                    // lies to the right of the centre line in its own direction of travel.
                    std::reverse(lane.points.begin(), lane.points.end());
                    // Numbers count outwards from the line between the two directions: with two
                    // backward lanes, k = 0 is "backward 2" and k = 1 is "backward 1".
                    lane.name = fmt::format("{} backward {}", road.name, road.backwardLanes - k);
                    lane.startJunction = road.to;
                    lane.endJunction = road.from;
                }
                // Lanes of one road in the same direction share an arm: for road 3, forward lanes
                // get 7 and backward lanes 6.
                lane.endArm = static_cast<int>(r) * 2 + (forward ? 1 : 0);
                lanes.push_back(lane);
            }
        }
    }

    // Works in two passes, because the exits of a lane can be chosen only when the `leaving` list
    // of its end junction is complete.
    void connect(std::vector<Lane>& lanes, std::vector<Junction>& junctions) {
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            Junction& end = junctions[lanes[i].endJunction];
            end.arriving.push_back(static_cast<int>(i));
            // Several lanes may arrive by one arm, which is listed once.
            if (std::find(end.arms.begin(), end.arms.end(), lanes[i].endArm) == end.arms.end())
                end.arms.push_back(lanes[i].endArm);
            junctions[lanes[i].startJunction].leaving.push_back(static_cast<int>(i));
        }
        for (auto& lane : lanes) {
            const Junction& end = junctions[lane.endJunction];
            // Lanes of the same road are passed over, so cars do not turn back where another road
            // leads on.
            for (int l : end.leaving)
                if (lanes[l].road != lane.road) lane.next.push_back(l);
            // A dead end: the cars turn round onto the other side of the road.
            if (lane.next.empty()) lane.next = end.leaving;
            // Happens, for example, when a one-way road ends at a junction that no lane leaves.
            if (lane.next.empty()) fail("lane \"{}\" does not connect: no lane leaves junction \"{}\"", lane.name, end.name);
        }
        for (const auto& j : junctions)
            if (j.arriving.empty() && j.leaving.empty()) fail("junction \"{}\" has no lanes", j.name);
    }

    // Belongs to the caller and has to outlive the parser; new messages are added after those
    // already in it.
    std::vector<std::string>& errors_;
    std::map<std::string, int> junctionIds_;
    std::map<std::string, int> roadNames_;
    std::map<std::string, int> walkNames_;
    bool failed_ = false;
};

}  // namespace

// Looks through the lanes one by one; -1 when no lane has the name.
int RoadNetwork::laneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < lanes_.size(); ++i)
        if (lanes_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<RoadNetwork> RoadNetwork::parse(const json& doc, std::vector<std::string>& errors) {
    std::vector<Road> roads;
    std::vector<Lane> lanes;
    std::vector<Junction> junctions;
    std::vector<Walk> walks;
    auto network = Parser(errors).run(doc, roads, lanes, junctions, walks);
    // The lists filled so far are dropped with this return, so a caller never gets a partly read
    // network.
    if (!network) return nullptr;
    network->roads_ = std::move(roads);
    network->lanes_ = std::move(lanes);
    network->junctions_ = std::move(junctions);
    network->walks_ = std::move(walks);
    for (const auto& lane : network->lanes_) {
        // Lengths are stored in lane order, so an index into lanes_ fits laneLengths_ too.
        network->laneLengths_.push_back(lane.length());
        network->totalLaneLength_ += network->laneLengths_.back();
    }
    return network;
}

}  // namespace kits::traffic
