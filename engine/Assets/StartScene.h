#pragma once
// The first scene of the build list started the way a launch starts it: the before-load start-up phase, the
// scene created, made active and loaded, then the after-load phase. The player, the benchmarks and the tests
// that play the shipped game all go through here, so none of them skips a phase.
#include "engine/Assets/SceneFile.h"
#include "engine/Core/Runtime.h"

namespace Engine {

class StartScene {
public:
    // The build list must be loaded. When the file cannot be read at all, `roots` is empty and `errors` says
    // why; the after-load phase does not run then.
    static SceneLoadResult Load(Runtime& runtime);
};

}  // namespace Engine
