#pragma once
// What one frame draws, gathered from the live objects on the CPU: mesh instances by mesh (posed by their
// animators), the blob shadows placed on what lies below them, the particle systems and the light.
#include <array>
#include <vector>

#include "engine/Graphics/AnimatorPose.h"
#include "engine/Graphics/BlobShadow.h"
#include "engine/Graphics/PrimitiveMesh.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"

namespace Engine {

class Runtime;
class SceneObject;
class Light;
class ParticleSystem;

struct MeshInstance {
    Matrix4x4 model{1.0f};
    Color color = Color::White();
    float emission = 0.0f;
    Vector3 boundsMin{0.0f};  // world space, unposed
    Vector3 boundsMax{0.0f};
};

class RenderQueue {
public:
    using MeshLists = std::array<std::vector<MeshInstance>, PrimitiveMesh::PrimitiveCount>;

    // Replaces the contents with what the runtime's loaded scenes show now; advances the poses by deltaTime.
    void Gather(const Runtime& runtime, AnimatorPose& poses, float deltaTime);
    void Clear();

    const std::vector<MeshInstance>& Meshes(PrimitiveType type) const {
        return m_meshes[static_cast<std::size_t>(type)];
    }
    const MeshLists& AllMeshes() const { return m_meshes; }
    int MeshCount() const;
    const std::vector<BlobShadowPlacement>& Shadows() const { return m_shadows; }
    const std::vector<const ParticleSystem*>& ParticleSystems() const { return m_particleSystems; }
    const Light* MainLight() const { return m_light; }

private:
    struct Caster {
        const BlobShadow* shadow = nullptr;
        Vector3 position{0.0f};
        float lowest = 0.0f;
        bool hasMesh = false;
    };
    void Visit(const SceneObject& object, const Matrix4x4& poseCorrection, int caster, AnimatorPose& poses,
               float deltaTime);

    MeshLists m_meshes;
    std::vector<BlobShadowPlacement> m_shadows;
    std::vector<const ParticleSystem*> m_particleSystems;
    const Light* m_light = nullptr;
    // Scratch kept between frames.
    std::vector<Caster> m_casters;
    std::vector<ShadowReceiver> m_receivers;
    std::vector<int> m_receiverCaster;  // the caster a receiver belongs to, -1 for none
    std::vector<ShadowReceiver> m_candidates;
};

}  // namespace Engine
