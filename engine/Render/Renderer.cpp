/*
 * Turns the runtime's scene into GL draws. Render has the queue gather the scene once, then runs
 * the same passes for each enabled camera: meshes, sky, shadows, particles, world UI and debug
 * lines, with the screen UI last over them all. The mesh, sky, shadow and particle passes share
 * m_scratch, which each clears, fills and uploads before the next one uses it. Nothing is drawn
 * until Initialize has succeeded.
 */
#include "engine/Render/Renderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Cameras/Camera.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Graphics/Light.h"
#include "engine/Graphics/ParticleSystem.h"
#include "engine/Graphics/RenderSettings.h"
#include "engine/Render/SceneShaders.h"

namespace Engine {

namespace {

// 16 floats of model matrix, 4 of colour and 4 of parameters, of which the mesh shader reads only
// the first, the emission. DrawMeshes writes them in this order.
constexpr int InstanceFloats = 24;
const Vector3 ShadowTint{0.16f, 0.13f, 0.22f};

// Nine floats a vertex: position, corner and colour. The corner runs from -1 to 1 across the quad,
// so its length in the fragment shaders is 0 at the centre and 1 on the inscribed circle.
void PushQuadVertex(std::vector<float>& out, const Vector3& p, float u, float v, const Color& c) {
    out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Two triangles of a quad around `centre` spanned by `a` and `b` (half extents).
void PushQuad(std::vector<float>& out, const Vector3& centre, const Vector3& a, const Vector3& b, const Color& c) {
    const Vector3 p00 = centre - a - b, p10 = centre + a - b, p11 = centre + a + b, p01 = centre - a + b;
    PushQuadVertex(out, p00, -1, -1, c);
    PushQuadVertex(out, p10, 1, -1, c);
    PushQuadVertex(out, p11, 1, 1, c);
    PushQuadVertex(out, p00, -1, -1, c);
    PushQuadVertex(out, p11, 1, 1, c);
    PushQuadVertex(out, p01, -1, 1, c);
}

// Six planes taken from a view-projection matrix, with normals pointing inwards. A point is inside
// when -w <= x <= w in clip space, and likewise for y and z; the left bound, x + w >= 0, is row3 +
// row0. The planes are not normalised, as only the sign of the distance counts.
struct Frustum {
    std::array<Vector4, 6> planes;
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    }
    // Tests for each plane only the corner farthest along its normal: if that is outside, the
    // whole box is. For the plane x + 5 >= 0, a box from x = -8 to -6 gives -6 + 5 = -1 and is
    // dropped; one from -8 to -4 gives 1 and is kept. A box near a frustum edge may pass though
    // out of view, which costs a draw but loses nothing.
    bool Sees(const Vector3& min, const Vector3& max) const {
        for (const Vector4& p : planes) {
            const Vector3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
        }
        return true;
    }
};

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() { Release(); }

bool Renderer::Initialize() {
    if (m_initialized) return true;
    using namespace SceneShaders;
    const bool built =
        m_meshProgram.Build("meshes", {MeshVertexInputs, MeshInstanceInputs}, MeshVertexSource,
                            WithFog(MeshFragmentSource)) &&
        m_skyProgram.Build("sky", {SkyInputs}, SkyVertexSource, SkyFragmentSource) &&
        m_shadowProgram.Build("shadows", {QuadInputs}, QuadVertexSource, QuadFragment(ShadowFragmentSource)) &&
        m_particleProgram.Build("particles", {QuadInputs}, QuadVertexSource, QuadFragment(ParticleFragmentSource)) &&
        m_ui.Initialize() && m_debugLines.Initialize();
    // Building stops at the first failure; Release then frees what was made before it, and
    // m_initialized stays false so that Render and WarmUp draw nothing.
    if (!built) {
        Release();
        return false;
    }

    static_assert(sizeof(MeshVertex) == 6 * sizeof(float), "a mesh vertex is its position and its normal");
    for (int i = 0; i < PrimitiveMesh::PrimitiveCount; ++i) {
        const std::vector<MeshVertex>& vertices = PrimitiveMesh::Get(static_cast<PrimitiveType>(i)).vertices;
        GlVertexArray& mesh = m_meshes[static_cast<std::size_t>(i)];
        // The order of the AddBuffer calls gives the index Upload takes: 0 is the geometry, sent
        // once here, and 1 the per-instance data that DrawMeshes refills.
        mesh.AddBuffer(MeshVertexInputs);
        mesh.AddBuffer(MeshInstanceInputs, true);
        mesh.Upload(0, {reinterpret_cast<const float*>(vertices.data()), vertices.size() * 6}, GL_STATIC_DRAW);
    }
    m_sky.AddBuffer(SkyInputs);
    m_shadows.AddBuffer(QuadInputs);
    m_particles.AddBuffer(QuadInputs);
    m_initialized = true;
    return true;
}

void Renderer::Release() {
    for (GlVertexArray& mesh : m_meshes) mesh.Release();
    m_sky.Release();
    m_shadows.Release();
    m_particles.Release();
    m_meshProgram.Release();
    m_skyProgram.Release();
    m_shadowProgram.Release();
    m_particleProgram.Release();
    m_ui.Release();
    m_debugLines.Release();
    m_initialized = false;
}

void Renderer::Render(const Runtime& runtime, int width, int height, float deltaTime, const UIDrawList* ui) {
    m_stats = {};
    if (!m_initialized || width <= 0 || height <= 0) return;
    // Once a frame and not once a camera: gathering also advances the poses by deltaTime, so a
    // second call would make the models move too fast.
    m_queue.Gather(runtime, m_poses, deltaTime);
    if (ui) m_ui.UploadTextures(*ui);
    const DebugDraw* debug = runtime.FindService<DebugDraw>();
    m_debugSegments.clear();
    if (debug && debug->Enabled()) m_debugSegments = debug->Segments();
    m_stats.debugSegments = static_cast<int>(m_debugSegments.size());

    std::vector<const Camera*>& cameras = m_cameras;
    cameras.clear();
    for (const Camera* camera : Camera::AllCameras()) {
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });

    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);  // clearing depth needs it, whatever the last pass left
    // A DepthOnly camera keeps the colours already in the picture, and under the first camera
    // those would be left from an earlier frame, so they are cleared here. Other first cameras
    // cover the picture with their sky or colour.
    if (cameras.empty() || cameras.front()->ClearFlags() == CameraClearFlags::DepthOnly) {
        glClearColor(0.12f, 0.12f, 0.14f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    m_ui.ResetDrawCalls();
    for (const Camera* camera : cameras) RenderCamera(*camera, width, height, ui);
    if (ui) m_ui.DrawScreenLayers(*ui, width, height);
    m_stats.cameras = static_cast<int>(cameras.size());
    m_stats.drawCalls += m_ui.DrawCalls();
    glBindVertexArray(0);
    glUseProgram(0);
}

// Runs the passes of RenderCamera on a made-up scene instead of the queue's meshes, shadows and
// particles. A pass whose program or state changes there has to change here too, or its first use
// falls in a real frame again.
void Renderer::WarmUp(int width, int height) {
    m_stats = {};
    if (!m_initialized || width <= 0 || height <= 0) return;
    // Looking down -z from the origin at one of each thing, five units away.
    const Matrix4x4 view(1.0f);
    const Matrix4x4 projection =
        glm::perspective(glm::radians(60.0f), static_cast<float>(width) / static_cast<float>(height), 0.3f, 100.0f);
    const Vector3 ahead(0.0f, 0.0f, -5.0f);
    RenderQueue::MeshLists meshes;
    MeshInstance cube;
    cube.model = glm::translate(Matrix4x4(1.0f), ahead);
    // The bounds must be filled in, since DrawMeshes culls by them: this box, from z = -5.5 to
    // -4.5, lies between the near plane at 0.3 and the far one at 100.
    cube.boundsMin = ahead - Vector3(0.5f);
    cube.boundsMax = ahead + Vector3(0.5f);
    meshes[static_cast<std::size_t>(PrimitiveType::Box)].push_back(cube);
    const BlobShadowPlacement shadow{ahead - Vector3(0.0f, 0.5f, 0.0f), 0.6f, 0.5f};
    const DebugDraw::Segment segment{ahead - Vector3(1.0f, 0.0f, 0.0f), ahead + Vector3(1.0f, 0.0f, 0.0f),
                                     Color::White()};

    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawMeshes(meshes, view, projection, projection * view);
    DrawSky(view, projection);
    DrawShadows({&shadow, 1}, view, projection);
    m_scratch.clear();
    PushQuad(m_scratch, ahead, {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, Color::White());
    DrawQuads(m_particles, m_particleProgram, GlState::DepthTest::Less, view, projection);
    ++m_stats.particles;
    m_ui.ResetDrawCalls();
    m_ui.WarmUp(view, projection, width, height);
    m_stats.drawCalls += m_ui.DrawCalls();
    if (m_debugLines.Draw({&segment, 1}, projection * view, width, height)) {
        ++m_stats.drawCalls;
        m_stats.debugSegments = 1;
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL may only queue the calls above; waiting makes their cost fall here.
    glFinish();
}

void Renderer::AdvancePoses(const Runtime& runtime, float deltaTime) {
    if (m_initialized) m_queue.Gather(runtime, m_poses, deltaTime);
}

void Renderer::RenderCamera(const Camera& camera, int width, int height, const UIDrawList* ui) {
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    // The camera's aspect follows the Screen; the picture may be another size (a window being resized).
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    Matrix4x4 projection = camera.ProjectionMatrix();
    // Rescales only the horizontal axis, so the vertical field of view stays. With
    // projection[1][1] = 1.732 (60 degrees), a picture of 1920x1080 gives 1.732 / 1.778 = 0.974,
    // and a square one 1.732. Done before viewProjection is formed, so that culling and debug
    // lines agree with the picture.
    projection[0][0] = projection[1][1] / aspect;
    const Matrix4x4 viewProjection = projection * view;

    glDepthMask(GL_TRUE);
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.BackgroundColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    }
    DrawMeshes(m_queue.AllMeshes(), view, projection, viewProjection);
    // After the opaque meshes, so that the software renderer shades only the sky that shows.
    if (camera.ClearFlags() == CameraClearFlags::Sky) DrawSky(view, projection);
    // Blended passes follow the opaque ones, whose colour they mix with and whose depth hides
    // them.
    DrawShadows(m_queue.Shadows(), view, projection);
    DrawParticles(view, projection, glm::inverse(view));
    if (ui) m_ui.DrawWorldLayers(*ui, view, projection);
    if (m_debugLines.Draw(m_debugSegments, viewProjection, width, height)) ++m_stats.drawCalls;
}

void Renderer::DrawSky(const Matrix4x4& view, const Matrix4x4& projection) {
    const Matrix4x4 inverse = glm::inverse(projection * view);
    const Vector3 eye = Vector3(glm::inverse(view)[3]);
    m_scratch.clear();
    // One triangle that reaches past the picture covers all of it. Each corner is taken back to
    // the far plane and made a direction from the eye, left unnormalised so that linear
    // interpolation stays exact: halfway between (-1, -1) and (3, -1) lies (1, -1), the picture's
    // lower right corner, and its direction is the mean of the two.
    for (const Vector2 corner : {Vector2(-1.0f, -1.0f), Vector2(3.0f, -1.0f), Vector2(-1.0f, 3.0f)}) {
        Vector4 far = inverse * Vector4(corner, 1.0f, 1.0f);
        const Vector3 direction = Vector3(far) / far.w - eye;
        m_scratch.insert(m_scratch.end(), {corner.x, corner.y, direction.x, direction.y, direction.z});
    }
    m_sky.Upload(0, m_scratch);
    // The sky's depth equals the cleared value of 1, so a strict less-than test would reject it.
    GlState::DrawOver(GlState::DepthTest::LessOrEqual, false);  // on the far plane, behind everything drawn
    m_skyProgram.Use();
    const RenderEnvironment& e = RenderSettings::Current();
    m_skyProgram.Set("uTop", Vector3(e.skyTopColor.r, e.skyTopColor.g, e.skyTopColor.b));
    m_skyProgram.Set("uHorizon", Vector3(e.skyHorizonColor.r, e.skyHorizonColor.g, e.skyHorizonColor.b));
    m_skyProgram.Set("uBottom", Vector3(e.skyBottomColor.r, e.skyBottomColor.g, e.skyBottomColor.b));
    m_skyProgram.Set("uExponents", Vector2(RenderSettings::SkyUpperExponent, RenderSettings::SkyLowerExponent));
    m_sky.Draw();
    ++m_stats.drawCalls;
}

void Renderer::SetFog(GlProgram& program) {
    const RenderEnvironment& e = RenderSettings::Current();
    // The enum's number goes straight to the shader, which takes 1 as linear, 2 as exponential and
    // other non-zero values as squared exponential; 0 is kept for no fog.
    program.Set("uFogMode", e.fog ? static_cast<int>(e.fogMode) : 0);
    program.Set("uFogParams", Vector3(e.fogDensity, e.fogStartDistance, e.fogEndDistance));
    program.Set("uFogColor", Vector3(e.fogColor.r, e.fogColor.g, e.fogColor.b));
}

void Renderer::SetLighting(GlProgram& program) {
    const RenderEnvironment& e = RenderSettings::Current();
    auto rgb = [&](const Color& c) { return Vector3(c.r, c.g, c.b) * e.ambientIntensity; };
    // All three start as the ambient sky colour, which stays in a mode other than the two below:
    // ambient light that is the same from each side.
    Vector3 up = rgb(e.ambientSkyColor), side = up, down = up;
    if (e.ambientMode == AmbientMode::Trilight) {
        side = rgb(e.ambientEquatorColor);
        down = rgb(e.ambientGroundColor);
    } else if (e.ambientMode == AmbientMode::Sky) {
        up = rgb(e.skyTopColor);
        side = rgb(e.skyHorizonColor);
        down = rgb(e.skyBottomColor);
    }
    program.Set("uAmbientUp", up);
    program.Set("uAmbientSide", side);
    program.Set("uAmbientDown", down);
    const Light* light = m_queue.MainLight();
    if (light) {
        const Color& c = light->GetColor();
        program.Set("uToLight", -light->Direction());
        program.Set("uLightColor", Vector3(c.r, c.g, c.b) * light->Intensity());
    } else {
        program.Set("uToLight", Vectors::Up);
        program.Set("uLightColor", Vectors::Zero);
    }
}

void Renderer::DrawMeshes(const RenderQueue::MeshLists& meshes, const Matrix4x4& view, const Matrix4x4& projection,
                          const Matrix4x4& viewProjection) {
    // The state is set in full because the blended passes of the camera before leave other
    // settings behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound counter-clockwise seen from outside in the left-handed world; the flip into GL's
    // right-handed camera space mirrors that.
    glFrontFace(GL_CW);
    m_meshProgram.Use();
    m_meshProgram.Set("uView", view);
    m_meshProgram.Set("uProjection", projection);
    SetLighting(m_meshProgram);
    SetFog(m_meshProgram);

    const Frustum frustum(viewProjection);
    for (int i = 0; i < PrimitiveMesh::PrimitiveCount; ++i) {
        const std::vector<MeshInstance>& instances = meshes[static_cast<std::size_t>(i)];
        m_scratch.clear();
        for (const MeshInstance& instance : instances) {
            if (!frustum.Sees(instance.boundsMin, instance.boundsMax)) continue;
            const float* m = &instance.model[0][0];
            m_scratch.insert(m_scratch.end(), m, m + 16);
            m_scratch.insert(m_scratch.end(), {instance.color.r, instance.color.g, instance.color.b, 1.0f,
                                               instance.emission, 0.0f, 0.0f, 0.0f});
        }
        // Counts what passed the culling: 72 floats are 3 instances.
        const GLsizei count = static_cast<GLsizei>(m_scratch.size() / InstanceFloats);
        if (count == 0) continue;
        GlVertexArray& mesh = m_meshes[static_cast<std::size_t>(i)];
        mesh.Upload(1, m_scratch);
        mesh.DrawInstanced();
        m_stats.meshesDrawn += count;
        ++m_stats.drawCalls;
    }
}

void Renderer::DrawShadows(std::span<const BlobShadowPlacement> shadows, const Matrix4x4& view,
                           const Matrix4x4& projection) {
    if (shadows.empty()) return;
    m_scratch.clear();
    for (const BlobShadowPlacement& s : shadows) {
        // The quad lies flat in the xz plane, raised by 0.01 to clear the ground. The polygon
        // offset below pulls it further towards the viewer in depth units, which still helps far
        // away, where 0.01 can be lost in the depth buffer's precision.
        PushQuad(m_scratch, s.centre + Vector3(0.0f, 0.01f, 0.0f), {s.radius, 0.0f, 0.0f}, {0.0f, 0.0f, s.radius},
                 Color(ShadowTint.x, ShadowTint.y, ShadowTint.z, s.opacity));
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    DrawQuads(m_shadows, m_shadowProgram, GlState::DepthTest::LessOrEqual, view, projection);
    glDisable(GL_POLYGON_OFFSET_FILL);
    m_stats.shadows += static_cast<int>(shadows.size());
}

void Renderer::DrawParticles(const Matrix4x4& view, const Matrix4x4& projection, const Matrix4x4& cameraToWorld) {
    const auto& systems = m_queue.ParticleSystems();
    if (systems.empty()) return;
    // The first two columns of the camera's world matrix are its right and up axes, so the quads
    // stand parallel to the picture.
    const Vector3 right = Normalized(Vector3(cameraToWorld[0]));
    const Vector3 up = Normalized(Vector3(cameraToWorld[1]));
    m_scratch.clear();
    int count = 0;
    for (const ParticleSystem* system : systems) {
        for (const Particle& p : system->Particles()) {
            const float size = system->SizeOf(p) * 0.5f;
            if (size <= 0.0f) continue;
            PushQuad(m_scratch, p.position, right * size, up * size, system->ColorOf(p));
            ++count;
        }
    }
    if (count == 0) return;
    DrawQuads(m_particles, m_particleProgram, GlState::DepthTest::Less, view, projection);
    m_stats.particles += count;
}

// Expects m_scratch to hold nine floats a vertex, as PushQuad writes them. Depth writing is
// switched on at the end, since with it off a later depth clear would do nothing.
void Renderer::DrawQuads(GlVertexArray& quads, GlProgram& program, GlState::DepthTest test, const Matrix4x4& view,
                         const Matrix4x4& projection) {
    quads.Upload(0, m_scratch);
    GlState::DrawOver(test, true);
    program.Use();
    program.Set("uView", view);
    program.Set("uProjection", projection);
    SetFog(program);
    quads.Draw();
    glDepthMask(GL_TRUE);
    ++m_stats.drawCalls;
}

}  // namespace Engine
