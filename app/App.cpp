#include "app/App.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace tillwick {

int RunApp(int argc, char** argv) {
    (void)argc;
    (void)argv;
    engine::Engine engine;
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
    std::puts("Tillwick ran 60 headless frames");
    return 0;
}

}  // namespace tillwick
