/*
 * Turns failed scene lookups into errors, so that callers receive references and need no null
 * checks. Named searches afresh on each call; PlayClickSound and SetCanvasMode pass its result to
 * Need, so a missing object is reported before a missing component.
 */
#include "game/menus/MenuWiring.h"

#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"

namespace MenuWiring {

engine::GameObject& Named(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) throw engine::EngineError("no active scene object named '" + std::string(name) + "'");
    return *object;
}

engine::GameObject& Field(const engine::Ref<engine::GameObject>& object, std::string_view field) {
    engine::GameObject* target = object.Get();
    // IsSet separates the two reasons for a null: an assigned object that has since been
    // destroyed, and a field never assigned.
    if (!target)
        throw engine::EngineError("field '" + std::string(field) + "' " +
                                  (object.IsSet() ? "refers to a destroyed object" : "is not set"));
    return *target;
}

void PlayClickSound() { Need<engine::AudioSource>(Named("ClickSound"), "audio source").Play(); }

void SetCanvasMode(engine::Canvas::RenderMode mode) {
    Need<engine::Canvas>(Named("Canvas"), "canvas").renderMode = mode;
}

int LockState(int level) { return engine::Prefs::GetInt("lvl_lockstate" + std::to_string(level)); }

}  // namespace MenuWiring
