/*
 * Asks the type registry for a type's name first and falls back to demangling the compiler's own,
 * so an unregistered type can still be named in a log.
 */
#include "VantorTools/Core/Helpers/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

#include "engine/Reflection/TypeRegistry.h"

namespace VantorTools::Core::Helpers {

std::string TypeName::Of(const std::type_info& type) {
    if (const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().Find(std::type_index(type))) return info->name;
    int status = 0;
    // The demangler allocates its result with malloc, so the unique_ptr must release it with free,
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace VantorTools::Core::Helpers
