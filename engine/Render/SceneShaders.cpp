/*
 * Holds the GLSL bodies of the mesh, sky, shadow, particle and plain colour shaders and the
 * helpers that put shared parts in front of them. The vertex bodies use inputs such as aPosition
 * without declaring them; Renderer hands GlProgram::Build an input list with each. A fragment body
 * that calls FogVisibility has to go through WithFog or QuadFragment first.
 */
#include "engine/Render/SceneShaders.h"

namespace Engine::SceneShaders {

// Fog as RenderSettings::FogVisibility computes it; uFogMode 0 is no fog.
const char* const FogSource = R"(
uniform int uFogMode;
uniform vec3 uFogParams;  // density, start, end
uniform vec3 uFogColor;
float FogVisibility(float d) {
    if (uFogMode == 0) return 1.0;
    float v = 1.0;
    if (uFogMode == 1) {
        float span = uFogParams.z - uFogParams.y;
        v = span > 0.0 ? (uFogParams.z - d) / span : (d < uFogParams.z ? 1.0 : 0.0);
    } else if (uFogMode == 2) {
        v = exp(-uFogParams.x * d);
    } else {
        float x = uFogParams.x * d;
        v = exp(-x * x);
    }
    return clamp(v, 0.0, 1.0);
}
)";

// Faces are flat, so the light on a face is the same all over it: it is worked out per vertex, and only the
// fog, which changes across a face, per pixel.
const char* const MeshVertexSource = R"(
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientUp;
uniform vec3 uAmbientSide;
uniform vec3 uAmbientDown;
out vec3 vViewPosition;
flat out vec3 vLit;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    float up = max(n.y, 0.0);
    float down = max(-n.y, 0.0);
    vec3 ambient = uAmbientUp * up + uAmbientDown * down + uAmbientSide * (1.0 - up - down);
    vec3 lit = aColor.rgb * (ambient + uLightColor * max(dot(n, uToLight), 0.0));
    vLit = mix(lit, aColor.rgb, aParams.x);
    vec4 view = uView * (model * vec4(aPosition, 1.0));
    vViewPosition = view.xyz;
    gl_Position = uProjection * view;
}
)";

// Fog goes by distance from the eye, not by depth, so it does not shift on a wall as the camera
// turns.
const char* const MeshFragmentSource = R"(
in vec3 vViewPosition;
flat in vec3 vLit;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uFogColor, vLit, FogVisibility(length(vViewPosition))), 1.0);
}
)";

const char* const SkyVertexSource = R"(
out vec3 vDirection;
void main() {
    vDirection = aDirection;
    gl_Position = vec4(aPosition, 1.0, 1.0);
}
)";

// Both halves start from the horizon colour at y = 0, so they meet without a seam. With an
// exponent of 0.5, y = 0.25 gives 0.5, halfway to the top colour. The sign is turned below the
// horizon because pow is undefined for a negative base.
const char* const SkyFragmentSource = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec2 uExponents;
out vec4 fragColor;
void main() {
    float y = clamp(normalize(vDirection).y, -1.0, 1.0);
    vec3 color = y >= 0.0 ? mix(uHorizon, uTop, pow(y, uExponents.x)) : mix(uHorizon, uBottom, pow(-y, uExponents.y));
    fragColor = vec4(color, 1.0);
}
)";

// Shadows and particles: world-space quads with a round soft edge.
const char* const QuadVertexSource = R"(
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vViewPosition;
void main() {
    vec4 view = uView * vec4(aPosition, 1.0);
    vViewPosition = view.xyz;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

// What the quad vertex shader hands on, before the quads' fragment shaders.
const char* const QuadVaryings = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vViewPosition;
out vec4 fragColor;
)";

// Full strength up to r = 0.2, gone at 1: r = 0.6 gives half. Fog thins the alpha instead of
// tinting the colour, so a distant shadow fades out rather than painting fog colour on the ground.
const char* const ShadowFragmentSource = R"(
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.2, 1.0, r)) * FogVisibility(length(vViewPosition));
    fragColor = vec4(vColor.rgb, a);
}
)";

// The quad's corners reach r = 1.41, so what lies outside the circle is dropped. Fog tints the
// colour here and leaves the alpha alone.
const char* const ParticleFragmentSource = R"(
void main() {
    float r = length(vCorner);
    if (r > 1.0) discard;
    float v = FogVisibility(length(vViewPosition));
    fragColor = vec4(mix(uFogColor, vColor.rgb, v), vColor.a * (1.0 - smoothstep(0.7, 1.0, r)));
}
)";

const char* const PlainColorFragmentSource = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

std::string WithFog(const char* body) { return std::string(FogSource) + body; }

// The order matters: GLSL needs FogVisibility and the inputs declared before the body that uses
// them.
std::string QuadFragment(const char* body) { return std::string(FogSource) + QuadVaryings + body; }

}  // namespace Engine::SceneShaders
