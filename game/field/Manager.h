#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

// The field manager of a level: its children are the patches. Declares the level won once
// nine tenths of them are done.
class Manager : public engine::Behaviour {
    TW_COMPONENT(Manager)

public:
    static engine::Ref<Manager> instance;                  // the field manager of the current level
    std::shared_ptr<engine::Material> SeederMat;           // the look of a sown patch
    float totalPatches = 0;                                // number of patches, set at start
    float patchesDone = 0;                                 // patches done; each adds 1
    std::vector<engine::Ref<engine::GameObject>> patches;  // the children, in child order
    engine::Ref<engine::Image> pBar;                       // the level's progress bar
    engine::Ref<engine::Image> sBar;                       // the seeding levels' progress bar
    bool flag = false;                                     // the level has been declared won

    // The sown look and both bars, each on a panel of its own.
    std::vector<engine::FieldProblem> Missing() const override;
    // Publishes itself and counts the patches.
    void Start() override;
    // The completion test; calls the level's success once.
    void Update() override;

    // The panel a bar sits on (Missing makes sure there is one).
    static engine::GameObject& PanelOf(const engine::Image& bar);
    // The bar the player watches on this level: sBar on seeding levels, else pBar.
    engine::Image& BarOfThisLevel() const;
    // The patch still to be worked that lies nearest to a point (on the ground plane) and at
    // least `beyond` metres from it; the nearest of all when every one left is closer. Null once
    // every patch is done.
    engine::GameObject* NearestLeft(glm::vec3 from, float beyond = 0) const;
    // Whether a patch still waits for its implement (a worked one has switched its trigger off).
    static bool Unworked(const engine::GameObject& patch);
    // The share of the field done, 0..1; a field declared won reads as whole.
    float DoneShare() const;

    // The completion rule in single precision: done >= total / 100 * 90, in that order.
    static bool Complete(float done, float total);
};
