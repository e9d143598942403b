#pragma once
// Numbers as the game shows them: "12,35" for small values, "1.23K" / "1.50M" once abbreviated.
#include <string>
#include <string_view>

namespace VantorTools::Core::Extensions {

class StringX {
public:
    // Up to two decimals, no leading zero, nothing at all for zero; then Format.
    static std::string ToStringFormated(float value);
    static std::string ToStringFormated(double value);
    static std::string ToStringFormated(int value);
    static std::string ToStringFormated(long long value);

    // `number` as printed with up to two decimals ("1234.5", ".5", "").
    static std::string Format(std::string_view number);
    // 1 -> "K" ... 5 -> "Q"; above, the suffix of n - 5 followed by "Q" (6 -> "KQ"). Empty below 1.
    static std::string GetSuffix(int numberOfThousands);
    // 1234567 with "," -> "1,234,567"; the sign stays in front of the first group ("-123").
    static std::string SeparateThousands(int value, std::string_view separator);
};

}  // namespace VantorTools::Core::Extensions
