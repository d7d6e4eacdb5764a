#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

// Keeps a Text written for the device the player used last: whatever text is put into it may
// name actions as {drive} or {(drive)} (see Actions::Expand), and it shows them as the keys,
// the pad's buttons or the on-screen controls, again whenever the player changes device.
class HintText : public Behaviour {
    TW_COMPONENT(HintText)
public:
    // What was last put into the text, with its marks; the text itself shows it expanded.
    const std::string& Template() const { return template_; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    // Writes the text now (tests, and builders that want it right on the first frame).
    void Refresh();

private:
    std::string template_;
    std::string shown_;
    InputDevice device_ = InputDevice::Keyboard;
    uint64_t revision_ = 0;
    bool primed_ = false;
};

}  // namespace engine
