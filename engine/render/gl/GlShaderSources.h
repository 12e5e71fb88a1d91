#pragma once
#include <string>

namespace engine {

// The renderer's GLSL. The bodies keep to what OpenGL ES 3.0 also accepts (no precision qualifiers,
// float literals, texture() and texelFetch only); the prefix picks the version line and, for ES,
// the default precisions.
class GlShaderSources {
public:
    static std::string prefix(bool es);

    static const char* meshVertex();
    // Compiled once per shading kind with LIT, UNLIT, TEXTURED or GLOW defined.
    static const char* meshFragment();
    static const char* shadowVertex();
    static const char* shadowFragment();
    static const char* skyVertex();
    static const char* skyFragment();
    static const char* particleVertex();
    static const char* particleFragment();
    static const char* uiVertex();
    static const char* uiFragment();
};

}  // namespace engine
