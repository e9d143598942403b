#pragma once
// Numbers as the toolkit's identifiers and debug texts write them.
#include <string>

namespace VantorTools::Core::Helpers {

class NumberText {
public:
    // At least `digits` digits, zero-padded after the sign: (7, 4) -> "0007", (-1, 4) -> "-0001",
    // (12345, 4) -> "12345".
    static std::string ZeroPadded(long long value, int digits);

    // The shortest decimal that reads back as the same float: plain for magnitudes from 1e-5 up to 1e15
    // ("0.5", "12.25", "100000"), with an exponent beyond ("1E+20", "1E-06").
    static std::string General(float value);
};

}  // namespace VantorTools::Core::Helpers
