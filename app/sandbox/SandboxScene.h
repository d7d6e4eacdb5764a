#pragma once

namespace engine {
class Scene;
}

namespace tillwick {

// The platform sandbox: a vehicle on a meadow driven through a row of trigger gates that
// light up on enter and dim on exit, a person to switch to (E), a few widgets and sounds.
void BuildSandboxScene(engine::Scene& scene);
// Adds "Sandbox" to the end of the build list.
void RegisterSandboxScene();

}  // namespace tillwick
