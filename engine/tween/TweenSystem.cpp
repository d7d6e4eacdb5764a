#include "engine/tween/TweenSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweener.h"

namespace engine {

TweenSystem::~TweenSystem() {
    if (auto* e = Engine::Instance()) e->RemoveSubsystem(this);
}

void TweenSystem::Animate() {
    const float dt = Time::DeltaTime();
    // A finished tween's listeners may start or stop others: walk a snapshot of handles.
    std::vector<Ref<Tweener>> batch(Tweener::Playing().begin(), Tweener::Playing().end());
    for (const auto& ref : batch) {
        Tweener* t = ref.Get();
        if (!t || !t->isActiveAndEnabled()) continue;
        Engine::Guard(t, "Tween", [t, dt] { t->Tick(dt); });
    }
}

}  // namespace engine
