// The browser build's stand-in for libepoxy: WebGL2 is OpenGL ES 3.0 with every entry point
// linked statically, so there is nothing to resolve at run time.
#pragma once
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
