# The browser build's libraries: the ones tools/web-libs built from Debian's sources with
# emscripten (TW_WEB_LIBS is their prefix), and the header-only ones (glm, nlohmann-json, stb)
# from Debian's -dev packages through a folder that holds only them, so no host header
# reaches the browser compiler.
set(TW_WEB_LIBS "" CACHE PATH "Prefix of the libraries tools/web-libs built")
if(NOT EXISTS "${TW_WEB_LIBS}/.complete")
  message(FATAL_ERROR "TW_WEB_LIBS (${TW_WEB_LIBS}) holds no finished library set: run tools/web")
endif()

# The game throws and catches its own errors: exceptions on everywhere (emscripten's default
# ignores them), as WebAssembly's own exceptions. Emscripten's other kind, -fexceptions, sends
# every call that may unwind through a JavaScript trampoline (and its wasm was 0.4 MB larger);
# the browsers that run WebGL2 pages today all have WebAssembly exceptions.
add_compile_options(-fwasm-exceptions -Wno-dollar-in-identifier-extension)  # EM_ASM names arguments $0, $1
# This toolchain's C++ library has only <experimental/coroutine> (engine/core/Coroutine.h picks
# it), and its compiler notes at every co_await that a later release drops that header.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

set(headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${headers})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/install-deps")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${headers}/${dir} SYMBOLIC)
endforeach()

function(tw_web_lib name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;DEPS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${L_LIBS})
    list(APPEND libs ${TW_WEB_LIBS}/lib/${l})
  endforeach()
  # BEFORE: these headers must win over the old SDL headers in emscripten's own sysroot.
  target_include_directories(${name} BEFORE INTERFACE ${L_INCLUDES})
  target_link_libraries(${name} INTERFACE ${libs} ${L_DEPS})
endfunction()

tw_web_lib(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${TW_WEB_LIBS}/include ${TW_WEB_LIBS}/include/SDL2)
tw_web_lib(tw_web_freetype LIBS libfreetype.a libpng16.a libz.a)
tw_web_lib(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a DEPS SDL2::SDL2 tw_web_freetype)
tw_web_lib(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a DEPS SDL2::SDL2)
tw_web_lib(SDL2_image::SDL2_image LIBS libSDL2_image.a DEPS SDL2::SDL2)
tw_web_lib(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES ${TW_WEB_LIBS}/include)
tw_web_lib(PkgConfig::BULLET LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
  INCLUDES ${TW_WEB_LIBS}/include/bullet)
tw_web_lib(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/cmake/web/include)
tw_web_lib(glm::glm INCLUDES ${headers})
tw_web_lib(nlohmann_json::nlohmann_json INCLUDES ${headers})
# Debian's stb ships its implementations as a host library; the browser compiles its own.
add_library(tw_web_stb STATIC ${PROJECT_SOURCE_DIR}/cmake/web/stb.cpp)
# Its header carries the code: compiled as a system header, the house warnings stay on ours.
target_include_directories(tw_web_stb SYSTEM PUBLIC ${headers}/stb)
tw_web_lib(PkgConfig::STB DEPS tw_web_stb)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
