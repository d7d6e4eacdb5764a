/*
 * Switches named children on and off to match the last used input device; enabling forces a full
 * pass, and after that Refresh returns early until the device differs from the one shown.
 */
#include "engine/ui/DeviceVariants.h"

#include "engine/core/GameObject.h"

namespace engine {

std::string_view DeviceVariants::ChildName(InputDevice device) {
    switch (device) {
        case InputDevice::Pad: return "Pad";
        case InputDevice::Touch: return "Touch";
        default: return "Keyboard";
    }
}

void DeviceVariants::OnEnable() {
    primed_ = false;  // the device may have changed while hidden
    Refresh();
}

void DeviceVariants::LateUpdate() { Refresh(); }

void DeviceVariants::Refresh() {
    const InputDevice device = Input::LastDevice();
    // Before the first pass shown_ is just its default, so a match with it proves nothing about
    // the children.
    if (primed_ && device == shown_) return;
    primed_ = true;
    shown_ = device;
    for (GameObject* child : gameObject().transform().Children()) {
        const std::string& name = child->name;
        for (const InputDevice d : {InputDevice::Keyboard, InputDevice::Pad, InputDevice::Touch})
            if (name == ChildName(d)) child->SetActive(d == device);
    }
}

}  // namespace engine
