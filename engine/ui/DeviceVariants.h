#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

// Shows, of its object's children, the one drawn for the device the player used last: the
// child named "Keyboard", "Pad" or "Touch" (see ChildName); the other two hide. Children with
// any other name are common to every device and left alone. It follows a change of device
// while shown, and brings itself up to date whenever it is shown again.
class DeviceVariants : public Behaviour {
    TW_COMPONENT(DeviceVariants)
public:
    static std::string_view ChildName(InputDevice device);

    void OnEnable() override;
    void LateUpdate() override;
    // Shows the variant for the device now (tests, and builders that want it right at once).
    void Refresh();

private:
    InputDevice shown_ = InputDevice::Keyboard;
    bool primed_ = false;
};

}  // namespace engine
