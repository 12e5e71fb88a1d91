#pragma once

namespace kits::review {

// How the stand-in store behaves: either step may fail, so the game's failure path can be tried.
struct ReviewSettings {
    bool requestFails = false;
    bool launchFails = false;
};

}  // namespace kits::review
