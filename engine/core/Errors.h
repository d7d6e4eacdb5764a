#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A fault in how the engine is used or configured (a missing object, a null field).
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown when a handle whose target is gone (or was never set) is dereferenced.
class NullReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

// The readable name of a C++ type, for error messages.
std::string TypeName(const char* mangled);

}  // namespace engine
