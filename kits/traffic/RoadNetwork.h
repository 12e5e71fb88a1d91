#pragma once
#include "engine/core/Asset.h"
#include "kits/traffic/Junction.h"
#include "kits/traffic/Lane.h"
#include "kits/traffic/Road.h"
#include "kits/traffic/Walk.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kits::traffic {

// The town's roads, junctions and the lanes made from them, read from one content file of kind
// "road network":
//   {"kind": "road network",
//    "junctions": [{"name": "Square", "position": [x, y, z], "radius": 8, "light": true}],
//    "roads": [{"name": "High Street", "from": "Square", "to": "Mill", "points": [[x, y, z], ...],
//               "width": 7, "speedLimit": 12, "forwardLanes": 1, "backwardLanes": 1}],
//    "walks": [{"name": "High Street North", "points": [[x, y, z], ...], "width": 3}]}
// Speeds are in metres per second; a road's ends lie within its junctions' radius. The corners of
// a road's line are rounded off, for the lanes and the pavement alike. Walks are optional.
class RoadNetwork : public engine::Asset {
public:
    const std::vector<Road>& roads() const { return roads_; }
    const std::vector<Lane>& lanes() const { return lanes_; }
    const std::vector<Junction>& junctions() const { return junctions_; }
    const std::vector<Walk>& walks() const { return walks_; }
    // -1 when there is none of that name.
    int laneIndex(const std::string& name) const;
    // Both measured once, when the network is read: a car placed anew walks the lanes by length.
    float laneLength(std::size_t lane) const { return laneLengths_[lane]; }
    float totalLaneLength() const { return totalLaneLength_; }

    // The network of a content document; null when it has errors, each one added to `errors`
    // naming the road, lane or junction at fault.
    static std::shared_ptr<RoadNetwork> parse(const nlohmann::json& doc, std::vector<std::string>& errors);

private:
    std::vector<Road> roads_;
    std::vector<Lane> lanes_;
    std::vector<Junction> junctions_;
    std::vector<Walk> walks_;
    std::vector<float> laneLengths_;
    float totalLaneLength_ = 0.0f;
};

}  // namespace kits::traffic
