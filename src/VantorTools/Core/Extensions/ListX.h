/*
 * Adds, removes, picks and shuffles elements of a caller's vector without keeping any state
 * between calls. The unseeded picks and shuffle draw from the engine's random source, while the
 * seeded ones build their own generator and leave that source untouched. RandomItem relies on
 * RandomIndex for both the empty check and the draw, and ShuffleRandomItem builds on the seeded
 * Shuffle.
 */
#pragma once
// List conveniences over std::vector. Random picks on an empty list log an error and return none / -1.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"

namespace VantorTools::Core::Extensions {

class ListX {
public:
    static constexpr const char* EmptyListError = "Can't get a random item from an empty list !";

    template <typename T>
    static void AddIfNotContains(std::vector<T>& list, const T& item) {
        // Equality is T's operator==, and the search is linear.
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <typename T>
    static void AddIfNotContains(std::vector<T>& list, const std::vector<T>& items) {
        // Each check sees the items added before it, so a value repeated in items is added once.
        for (const T& item : items) AddIfNotContains(list, item);
    }
    template <typename T>
    static void RemoveIfContains(std::vector<T>& list, const T& item) {
        // Erases the first match only: removing 1 from {1, 2, 1} leaves {2, 1}.
        if (auto found = std::find(list.begin(), list.end(), item); found != list.end()) list.erase(found);
    }
    template <typename T>
    static void RemoveIfContains(std::vector<T>& list, const std::vector<T>& items) {
        for (const T& item : items) RemoveIfContains(list, item);
    }

    template <typename T>
    static std::optional<T> FirstItem(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list.front();
    }
    template <typename T>
    static std::optional<T> LastItem(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        return list.back();
    }

    template <typename T>
    static int RandomIndex(const std::vector<T>& list) {
        if (list.empty()) return EmptyList();
        // The upper bound must be exclusive, because RandomItem indexes the list with this result
        // unchecked.
        return Engine::Random::Range(0, static_cast<int>(list.size()));
    }
    template <typename T>
    static int RandomIndex(const std::vector<T>& list, int seed) {
        if (list.empty()) return EmptyList();
        // A new generator per call makes the index depend on the seed and the list size alone. The
        // distribution in Draw is implementation-defined, so another standard library may give
        // another index for the same seed.
        std::mt19937 generator(static_cast<std::uint32_t>(seed));
        return Draw(generator, static_cast<int>(list.size()));
    }
    template <typename T>
    static std::optional<T> RandomItem(const std::vector<T>& list) {
        const int index = RandomIndex(list);
        // -1 is the empty-list result, already logged by RandomIndex; it must be caught before the
        // cast to an unsigned index.
        if (index < 0) return std::nullopt;
        return list[static_cast<std::size_t>(index)];
    }
    template <typename T>
    static std::optional<T> RandomItem(const std::vector<T>& list, int seed) {
        const int index = RandomIndex(list, seed);
        if (index < 0) return std::nullopt;
        return list[static_cast<std::size_t>(index)];
    }

    // From the last position down to the second: swap it with a uniformly drawn position at or before it.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        // With four elements n runs 4, 3, 2: k is drawn from 0 to 3 and swapped with position 3,
        // then from 0 to 2 with position 2, and so on. Stopping at 2 also covers empty and
        // single-element lists.
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = Engine::Random::Range(0, n);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }
    template <typename T>
    static void Shuffle(std::vector<T>& list, int seed) {
        std::mt19937 generator(static_cast<std::uint32_t>(seed));
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = Draw(generator, n);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }

    // The same list and seed always give the same element: a copy shuffled with seed / count, taken at
    // seed mod count (never negative, so negative seeds pick an element too).
    template <typename T>
    static std::optional<T> ShuffleRandomItem(const std::vector<T>& list, int seed) {
        if (list.empty()) {
            EmptyList();
            return std::nullopt;
        }
        const int count = static_cast<int>(list.size());
        // The shuffle works on a copy so that the caller's order stays as it is.
        std::vector<T> copy = list;
        // With five elements, seeds 10 to 14 all shuffle with seed 2 and then take positions 0 to
        // 4, so that run of seeds yields each element once.
        Shuffle(copy, seed / count);
        // % keeps the sign of the seed: for -3 and count 5 it gives -3, adding 5 gives 2, and the
        // last % folds non-negative cases back below count.
        const int index = ((seed % count) + count) % count;
        return copy[static_cast<std::size_t>(index)];
    }

private:
    static int EmptyList() {
        Engine::Log::Error(EmptyListError);
        return -1;
    }
    static int Draw(std::mt19937& generator, int count) {
        // Both bounds are inclusive, hence count - 1; count must be at least 1, which the callers
        // ensure.
        return std::uniform_int_distribution<int>(0, count - 1)(generator);
    }
};

}  // namespace VantorTools::Core::Extensions
