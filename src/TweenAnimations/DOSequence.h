#pragma once
// Chains tween animations, pauses and callbacks into one sequence, built and played on demand.
#include <vector>

#include "TweenAnimations/SequencePart.h"
#include "engine/Core/Component.h"
#include "engine/Reflection/Reflectable.h"
#include "engine/Tween/Sequence.h"

namespace TweenAnimations {

class DOSequence : public Engine::Component {
public:
    // Kills the previous sequence and builds a new one, which plays from the next frame. Every animated
    // part takes its start value at once.
    Engine::Sequence Play();
    // Start values from the last part to the first, so the first part wins on a shared property.
    void SetToStartValue();
    // End values from the first part to the last, so the last part wins.
    void SetToEndValue();

    const Engine::Sequence& Current() const { return sequence; }

    std::vector<SequencePart> sequenceParts;
    float preview = 0.0f;

private:
    ENGINE_REFLECTABLE();

    void PlayForward() { Play(); }
    void RaiseCallback(std::size_t index) const;

    Engine::Sequence sequence;
    bool previewing = false;
    float startTime = 0.0f;
    float previousPreview = 0.0f;
};

}  // namespace TweenAnimations
