#pragma once
#include <cstdint>

namespace VantorTools::Core::Extensions {

class LayerMaskX {
public:
    // The mask has the bit of `layer` (0 to 31; false outside).
    static bool Contains(std::int32_t layerMask, int layer) {
        if (layer < 0 || layer > 31) return false;
        return (static_cast<std::uint32_t>(layerMask) & (1u << static_cast<unsigned>(layer))) != 0;
    }
};

}  // namespace VantorTools::Core::Extensions
