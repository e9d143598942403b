#pragma once
// JSON as the engine writes it: object members keep their declaration order.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back to the same float (12.3f is written 12.3). JSON has no
// infinities or NaN (the library would write null, which no reader takes back): an infinity is written as
// the largest float of its sign and a NaN as 0.
Json FloatToJson(float value);
// The same rule for a double.
Json FiniteDoubleToJson(double value);

struct JsonError {
    std::string message;  // "file:line:column: what"
};

// Parses `text`; on failure returns none and fills `error` naming `fileName` and the line and column.
std::optional<Json> ParseJson(std::string_view text, std::string_view fileName, JsonError* error);
// Reads and parses a file; a missing or unreadable file is an error too.
std::optional<Json> ReadJsonFile(const std::string& path, JsonError* error);

// Compact one-line form with UTF-8 passed through unescaped.
std::string DumpCompact(const Json& json);

}  // namespace Engine
