/*
 * Declares the owner of one GL program object, which it deletes on destruction, so a GL context
 * must be current then.
 */
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>

namespace render {

// A linked GLSL program with its uniform locations looked up once.
class GlProgram {
public:
    static std::unique_ptr<GlProgram> Build(const char* vertex, const char* fragment,
                                            std::string* error);
    ~GlProgram();
    // A copy would hold the same id and delete the program twice.
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name);
    GLuint Id() const { return id_; }

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace render
