/*
 * Holds the one journal that recorders write to and registers both probe components for use in
 * scenes.
 */
#include "Probe.h"

#include "engine/content/Reflect.h"

namespace probe {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

void registerProbes() {
    auto& r = engine::TypeRegistry::instance();
    KS_REGISTER(r, Recorder);
    KS_REGISTER(r, Kinds);
}

}  // namespace probe
