/*
 * Turns text into Json values and floating-point numbers into ones JSON can hold, and words a
 * parse failure as one message with file, line and column. Reading a file ends in the text parser,
 * which first measures nesting, then lets the library parse and converts its exceptions into a
 * place in the text. Callers may pass a null error when they only need to know whether it worked.
 */
#include "engine/Reflection/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Core/JsonNesting.h"

namespace Engine {

Json FiniteDoubleToJson(double value) {
    if (std::isnan(value)) return 0.0;
    if (std::isinf(value))
        return value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    return value;
}

Json FloatToJson(float value) {
    if (std::isnan(value)) value = 0.0f;
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    char buffer[32];
    // The shortest text that reads back as the same float, so 12.3f gives "12.3"; a plain cast to
    // double would show 12.300000190734863.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return static_cast<double>(value);
    *result.ptr = '\0';
    return std::strtod(buffer, nullptr);  // the double nearest that decimal prints as that decimal
}

namespace {

std::string Located(std::string_view text, std::string_view fileName, std::size_t offset, const std::string& what) {
    const TextPlace place = PlaceOf(text, offset);
    std::ostringstream message;
    message << fileName << ':' << place.line << ':' << place.column << ": malformed JSON: " << what;
    return message.str();
}

// The library's reason without its "[json.exception.kind.N] " prefix and its own position.
std::string Reason(const std::string& what) {
    if (const auto at = what.find("syntax error "); at != std::string::npos) return what.substr(at);
    if (what.rfind("[json.exception.", 0) == 0) {
        if (const auto close = what.find("] "); close != std::string::npos) return what.substr(close + 2);
    }
    return what;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view fileName, JsonError* error) {
    // Measured on the raw text, so a document nested too deep is refused before a Json value is
    // built from it.
    if (const auto deep = FindTooDeepNesting(text)) {
        if (error) {
            error->message =
                Located(text, fileName, *deep, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& failure) {
        if (error) {
            // The library counts bytes from 1, so byte 5 is offset 4; 0 is kept as it is because
            // the unsigned subtraction would wrap.
            const std::size_t offset = failure.byte == 0 ? 0 : failure.byte - 1;
            error->message = Located(text, fileName, offset, Reason(failure.what()));
        }
    } catch (const Json::exception& failure) {
        // A number too large for a double ("1e400") is the one such failure the parser raises; its
        // message quotes the token, which places it well enough.
        if (error) {
            const std::string what = Reason(failure.what());
            error->message = Located(text, fileName, OffsetOfQuotedToken(text, what), what);
        }
    }
    return std::nullopt;
}

std::optional<Json> ReadJsonFile(const std::string& path, JsonError* error) {
    // Binary mode keeps line ends as stored, so positions in messages match the bytes of the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) error->message = path + ": cannot open the file";
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return ParseJson(contents.str(), path, error);
}

// Invalid UTF-8 is written as the replacement character; the library's default handler would
// throw.
std::string DumpCompact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace Engine
