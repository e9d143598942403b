#pragma once
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"

namespace Engine {

// A loaded scene: a named, ordered list of root objects. Scenes are made by the runtime.
struct SceneInfo {
    SceneId id;
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool isLoaded = true;
    std::vector<SceneObject*> roots;
};

}  // namespace Engine
