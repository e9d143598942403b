#pragma once
// The forward renderer (GL 3.3 core): for every enabled camera in depth order, the sky gradient or a clear
// colour, the mesh renderers instanced by mesh with flat low-poly shading (one directional light, ambient
// light and fog from the render settings), blob shadows and particle billboards, and the debug shapes while
// they are switched on. Needs the same current GL context from Initialize to Release.
#include <array>
#include <span>
#include <vector>

#include "engine/Graphics/AnimatorPose.h"
#include "engine/Graphics/DebugDraw.h"
#include "engine/Render/DebugLines.h"
#include "engine/Render/GlProgram.h"
#include "engine/Render/GlState.h"
#include "engine/Render/GlVertexArray.h"
#include "engine/Render/RenderQueue.h"
#include "engine/Render/UiRenderer.h"

namespace Engine {

class Camera;
class Runtime;

struct RenderStats {
    int cameras = 0;
    int meshesDrawn = 0;  // after culling, all cameras together
    int drawCalls = 0;
    int shadows = 0;
    int particles = 0;
    int debugSegments = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and uploads the meshes; false (and logged) when the context cannot.
    bool Initialize();
    void Release();
    bool IsInitialized() const { return m_initialized; }

    // Draws the runtime's scenes into the bound framebuffer of `width` x `height` pixels, and the UI's draw
    // list when there is one; `deltaTime` advances the poses of animated models. Without a camera the
    // scene is a plain dark grey.
    void Render(const Runtime& runtime, int width, int height, float deltaTime, const UIDrawList* ui = nullptr);
    // What Render does to the poses, without drawing: a frame that is not drawn still moves the models on, so
    // the next drawn frame looks as if every frame had been.
    void AdvancePoses(const Runtime& runtime, float deltaTime);
    // Draws one of everything a frame can draw, in the states a frame draws it in, into the bound framebuffer of
    // `width` x `height` pixels, clears it again and waits for the GL. A software renderer builds its code for
    // each program and state the first time they draw: done at load time, that is not the level's first frame.
    // Stats() then count what it drew.
    void WarmUp(int width, int height);
    const RenderStats& Stats() const { return m_stats; }
    const RenderQueue& Queue() const { return m_queue; }

private:
    void RenderCamera(const Camera& camera, int width, int height, const UIDrawList* ui);
    void DrawSky(const Matrix4x4& view, const Matrix4x4& projection);
    void DrawMeshes(const RenderQueue::MeshLists& meshes, const Matrix4x4& view, const Matrix4x4& projection,
                    const Matrix4x4& viewProjection);
    void DrawShadows(std::span<const BlobShadowPlacement> shadows, const Matrix4x4& view, const Matrix4x4& projection);
    void DrawParticles(const Matrix4x4& view, const Matrix4x4& projection, const Matrix4x4& cameraToWorld);
    // The quads in m_scratch, blended over the scene.
    void DrawQuads(GlVertexArray& quads, GlProgram& program, GlState::DepthTest test, const Matrix4x4& view,
                   const Matrix4x4& projection);
    void SetLighting(GlProgram& program);
    void SetFog(GlProgram& program);

    bool m_initialized = false;
    GlProgram m_meshProgram;
    GlProgram m_skyProgram;
    GlProgram m_shadowProgram;
    GlProgram m_particleProgram;
    UiRenderer m_ui;
    DebugLines m_debugLines;
    std::vector<DebugDraw::Segment> m_debugSegments;  // this frame's, for every camera
    std::array<GlVertexArray, PrimitiveMesh::PrimitiveCount> m_meshes;
    GlVertexArray m_sky;
    GlVertexArray m_shadows;
    GlVertexArray m_particles;

    AnimatorPose m_poses;
    RenderQueue m_queue;
    RenderStats m_stats;
    std::vector<float> m_scratch;
    std::vector<const Camera*> m_cameras;
};

}  // namespace Engine
