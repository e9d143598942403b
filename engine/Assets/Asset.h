#pragma once
// Base of data assets: level data, sequences, transitions, settings. They are loaded by name from
// assets/data and assets/resources; game code works on copies where it changes them.
#include "engine/Core/Object.h"

namespace Engine {

class Asset : public Object {
public:
    ~Asset() override = default;
};

}  // namespace Engine
