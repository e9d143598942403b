/*
 * Forwards each static query to the input service of the runtime that is current at the time of
 * the call. The service is looked up again on every call, so nothing here holds on to one after
 * its runtime is gone. Without a runtime the answers are neutral: no touches, position (0, 0), and
 * false for buttons and keys.
 */
#include "engine/Input/Input.h"

#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/InputService.h"

namespace Engine {

InputService* Input::Service() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Service<InputService>() : nullptr;
}

int Input::TouchCount() {
    const InputService* service = Service();
    return service ? service->TouchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Touches();
    // Testing for a negative index first matters because the cast below would turn -1 into a huge
    // position. With two touches, 0 and 1 pass and 2 is logged.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        LogTags::Input.Error("no touch at index " + std::to_string(index) + " (touch count " +
                             std::to_string(touches.size()) + ")");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    // Static, so that the reference returned without a runtime stays valid after the call.
    static const std::vector<Touch> none;
    const InputService* service = Service();
    return service ? service->Touches() : none;
}

Vector2 Input::MousePosition() {
    const InputService* service = Service();
    return service ? service->MousePosition() : Vector2(0.0f, 0.0f);
}

bool Input::GetMouseButton(int button) {
    const InputService* service = Service();
    return service && service->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    const InputService* service = Service();
    return service && service->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    const InputService* service = Service();
    return service && service->GetMouseButtonUp(button);
}

bool Input::GetKey(Key key) {
    const InputService* service = Service();
    return service && service->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
    const InputService* service = Service();
    return service && service->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    const InputService* service = Service();
    return service && service->GetKeyUp(key);
}

}  // namespace Engine
