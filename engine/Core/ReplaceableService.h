#pragma once
// The runtime's own instance of T, which a test or a tool may replace with one it owns for the rest of
// that runtime's life. Each runtime starts with a fresh built-in instance and no replacement.
#include "engine/Core/Runtime.h"

namespace Engine {

template <typename T>
class ReplaceableService final : public RuntimeService {
public:
    T& Get() { return m_replacement != nullptr ? *m_replacement : m_builtIn; }
    // nullptr goes back to the built-in instance; the caller keeps `replacement` alive while it is set.
    void Replace(T* replacement) { m_replacement = replacement; }

private:
    T m_builtIn;
    T* m_replacement = nullptr;
};

}  // namespace Engine
