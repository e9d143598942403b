#pragma once
#include "engine/Core/Object.h"
#include "engine/Core/Runtime.h"

namespace VantorTools::Core::Extensions {

class ObjectX {
public:
    // Destroys `obj` at the end of the frame and returns none, so that `x = SafeDestroy(x)` clears the
    // caller's handle. `forceImmediate` has no effect while the game runs.
    template <typename T>
    static T* SafeDestroy(T* obj, bool forceImmediate = false) {
        static_cast<void>(forceImmediate);
        if (obj) Engine::Destroy(*obj);
        return nullptr;
    }
};

}  // namespace VantorTools::Core::Extensions
