#pragma once
// The GLSL of the scene renderer. Fragment shaders that fog take the fog function through WithFog.
#include <string>

namespace Engine::SceneShaders {

extern const char* const FogSource;
extern const char* const MeshVertexSource;
extern const char* const MeshFragmentSource;
extern const char* const SkyVertexSource;
extern const char* const SkyFragmentSource;
extern const char* const QuadVertexSource;
extern const char* const ShadowFragmentSource;
extern const char* const ParticleFragmentSource;

// `body` after the version line and the fog function.
std::string WithFog(const char* body);

}  // namespace Engine::SceneShaders
