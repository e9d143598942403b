#pragma once
// A weighted mix of its child cameras: the n-th weight goes with the n-th child in hierarchy order (a child
// without a weight, or with a negative one, counts for nothing). With all weights at zero it shows the first
// child.
#include <vector>

#include "engine/Cameras/VirtualCameraGroup.h"

namespace Engine {

class MixingCamera final : public VirtualCameraGroup {
    ENGINE_REFLECTABLE();

public:
    const std::vector<float>& Weights() const { return m_weights; }
    void SetWeights(std::vector<float> weights) { m_weights = std::move(weights); }
    void SetWeight(int child, float weight);

protected:
    void UpdateState(float deltaTime) override;
    bool IsShowingChild(const VirtualCameraBase& child) const override;

private:
    std::vector<float> m_weights;
    std::vector<VirtualCameraBase*> m_children;
};

}  // namespace Engine
