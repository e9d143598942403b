#pragma once
// The current runtime's input, for game code: the frame's touch list, the mouse as finger 0, and the few
// keys the player uses. Reads as no input when no runtime is running.
#include <vector>

#include "engine/Input/Key.h"
#include "engine/Input/Touch.h"
#include "engine/Math/Vector.h"

namespace Engine {

class InputService;

class Input {
public:
    static int TouchCount();
    // The index-th touch of this frame; logged, and a touch with finger id -1, when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static Vector2 MousePosition();
    static bool GetMouseButton(int button);  // only button 0 exists
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // The current runtime's service (made on first use), or null without a runtime.
    static InputService* Service();
};

}  // namespace Engine
