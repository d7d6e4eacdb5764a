#pragma once
#include <string>
#include <string_view>

#include "engine/core/Errors.h"

namespace engine {

class Component;

// A component's configuration that the scene left unset or too short. Every such fault, found
// when the scene is built or when a step reaches it, reads the same way:
//   configuration fault: 'GamePlay/UI' UIScript.btn_pause is not set
class ConfigurationFault : public EngineError {
public:
    ConfigurationFault(const Component& component, std::string_view field, std::string_view problem);

    // The message for a component's field, as the exception words it.
    static std::string Describe(const Component& component, std::string_view field, std::string_view problem);
};

}  // namespace engine
