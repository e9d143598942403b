#pragma once
// Marks a segment of the course under the level's chunk root.
#include "engine/Core/Component.h"

namespace Quarro {

class Chunk final : public Engine::Component {};

}  // namespace Quarro
