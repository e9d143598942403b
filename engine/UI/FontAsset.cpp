/*
 * Turns two font file names into loaded faces on first request and keeps each outcome, found or
 * not, until the names are set again. Both const getters share one loader, which fills the mutable
 * slot and flag handed to it.
 */
#include "engine/UI/FontAsset.h"

#include <filesystem>

#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
#include "engine/Reflection/Registration.h"
#include "engine/Text/Font.h"

namespace Engine {

// Destroys the loaded faces, so pointers obtained earlier from the getters must not be used
// afterwards.
void FontAsset::SetFiles(std::string regular, std::string bold) {
    m_regular = std::move(regular);
    m_bold = std::move(bold);
    m_regularFont.reset();
    m_boldFont.reset();
    m_triedRegular = m_triedBold = false;
}

const Font* FontAsset::Load(const std::string& file, std::unique_ptr<Font>& slot, bool& tried) const {
    if (tried) return slot.get();
    // Set before anything can fail, so a missing file is searched for and logged once, not on
    // every call.
    tried = true;
    if (file.empty()) return nullptr;
    std::error_code error;
    const std::filesystem::path own = std::filesystem::path(AssetDatabase::Root()) / "fonts" / file;
    std::optional<std::string> path;
    if (std::filesystem::is_regular_file(own, error)) path = own.string();
    else path = Font::FindSystemFont(file);
    ENGINE_FAIL_IF(!path, LogTags::UI,
                   "Font file " + file + " not found in " +
                       (std::filesystem::path(AssetDatabase::Root()) / "fonts").string() +
                       " nor among the system's fonts",
                   nullptr);
    slot = Font::LoadFile(*path);
    return slot.get();
}

const Font* FontAsset::Regular() const { return Load(m_regular, m_regularFont, m_triedRegular); }

const Font* FontAsset::Bold() const {
    const Font* bold = Load(m_bold, m_boldFont, m_triedBold);
    // Covers a bold face that failed to load as well as an empty name.
    return bold ? bold : Regular();
}

}  // namespace Engine

ENGINE_REGISTER(Engine::FontAsset) {
    type.Field("m_regular", &Engine::FontAsset::m_regular);
    type.Field("m_bold", &Engine::FontAsset::m_bold);
}
