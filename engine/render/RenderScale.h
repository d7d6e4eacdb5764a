#pragma once
#include <array>
#include <cstddef>

namespace engine {

// The fraction of the output's width and height that the 3D pass is drawn at (the UI is always
// drawn at full size). Fixed, or automatic: then it is lowered while frames run over their
// budget and raised again when there is room, between set bounds, as phone games do. Pure
// arithmetic on the frame times it is given, so it can be tested and reused anywhere.
class RenderScale {
public:
    static constexpr float kStep = 0.05f;        // scales move in steps, so targets are not remade every frame
    static constexpr size_t kWindow = 30;        // frames judged together
    static constexpr float kRaiseBelow = 0.65f;  // of the budget: room to raise the scale

    // A fixed scale (clamped to 0.25..1).
    void SetFixed(float scale);
    // Automatic between the bounds (clamped to 0.25..1), starting at the upper one.
    void SetAutomatic(float lowest, float highest, double budgetSeconds);
    bool Automatic() const { return automatic_; }
    float Value() const { return scale_; }
    double Budget() const { return budget_; }

    // One frame's work took this long (automatic mode adjusts after a full window of frames).
    void NoteFrame(double seconds);

private:
    std::array<double, kWindow> times_{};
    size_t count_ = 0;
    float scale_ = 1;
    float lowest_ = 1, highest_ = 1;
    double budget_ = 1.0 / 120;
    bool automatic_ = false;
};

}  // namespace engine
