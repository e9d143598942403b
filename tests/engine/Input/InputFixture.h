#pragma once
// A fresh headless runtime whose input comes from a scripted source, on a default screen.
#include <sstream>
#include <string>
#include <vector>

#include "engine/Input/InputService.h"
#include "engine/Input/Screen.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "support/RuntimeFixture.h"

namespace Testing {

// "0 Began (10,20) d(0,0) t1" for each touch, separated by " | ": one frame's list in a line a failure can show.
inline std::string DescribeTouches(const std::vector<Engine::Touch>& touches) {
    std::ostringstream out;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Engine::Touch& t = touches[i];
        if (i > 0) out << " | ";
        out << t.fingerId << ' ' << Engine::TouchPhaseName(t.phase) << " (" << t.position.x << ',' << t.position.y
            << ") d(" << t.deltaPosition.x << ',' << t.deltaPosition.y << ") t" << t.tapCount;
    }
    return out.str();
}

class InputFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Attach();
    }
    // A fresh runtime for the next case of a table.
    void Restart() {
        runtime.reset();  // the old runtime goes first: it hands "current" back to its predecessor
        runtime = std::make_unique<Engine::Runtime>();
        Attach();
    }
    void Attach() {
        input = &runtime->Service<Engine::InputService>();
        touches = &input->AddSource<Engine::ScriptedTouchSource>();
    }
    // Steps one frame and describes its touch list.
    std::string Frame() {
        runtime->Step();
        return DescribeTouches(input->Touches());
    }

    Engine::InputService* input = nullptr;
    Engine::ScriptedTouchSource* touches = nullptr;
};

}  // namespace Testing
