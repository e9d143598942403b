/*
 * Gives each element a random identifier on construction and holds callbacks back until Initialize
 * marks it ready.
 */
#include "VantorTools/Core/DesignPatterns/Element.h"

#include <random>

#include "engine/Reflection/Registration.h"

namespace VantorTools::Core::DesignPatterns {

Element::Element() : guid(NewGuid()) {}

void Element::Initialize() {
    initialized = true;
    std::vector<std::function<void()>> waiting;
    // The flag is already set and the list swapped out, so a callback that calls
    // AfterInitialization runs its function at once instead of growing the list being walked.
    waiting.swap(OnInitialize);
    for (auto& callback : waiting) {
        if (callback) callback();
    }
}

void Element::AfterInitialization(std::function<void()> _OnInitialize) {
    if (initialized) {
        if (_OnInitialize) _OnInitialize();
        return;
    }
    OnInitialize.push_back(std::move(_OnInitialize));
}

std::string Element::NewGuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // Dashes go in before digits 8, 12, 16 and 20, making 32 digits and 4 dashes, 36
        // characters.
        if (i == 8 || i == 12 || i == 16 || i == 20) text.push_back('-');
        text.push_back(kHex[generator() & 0xF]);
    }
    return text;
}

}  // namespace VantorTools::Core::DesignPatterns

ENGINE_REGISTER(VantorTools::Core::DesignPatterns::Element) {
    using E = VantorTools::Core::DesignPatterns::Element;
    type.Field("guid", &E::guid);
    type.Field("_name", &E::_name);
}
