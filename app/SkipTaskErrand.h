#pragma once
#include "app/AutoplayErrand.h"

#include <string>

namespace app {

// A mission lost by its goal flag: the rider leaves the task undone and rides to the goal by the
// shortest way along the lanes that passes none of the mission's task volumes (round the block
// through one or two junctions where the straight way passes the task). The goal then reports
// a failure.
class SkipTaskErrand : public AutoplayErrand {
public:
    Step step(AutoplayHands& hands) override;

    // The task volumes' trigger scripts, by their names in content.
    static bool isTaskVolume(const std::string& type);

private:
    bool planned_ = false;
};

}  // namespace app
