#pragma once
// A 2-vector or 3-vector edited as two or three number fields.
#include <vector>

#include "VantorTools/Talvex/Agent.h"
#include "VantorTools/Talvex/InputFieldAgent.h"

namespace VantorTools::Talvex {

class VectorAgent final : public Agent {
    ENGINE_REFLECTABLE();

public:
    std::vector<Engine::Ref<InputFieldAgent>> inputs;  // three
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    int count = 2;

    void Clear();
    void Load() override;
    void Compile();
};

}  // namespace VantorTools::Talvex
