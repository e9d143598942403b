#pragma once
// What one vertex of a buffer holds: float attributes at consecutive locations. The same description sets up
// the vertex array and declares the vertex shader's inputs, so the two cannot disagree.
#include <initializer_list>
#include <span>
#include <string>

namespace Engine {

struct VertexAttribute {
    const char* name;
    int floats;  // 1 to 4
};

using VertexLayout = std::span<const VertexAttribute>;

// A GLSL input declaration for every attribute of `buffers`, locations counted from 0 across them in order.
std::string VertexInputs(std::initializer_list<VertexLayout> buffers);

}  // namespace Engine
