# tw_module(NAME DEPS ...): library tw_NAME from engine/NAME/*.cpp and, when
# tests/engine/NAME holds tests, the test program test_engine_NAME.
function(tw_module name)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/${name}/*.cpp)
  if(srcs)
    add_library(tw_${name} STATIC ${srcs})
  else()
    add_library(tw_${name} INTERFACE)
  endif()
  get_target_property(kind tw_${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(tw_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(tw_${name} INTERFACE ${M_DEPS})
  else()
    target_include_directories(tw_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(tw_${name} PUBLIC ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TW_ENGINE_MODULES tw_${name})
endfunction()

# tw_tests(NAME DIR LIBS...): one gtest program per test folder, registered with ctest.
function(tw_tests name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} tw_testsupport GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Parameterised cases are named by their suite's name generator; the printed parameter
  # (raw bytes for a struct) would make names long and different from run to run.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;TW_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
