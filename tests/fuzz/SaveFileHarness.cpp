#include "FuzzHarnesses.h"
#include "FuzzScratch.h"

#include "Quarro/StandardSaveData.h"
#include "VantorTools/Core/Save/FileConfiguration.h"

namespace Fuzz {

namespace {

using Quarro::StandardSaveData;

std::unique_ptr<StandardSaveData> Loaded(const std::filesystem::path& path, bool& ok) {
    auto record = StandardSaveData::Create(VantorTools::Core::Save::FileConfiguration(path.string()));
    record->CreateDefault();
    ok = record->Load();
    return record;
}

}  // namespace

bool SaveFile(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    const std::filesystem::path path = ScratchFolder() / "QuarroSave.save";
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    bool ok = false;
    auto record = Loaded(path, ok);
    if (!ok) return true;  // refused, with its reason: nothing more to check

    record->Save();
    const std::string saved = ReadFile(path);
    auto again = Loaded(path, ok);
    if (!ok) return false;  // the writer wrote what its own reader refuses
    again->Save();
    if (ReadFile(path) != saved) return false;

    // The game's arithmetic on whatever the record holds: a run on a level, won, then skipped back.
    again->NewLevel("Level_1");
    again->UpdateCurrentLevel(StandardSaveData::ERunStatus::WON, 12.5f);
    again->UpdateCurrentLevel(StandardSaveData::ERunStatus::SKIP, -1.0f);
    again->Save();
    Loaded(path, ok);
    return ok;
}

}  // namespace Fuzz
