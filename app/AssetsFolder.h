#pragma once
// Where the player finds its assets when --assets is not given: beside an installed player
// (PREFIX/bin/quarro -> PREFIX/share/quarro/assets), else the checkout it was built from.
#include <string>

namespace Quarro::App {

// The installed folder when there is one, else `builtIn`.
std::string DefaultAssetsFolder(const std::string& builtIn);

}  // namespace Quarro::App
