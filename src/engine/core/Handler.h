#pragma once
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

/// Calls one handler of a component. A failure inside it ends that handler only; the reason goes to
/// the log with the object and handler names, and the frame carries on.
template <class F>
void CallHandler(Component& component, const char* handler, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(handler) + " on '" + component.gameObject().name + "' failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(handler) + " on '" + component.gameObject().name + "' failed");
    }
}

}  // namespace engine
