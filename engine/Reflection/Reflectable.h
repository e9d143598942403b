#pragma once
// ENGINE_REFLECTABLE() in a class body lets the class's registration (in its source file) name its
// private fields and methods.

namespace Engine {
template <typename C>
struct TypeRegistrar;
}

#define ENGINE_REFLECTABLE() \
    template <typename>      \
    friend struct ::Engine::TypeRegistrar
