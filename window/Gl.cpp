/*
 * Turns shader source text into a GL program. LinkProgram compiles both stages through Compile,
 * links them and returns the program; a failed compile or link copies up to 1023 characters of
 * GL's log to error, when one is given, and returns 0.
 */
#include "window/Gl.h"

#include <string>

namespace aula::window {

namespace {
GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint LinkProgram(const char* vertex, const char* fragment, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vertex, error), f = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Shaders still attached are only marked here; GL frees them once the program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace aula::window
