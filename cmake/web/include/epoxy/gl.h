// The browser build's stand-in for libepoxy: WebGL2 is OpenGL ES 3.0 with every entry point
// linked statically, so there is nothing to resolve at run time.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }

// Fragment counting asks for desktop GL's exact sample count, which ES lacks; the renderer only
// counts on the desktop dialect, so these keep the shared code compiling and answer in 32 bits.
#ifndef GL_SAMPLES_PASSED
#define GL_SAMPLES_PASSED GL_ANY_SAMPLES_PASSED
#endif
inline void glGetQueryObjectui64v(GLuint id, GLenum pname, GLuint64* params) {
    GLuint value = 0;
    glGetQueryObjectuiv(id, pname, &value);
    *params = value;
}
