#pragma once
// A pair of faces for labels, regular and bold, by file name: looked up in <assets root>/fonts, then among
// the system's fonts. In files: {"type": "Engine::FontAsset", "fields": {"m_regular": "DejaVuSans.ttf"}}.
#include <memory>
#include <string>

#include "engine/Assets/Asset.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

class Font;

class FontAsset final : public Asset {
    ENGINE_REFLECTABLE();

public:
    // Null (logged once) when the file is nowhere to be found; labels then use the default faces.
    const Font* Regular() const;
    const Font* Bold() const;  // the regular face when no bold one is named

    void SetFiles(std::string regular, std::string bold);

private:
    const Font* Load(const std::string& file, std::unique_ptr<Font>& slot, bool& tried) const;

    std::string m_regular = "DejaVuSans.ttf";
    std::string m_bold = "DejaVuSans-Bold.ttf";
    mutable std::unique_ptr<Font> m_regularFont;
    mutable std::unique_ptr<Font> m_boldFont;
    mutable bool m_triedRegular = false;
    mutable bool m_triedBold = false;
};

}  // namespace Engine
