#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tillwick::autoplay {

// What a player sees of the running game: which screen is up, which objects and buttons are
// shown and where, the HUD's texts, and where things stand in the world. It reads; it never
// changes anything.
class WorldView {
public:
    explicit WorldView(engine::Engine& engine) : engine_(engine) {}

    const std::string& SceneName() const;
    // Changes whenever another scene (or the same one loaded again) comes up.
    uint64_t SceneSerial() const;
    // An object shown now (active in the hierarchy), by name or path; the first when several.
    engine::GameObject* Shown(std::string_view nameOrPath) const;
    bool IsShown(std::string_view nameOrPath) const { return Shown(nameOrPath) != nullptr; }
    // Every shown object with that name, or with that tag.
    std::vector<engine::GameObject*> AllNamed(std::string_view name) const;
    std::vector<engine::GameObject*> AllTagged(std::string_view tag) const;
    // The screen point (pixels) where a pointer would press the shown button of that name:
    // its centre, when the button is interactable and nothing covers it there.
    std::optional<glm::vec2> ButtonPoint(std::string_view nameOrPath) const;
    // The same for any on-screen control a finger holds (steering buttons, pedals, the stick's zone).
    std::optional<glm::vec2> ControlPoint(std::string_view nameOrPath) const;
    // The text shown by the object's text widget.
    std::optional<std::string> TextOf(std::string_view nameOrPath) const;
    // Whether a solid collider moving with `body` (on it, its children or its rigid body)
    // touches a solid collider on an object named `otherName` after the last physics step.
    bool Touches(const engine::GameObject& body, std::string_view otherName) const;
    // Whether a patch shows its worked look.
    static bool LooksWorked(const engine::GameObject& patch);
    static glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }
    // The object's heading on the ground (its forward axis, x and z).
    static glm::vec2 Heading(const engine::GameObject& o);

private:
    // Objects by name and by tag, gathered once per frame on first use.
    struct Index {
        uint64_t frame = ~0ull;
        std::unordered_map<std::string_view, std::vector<engine::GameObject*>> byName, byTag;
    };
    const Index& Current() const;

    engine::Engine& engine_;
    mutable Index index_;
};

}  // namespace tillwick::autoplay
