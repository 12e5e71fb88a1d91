/*
 * Compiles a vertex and a fragment shader and links them into one program. build() puts the
 * platform's prefix and the caller's defines before both bodies, so one source can yield several
 * variants. The program's id is stored after a successful link, which is what valid() and
 * uniform() go by.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlShaderSources.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {
namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so an empty log still gives a terminated, empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(const std::string& name, GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        logError("Shader {} ({}) does not compile: {}", name, what, infoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (!GlContext::current()) return;
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& name, const char* vertexBody, const char* fragmentBody, const std::string& defines) {
    // The same bodies build on desktop OpenGL and on OpenGL ES 3.0; only the prefix differs.
    const std::string head = GlShaderSources::prefix(!epoxy_is_desktop_gl()) + defines;
    GLuint vs = compile(name, GL_VERTEX_SHADER, head + vertexBody);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, head + fragmentBody);
    // Both stages are compiled before this check, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are merely marked here; the driver frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("Shader {} does not link: {}", name, infoLog(p, true));
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

void GlProgram::use() const { glUseProgram(id_); }

// Gives -1 for a program that was not built and for a name the linked shader does not use; the
// glUniform calls ignore that location.
int GlProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

}  // namespace engine
