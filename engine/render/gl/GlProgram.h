#pragma once
#include <string>

namespace engine {

// A linked vertex and fragment shader pair. A shader that does not compile is logged with its
// compiler's message and leaves the program invalid (it then draws nothing).
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines`: lines such as "#define LIT\n" put after the version line.
    bool build(const std::string& name, const char* vertexBody, const char* fragmentBody, const std::string& defines = {});
    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    void use() const;
    int uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace engine
