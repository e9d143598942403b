#pragma once
// Joins PNG pictures of one size into an animated PNG that loops forever. The first picture is also the
// still one that a viewer without animation shows, so the file is a plain PNG everywhere else.
#include <string>
#include <vector>

namespace Engine {

class AnimatedPng {
public:
    // `frames`: PNG files of the same size and pixel format, in order, each shown for
    // delayNumerator / delayDenominator seconds. False (and logged) when one cannot be read or does not match
    // the first, or the result cannot be written.
    static bool Assemble(const std::vector<std::string>& frames, const std::string& path, int delayNumerator,
                         int delayDenominator);
};

}  // namespace Engine
