#pragma once
#include <cstdint>

namespace Engine {

// A set of the 32 physics layers, one bit per layer. Queries only find colliders whose layer is in the mask.
struct LayerMask {
    static constexpr int LayerCount = 32;
    static constexpr int IgnoreRaycastLayer = 2;

    std::uint32_t value = 0;

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < LayerCount && ((value >> layer) & 1u) != 0;
    }
    constexpr bool IsEmpty() const { return value == 0; }

    // Out-of-range layers are left out rather than wrapping onto another bit.
    constexpr LayerMask With(int layer) const {
        return layer >= 0 && layer < LayerCount ? LayerMask{value | (1u << layer)} : *this;
    }
    constexpr LayerMask Without(int layer) const {
        return layer >= 0 && layer < LayerCount ? LayerMask{value & ~(1u << layer)} : *this;
    }

    static constexpr LayerMask Nothing() { return LayerMask{0u}; }
    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask FromLayer(int layer) { return Nothing().With(layer); }
    // What casts look at unless told otherwise: everything but the "Ignore Raycast" layer.
    static constexpr LayerMask DefaultRaycastLayers() { return Everything().Without(IgnoreRaycastLayer); }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask{a.value | b.value}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask{a.value & b.value}; }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask{~a.value}; }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

}  // namespace Engine
