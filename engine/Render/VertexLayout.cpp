/*
 * Writes the GLSL input lines for a set of vertex buffers.
 */
#include "engine/Render/VertexLayout.h"

namespace Engine {

std::string VertexInputs(std::initializer_list<VertexLayout> buffers) {
    std::string out;
    // Runs on across buffers: after two attributes in the first, the second buffer starts at
    // location 2.
    int location = 0;
    for (const VertexLayout& layout : buffers) {
        for (const VertexAttribute& attribute : layout) {
            // GLSL has no vec1.
            const std::string type = attribute.floats == 1 ? "float" : "vec" + std::to_string(attribute.floats);
            out += "layout(location = " + std::to_string(location++) + ") in " + type + " " + attribute.name + ";\n";
        }
    }
    return out;
}

}  // namespace Engine
