#pragma once

namespace engine {

// Whether an OpenGL context is current on this thread. GPU objects are freed only while it is:
// once the window host has closed, its context took them along.
class GlContext {
public:
    static bool current();
};

}  // namespace engine
