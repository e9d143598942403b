#pragma once
// The GLSL of the scene renderer, without the version line, and the vertex layouts its buffers share with
// the shaders. Fragment shaders that fog take the fog function through WithFog.
#include <string>

#include "engine/Render/VertexLayout.h"

namespace Engine::SceneShaders {

inline constexpr VertexAttribute MeshVertexInputs[] = {{"aPosition", 3}, {"aNormal", 3}};
// The model matrix's columns, the colour, and the parameters (x: how much the colour is its own light).
inline constexpr VertexAttribute MeshInstanceInputs[] = {{"aModel0", 4}, {"aModel1", 4}, {"aModel2", 4},
                                                         {"aModel3", 4}, {"aColor", 4},  {"aParams", 4}};
inline constexpr VertexAttribute SkyInputs[] = {{"aPosition", 2}, {"aDirection", 3}};
inline constexpr VertexAttribute QuadInputs[] = {{"aPosition", 3}, {"aCorner", 2}, {"aColor", 4}};

extern const char* const FogSource;
extern const char* const MeshVertexSource;
extern const char* const MeshFragmentSource;
extern const char* const SkyVertexSource;
extern const char* const SkyFragmentSource;
extern const char* const QuadVertexSource;
extern const char* const ShadowFragmentSource;
extern const char* const ParticleFragmentSource;
// The interpolated vertex colour, for the debug lines and the text overlay.
extern const char* const PlainColorFragmentSource;

// `body` after the fog function.
std::string WithFog(const char* body);
// `body` after the fog function and the inputs the quad vertex shader hands on.
std::string QuadFragment(const char* body);

}  // namespace Engine::SceneShaders
