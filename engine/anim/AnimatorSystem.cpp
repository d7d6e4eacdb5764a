#include "engine/anim/AnimatorSystem.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem::~AnimatorSystem() {
    if (auto* e = Engine::Instance()) e->RemoveSubsystem(this);
}

void AnimatorSystem::Animate() {
    const float dt = Time::DeltaTime();
    // Events may enable, disable or destroy animators: walk a snapshot of handles.
    std::vector<Ref<Animator>> batch(Animator::Playing().begin(), Animator::Playing().end());
    for (const auto& ref : batch) {
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled() || a->gameObject().IsDestroyed()) continue;
        Engine::Guard(a, "Animate", [a, dt] { a->Tick(dt); });
    }
}

}  // namespace engine
