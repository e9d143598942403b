#pragma once
// The full name of a class as the rest of the program spells it ("Quarro::GameManager"): its registered
// name when the type registry knows it, else the compiler's name for it.
#include <string>
#include <typeinfo>

namespace VantorTools::Core::Helpers {

class TypeName {
public:
    static std::string Of(const std::type_info& type);
    template <typename T>
    static std::string Of() {
        return Of(typeid(T));
    }
};

}  // namespace VantorTools::Core::Helpers
