#pragma once
// Component-wise closeness of two vectors, each component reported on its own when it is off.
#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>

namespace Testing {

template <typename V>
void ExpectNear(const V& actual, const std::type_identity_t<V>& expected, float tolerance = 1e-4f,
                std::string_view what = {}) {
    for (int i = 0; i < V::length(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " (component " << i << ")";
    }
}

}  // namespace Testing
