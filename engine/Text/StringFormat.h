#pragma once
// Composite formatting for label texts, as designers write them: "{0}", "+{0} <sprite index=0>",
// "{1,5:0.00}". Items are {index[,alignment][:format]}; "{{" and "}}" are literal braces. Numbers and
// booleans turn into text the way the game's tooling always showed them: invariant culture, floats in
// their shortest round-trip form ("15.75", "1E-05"), booleans "True"/"False".
//
// Number formats: D[n] (integers, zero-padded), F[n] (fixed, 2 by default), N[n] (with thousands
// separators), P[n] (percent, "12.50 %"), E[n], X[n] (hex integers), G[n] and R; and custom patterns of
// '0', '#', '.', ',' and '%' with literal text around them ("0.00", "#,##0", "00%"). Midpoints round away
// from zero.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class FormatArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;

    FormatArg(int value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(long value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArg(unsigned long value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArg(unsigned long long value) : m_value(static_cast<std::uint64_t>(value)) {}
    FormatArg(float value) : m_value(value) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(bool value) : m_value(value) {}
    FormatArg(const char* value) : m_value(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : m_value(std::string(value)) {}
    FormatArg(std::string value) : m_value(std::move(value)) {}

    const Value& Get() const { return m_value; }

private:
    Value m_value;
};

class StringFormat {
public:
    // None, with the reason in `error`, for a malformed format or an index beyond the arguments.
    static std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args,
                                                std::string* error = nullptr);
    // As TryFormat; a failure is logged and gives the format itself, so the mistake shows on screen.
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
    template <typename... A>
    static std::string Format(std::string_view format, const A&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        return Format(format, std::span<const FormatArg>(list, sizeof...(A)));
    }

    // One value with an optional number format (the ToString(format) of the tooling); none for a format that
    // does not suit the value (D on a float, for one).
    static std::optional<std::string> ToText(const FormatArg& value, std::string_view numberFormat = {});
    // The default text of a float or double: shortest round-trip digits.
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
};

}  // namespace Engine
