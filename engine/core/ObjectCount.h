#pragma once

namespace engine {

// How many engine objects (game objects, components, assets) are alive. The same scene loaded
// again should come back to the same count: more is an object that outlived its scene.
class ObjectCount {
public:
    static long live();

private:
    friend class Object;
    static void created();
    static void freed();
};

}  // namespace engine
