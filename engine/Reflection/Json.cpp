#include "engine/Reflection/Json.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {

Json FloatToJson(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return static_cast<double>(value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);  // the double nearest that decimal prints as that decimal
}

std::optional<Json> ParseJson(std::string_view text, std::string_view fileName, JsonError* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& failure) {
        if (error) {
            // Turn the byte offset into a line and a column, both counted from 1.
            const std::size_t offset = failure.byte == 0 ? 0 : std::min<std::size_t>(failure.byte - 1, text.size());
            std::size_t line = 1, column = 1;
            for (std::size_t i = 0; i < offset; ++i) {
                if (text[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            std::string what = failure.what();
            // Keep the library's reason without its own position prefix.
            if (const auto at = what.find("syntax error "); at != std::string::npos) what = what.substr(at);
            std::ostringstream message;
            message << fileName << ':' << line << ':' << column << ": malformed JSON: " << what;
            error->message = message.str();
        }
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::string& path, JsonError* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) error->message = path + ": cannot open the file";
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return ParseJson(contents.str(), path, error);
}

std::string DumpCompact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace Engine
