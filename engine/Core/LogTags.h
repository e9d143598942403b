#pragma once
// The engine modules' fixed tags for the recoverable-failure form (Contract.h), listed in one place so that no
// two modules share one.
#include "engine/Core/Contract.h"

namespace Engine {

namespace LogTags {
inline constexpr LogTag Animation{"Animation"};
inline constexpr LogTag Assets{"Assets"};
inline constexpr LogTag Audio{"Audio"};
inline constexpr LogTag Cameras{"Cameras"};
inline constexpr LogTag Core{"Core"};
inline constexpr LogTag Input{"Input"};
inline constexpr LogTag Navigation{"Navigation"};
inline constexpr LogTag Physics{"Physics"};
inline constexpr LogTag Reflection{"Reflection"};
inline constexpr LogTag Render{"Render"};
inline constexpr LogTag Services{"Services"};
inline constexpr LogTag Text{"Text"};
inline constexpr LogTag Tween{"Tween"};
inline constexpr LogTag UI{"UI"};
}  // namespace LogTags

}  // namespace Engine
