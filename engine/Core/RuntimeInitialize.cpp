/*
 * Keeps one process-wide list of callbacks and, when a phase is run, calls the matching ones from
 * the lowest order to the highest.
 */
#include "engine/Core/RuntimeInitialize.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
struct Entry {
    InitializePhase phase;
    int order;
    std::function<void()> function;
};
// The function-local static is built on first use, so a registration from another file's static
// initialiser finds the list ready.
std::vector<Entry>& Entries() {
    // process-wide: filled during static initialisation only, as the types register; read-only afterwards.
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool RuntimeInitialize::Register(InitializePhase phase, int order, std::function<void()> function) {
    Entries().push_back({phase, order, std::move(function)});
    return true;
}

void RuntimeInitialize::Run(InitializePhase phase) {
    // Sorting a copy leaves the shared list in registration order.
    std::vector<Entry> selected;
    for (const Entry& entry : Entries()) {
        if (entry.phase == phase) selected.push_back(entry);
    }
    std::stable_sort(selected.begin(), selected.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& entry : selected) entry.function();
}

}  // namespace Engine
