/*
 * Asks SDL whether the calling thread has a current context.
 */
#include "engine/render/gl/GlContext.h"

#include <SDL.h>

namespace engine {

bool GlContext::current() { return SDL_GL_GetCurrentContext() != nullptr; }

}  // namespace engine
