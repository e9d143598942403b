#pragma once
#include <string>

#include "engine/Reflection/Json.h"

namespace Engine {

class Object;

// {"asset": "Name"} through the asset database, or a live reference; none with a reason otherwise.
Object* ResolveAssetReference(const Json& reference, std::string& error);

}  // namespace Engine
