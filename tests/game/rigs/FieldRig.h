#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {
class Image;
}
class Manager;

namespace playtest {

class PlayTest;

// A level field: a field manager whose children are `patches` patches in a row from `origin`
// along x, `spacing` apart (each a trigger with a hidden renderer and two crop children with
// idle scale tweens), and its two bars, each on a hidden panel.
struct FieldRig {
    engine::GameObject* field = nullptr;
    Manager* manager = nullptr;

    static FieldRig Build(PlayTest& test, int patches, glm::vec3 origin = glm::vec3(0), float spacing = 2);

    engine::GameObject& Patch(int i) const;
    engine::GameObject& ProgressPanel() const;
    engine::GameObject& SeedingPanel() const;
};

}  // namespace playtest
