/*
 * Sets depth, culling and blending in one call and restores nothing, so a caller that needs depth
 * writes again must turn the mask back on itself.
 */
#include "engine/Render/GlState.h"

namespace Engine::GlState {

void DrawOver(DepthTest test, bool blend) {
    if (test == DepthTest::Off) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(test == DepthTest::Less ? GL_LESS : GL_LEQUAL);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
}

}  // namespace Engine::GlState
