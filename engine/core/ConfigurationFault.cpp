/*
 * Builds the one-line message of a fault from the object's path, class, field and problem, and
 * hands it to EngineError.
 */
#include "engine/core/ConfigurationFault.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

ConfigurationFault::ConfigurationFault(const Component& component, std::string_view field, std::string_view problem)
    : EngineError(Describe(component, field, problem)) {}

std::string ConfigurationFault::Describe(const Component& component, std::string_view field, std::string_view problem) {
    std::string out = "configuration fault: '";
    // gameObject() would throw for an unattached component, so its path reads "?" instead.
    out += component.IsAttached() ? component.gameObject().Path() : std::string("?");
    out += "' ";
    out += component.ClassName();
    out += '.';
    out += field;
    out += ' ';
    out += problem;
    return out;
}

}  // namespace engine
