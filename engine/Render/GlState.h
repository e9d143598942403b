#pragma once
// The render states the passes share.
#include <epoxy/gl.h>

namespace Engine::GlState {

enum class DepthTest { Off, Less, LessOrEqual };

// Drawing over what is already drawn: no depth writes, no face culling and, when blending, straight alpha
// over the colour with the picture's own alpha kept.
void DrawOver(DepthTest test, bool blend);

}  // namespace Engine::GlState
