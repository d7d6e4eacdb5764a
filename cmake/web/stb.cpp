// The stb implementations the engine uses (Debian's stb ships them only as a host library).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
