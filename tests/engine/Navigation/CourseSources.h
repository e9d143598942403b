#pragma once
#include <vector>

#include "engine/Navigation/NavMeshBuilder.h"

namespace Testing {

// `count` walkable boxes 10 x 1 x 10 in a row along +x from x = 0, tops at `top`, half width 5 in z,
// with `gap` between neighbours.
inline std::vector<Engine::NavMeshSource> CourseSources(int count, float gap = 0.0f, float top = 0.0f) {
    std::vector<Engine::NavMeshSource> sources;
    for (int i = 0; i < count; ++i) {
        const float x = 5.0f + (10.0f + gap) * static_cast<float>(i);
        sources.push_back(Engine::NavMeshSource::Box({x, top - 0.5f, 0.0f}, {5.0f, 0.5f, 5.0f}));
    }
    return sources;
}

inline Engine::NavMeshBuildSettings WithRadius(float radius) {
    Engine::NavMeshBuildSettings settings;
    settings.agentRadius = radius;
    return settings;
}

inline std::shared_ptr<Engine::NavMeshData> BuildOrNull(const std::vector<Engine::NavMeshSource>& sources,
                                                        const Engine::NavMeshBuildSettings& settings) {
    return Engine::NavMeshBuilder::Build(sources, settings).data;
}

}  // namespace Testing
