#pragma once
// The purchase configuration (resource "IAPConfiguration"): the products the store sells.
#include <string>
#include <vector>

#include "engine/Assets/Asset.h"

namespace Vantor::Internal {

class IAPConfiguration final : public Engine::Asset {
public:
    std::vector<std::string> products;
};

}  // namespace Vantor::Internal
