/*
 * Builds a field for tests in a fixed order: patches with their children, then the manager, then
 * the two bars. The accessors keep no pointers of their own but walk the hierarchy made here, so
 * moving a part to another parent changes what they return.
 */
#include "FieldRig.h"

#include "PlayTest.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "game/field/Manager.h"
#include "game/field/PatchTrigger.h"

namespace playtest {

FieldRig FieldRig::Build(PlayTest& test, const int patches, const glm::vec3 origin, const float spacing) {
    FieldRig rig;
    rig.field = test.Make("Field");
    for (int i = 0; i < patches; ++i) {
        // With the default origin and a spacing of 2, patch 3 stands at x = 6.
        engine::GameObject* patch = test.Volume("Patch" + std::to_string(i), origin + glm::vec3(spacing * i, 0, 0),
                                                glm::vec3(1), true, rig.field);
        patch->transform().SetEulerAngles({0, 30, 0});
        patch->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
        for (int c = 0; c < 2; ++c)
            test.Make("Crop" + std::to_string(c), patch)->AddComponent<engine::TweenScale>()->SetEnabled(false);
        patch->AddComponent<PatchTrigger>();
    }
    // Added after the patches, so the manager meets a complete row of children whenever it looks.
    rig.manager = rig.field->AddComponent<Manager>();
    rig.manager->SeederMat = std::make_shared<engine::Material>("Sown");
    auto bar = [&](const char* panelName) {
        engine::GameObject* panel = test.Make(panelName);
        panel->SetActive(false);
        auto* image = test.Make("Fill", panel)->AddComponent<engine::Image>();
        image->SetFillAmount(0);
        return image;
    };
    rig.manager->pBar = bar("pPanel");
    rig.manager->sBar = bar("sPanel");
    return rig;
}

// The index matches the patch number because the patches are the field's first children, made in
// order.
engine::GameObject& FieldRig::Patch(int i) const { return field->transform().GetChild(i); }
engine::GameObject& FieldRig::ProgressPanel() const { return *manager->pBar->gameObject().transform().Parent(); }
engine::GameObject& FieldRig::SeedingPanel() const { return *manager->sBar->gameObject().transform().Parent(); }

}  // namespace playtest
