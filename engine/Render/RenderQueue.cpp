/*
 * Walks the object trees of the loaded scenes and sorts what is active into lists for drawing.
 * Visit goes down from each root, handing its pose correction and shadow caster on to the
 * children, while the lists fill up in the members. Gather places the shadows only after the walk,
 * because a receiver may be visited later than the caster above it. The lists hold plain pointers
 * to live components, so they must not be used once those are destroyed.
 */
#include "engine/Render/RenderQueue.h"

#include <algorithm>

#include "engine/Animation/Animator.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/Transform.h"
#include "engine/Graphics/Light.h"
#include "engine/Graphics/MeshRenderer.h"
#include "engine/Graphics/ParticleSystem.h"

namespace Engine {

void RenderQueue::Clear() {
    // Clearing keeps the vectors' storage, so a steady scene needs few allocations from frame to
    // frame.
    for (auto& list : m_meshes) list.clear();
    m_shadows.clear();
    m_particleSystems.clear();
    m_light = nullptr;
    m_casters.clear();
    m_receivers.clear();
    m_receiverCaster.clear();
}

int RenderQueue::MeshCount() const {
    int count = 0;
    for (const auto& list : m_meshes) count += static_cast<int>(list.size());
    return count;
}

void RenderQueue::Gather(const Runtime& runtime, AnimatorPose& poses, float deltaTime) {
    Clear();
    const Matrix4x4 identity(1.0f);
    for (const auto& scene : runtime.Scenes()) {
        for (const SceneObject* root : scene->roots) Visit(*root, identity, -1, poses, deltaTime);
    }
    poses.ForgetUnused();

    for (std::size_t i = 0; i < m_casters.size(); ++i) {
        const Caster& caster = m_casters[i];
        // A character's own meshes are not ground for its shadow.
        m_candidates.clear();
        for (std::size_t r = 0; r < m_receivers.size(); ++r) {
            if (m_receiverCaster[r] != static_cast<int>(i)) m_candidates.push_back(m_receivers[r]);
        }
        // The shadow starts from the lowest mesh point when there is one: an object at height 1
        // whose meshes reach down to 0.2 is placed from 0.2.
        const Vector3 base(caster.position.x, caster.hasMesh ? caster.lowest : caster.position.y, caster.position.z);
        if (auto placement = caster.shadow->Place(base, m_candidates)) m_shadows.push_back(*placement);
    }
}

void RenderQueue::Visit(const SceneObject& object, const Matrix4x4& poseCorrection, int caster, AnimatorPose& poses,
                        float deltaTime) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    Matrix4x4 correction = poseCorrection;
    bool posed = poseCorrection != Matrix4x4(1.0f);
    // Animators and shadows first: they apply to every mesh of the object, whatever the component order.
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* animator = dynamic_cast<const Animator*>(component.get())) {
            const Matrix4x4& world = animator->GetTransform().LocalToWorldMatrix();
            const Matrix4x4 pose = poses.Advance(*animator, deltaTime);
            if (pose != Matrix4x4(1.0f)) {
                // The pose is given in the animator's local space. Going out of world space,
                // posing and coming back makes a matrix that can be put in front of any
                // descendant's world matrix. An outer animator's correction stays on the left and
                // so applies last.
                correction = correction * world * pose * glm::inverse(world);
                posed = true;
            }
        } else if (const auto* shadow = dynamic_cast<const BlobShadow*>(component.get())) {
            // The outermost caster owns the meshes below it.
            if (caster < 0) {
                m_casters.push_back({shadow, shadow->GetTransform().Position(), 0.0f, false});
                caster = static_cast<int>(m_casters.size()) - 1;
            }
        }
    }
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        const Component* c = component.get();
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(c)) {
            MeshInstance instance;
            const Matrix4x4& world = renderer->GetTransform().LocalToWorldMatrix();
            instance.model = posed ? correction * world : world;
            instance.color = renderer->GetColor();
            instance.emission = renderer->Emission();
            renderer->GetWorldBounds(instance.boundsMin, instance.boundsMax);
            m_receivers.push_back({instance.boundsMin, instance.boundsMax});
            // Pushed together with the receiver, since Gather matches the two lists by index.
            m_receiverCaster.push_back(caster);
            if (caster >= 0) {
                Caster& owner = m_casters[static_cast<std::size_t>(caster)];
                // The first mesh sets the value outright; a minimum with the initial 0 would be
                // wrong for an object that floats above zero.
                owner.lowest = owner.hasMesh ? std::min(owner.lowest, instance.boundsMin.y) : instance.boundsMin.y;
                owner.hasMesh = true;
            }
            m_meshes[static_cast<std::size_t>(renderer->Mesh())].push_back(instance);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
            if (particles->IsAlive()) m_particleSystems.push_back(particles);
        } else if (const auto* light = dynamic_cast<const Light*>(c)) {
            // The first active light in visiting order wins and later ones are ignored.
            if (!m_light) m_light = light;
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        Visit(child->Owner(), correction, caster, poses, deltaTime);
    }
}

}  // namespace Engine
