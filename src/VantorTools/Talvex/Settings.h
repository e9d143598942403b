#pragma once
// The look shared by the inspector's panel and agents: colours, the font, the watch button's sprites and
// the overall size with the font sizes it scales.
#include "engine/Assets/Asset.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/FontAsset.h"
#include "engine/UI/Sprite.h"

namespace VantorTools::Talvex {

class Settings final : public Engine::Asset {
public:
    Engine::Color button{0.20f, 0.47f, 0.86f, 1.0f};
    Engine::Color back{0.86f, 0.30f, 0.25f, 1.0f};
    Engine::Color forward{0.25f, 0.25f, 0.28f, 1.0f};
    Engine::Color dark{0.12f, 0.12f, 0.14f, 1.0f};
    Engine::Ref<Engine::FontAsset> basic;
    Engine::Ref<Engine::Sprite> focus;
    Engine::Ref<Engine::Sprite> close;
    float size = 0.75f;
    float headerFontSize = 21.0f;
    float parapgraphFontSize = 12.0f;

    float HeaderSize() const { return headerFontSize * size; }
    float ParagraphSize() const { return parapgraphFontSize * size; }
};

}  // namespace VantorTools::Talvex
