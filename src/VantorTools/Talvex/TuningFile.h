#pragma once
// Tuned values carried out of a running game and back in: the current value of every marked field of the
// live components, per scene object path and component type, as a JSON file:
//
//   {"entries": [{"object": "Level_1/Player", "component": "Quarro::Player", "index": 0,
//                 "fields": {"m_forwardSpeed": 8, "m_lateralSpeed": 250}}]}
//
// `index` tells apart components of one type on one object. Applying a file sets what it can: an entry
// whose object, component or field is missing, or whose value does not fit, is one error line and is
// skipped; the rest still applies.
#include <optional>
#include <string>
#include <vector>

#include "engine/Reflection/Json.h"

namespace VantorTools::Talvex {

class TuningFile {
public:
    struct Result {
        int applied = 0;                  // values set
        std::vector<std::string> errors;  // one line each, also logged
    };

    // The marked fields of every live component, as the document above.
    static Engine::Json Collect();
    static bool Write(const std::string& path);
    // Reads a file; none (with one logged error) when it cannot be read or is not a tuning document.
    static std::optional<Engine::Json> Read(const std::string& path);
    // Sets the document's values; entries whose object is not loaded are errors only when `missingIsError`.
    static Result Apply(const Engine::Json& document, bool missingIsError = true);
};

}  // namespace VantorTools::Talvex
