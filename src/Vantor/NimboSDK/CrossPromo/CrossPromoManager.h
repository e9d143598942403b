#pragma once
// The publisher's cross-promotion on the SDK's scene object; nothing of it is used in this build.
#include "engine/Core/Component.h"

namespace Vantor::NimboSDK::CrossPromo {

class CrossPromoManager final : public Engine::Component {};

}  // namespace Vantor::NimboSDK::CrossPromo
