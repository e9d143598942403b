/*
 * Parses the bytes as an input script and checks that its written form is stable.
 */
#include "FuzzHarnesses.h"
#include "FuzzScratch.h"

#include "engine/Input/InputRecording.h"

namespace Fuzz {

bool InputScript(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    std::string error;
    const auto parsed =
        Engine::InputRecording::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
    // Refusing the input is a valid result.
    if (!parsed) return true;
    const std::string text = parsed->ToText();
    const auto again = Engine::InputRecording::Parse(text, "fuzz (written)", &error);
    // Both the recordings and their texts must match.
    return again && *again == *parsed && again->ToText() == text;
}

}  // namespace Fuzz
