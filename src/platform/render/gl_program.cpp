/*
 * Builds a GL program from vertex and fragment source and turns driver failures into exceptions.
 * The constructor compiles both stages, links them and either ends with a usable program or frees
 * what it created and throws. The error helpers at the end read GL's pending error flags, which
 * belong to the current context, so everything here needs that context to be current.
 */
#include "platform/render/gl_program.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>

namespace platform::gl {

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log; the buffer keeps at
    // least one character either way.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

GLuint Compile(const char* programName, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes with the shader, so it is copied before the delete.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader '") + programName + "' (" +
                                 (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

Program::Program(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // A throwing constructor never runs the destructor, so the vertex shader has to be freed here
    // before the exception goes on.
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL only marks attached shaders for deletion; they live until the program is deleted, so no
    // handles need keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program_, length, nullptr, log.data());
        // The destructor will not run after this throw, so the program is deleted by hand, once
        // its log has been read.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader '") + name + "' does not link: " + log);
    }
}

Program::~Program() { glDeleteProgram(program_); }

int Program::Uniform(const char* uniform) const { return glGetUniformLocation(program_, uniform); }

void Program::Use() const { glUseProgram(program_); }

void CheckErrors([[maybe_unused]] const char* where) {
#ifndef NDEBUG
    // Reading the flag also clears it. An invalid enum, for instance, is reported as 0x0500.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        throw std::runtime_error(std::string("GL error ") + code + " after " + where);
    }
#endif
}

// GL may hold several error flags, so it reads until none is left. The cap of 64 ends the loop
// even if the driver keeps reporting errors, as a lost context can.
int TakeErrorCount() {
    int count = 0;
    while (glGetError() != GL_NO_ERROR && count < 64) ++count;
    return count;
}

}  // namespace platform::gl
