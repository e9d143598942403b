/*
 * Keeps values in the preference store by turning them into ints or text. Arrays become a byte
 * block led by an ArrayType tag, which Base64 makes into the text stored under the key; readers
 * undo this in reverse and check the tag before they read elements. Single vectors, quaternions
 * and colours take the float array path, bools become one int and 64-bit values two ints under
 * derived keys. Array defaults stand in only for a missing key: a damaged array is logged and read
 * as empty. No state is held here, so each call works on the current store.
 */
#include "PrefsProperty/PrefsX.h"

#include <bit>
#include <cstddef>
#include <optional>

#include "engine/Core/Log.h"
#include "engine/Services/JsonText.h"
#include "engine/Services/PreferenceStore.h"
#include "PrefsProperty/Base64.h"

namespace PrefsProperty {

namespace {

using Bytes = std::vector<std::uint8_t>;
using ArrayType = PrefsX::ArrayType;

// One tag byte and a 4-byte count; the packed flags begin at this offset.
constexpr std::size_t kBoolHeaderSize = 5;
// Each string's length is kept in a single header byte, which can hold no more than 255.
constexpr std::size_t kMaxStringUnits = 255;

// Looked up on each use instead of being kept, so these functions follow whichever store is
// current.
Engine::PreferenceStore& Store() { return Engine::PreferenceStore::Current(); }

void LogCorrupt(std::string_view key) { Engine::Log::Error("Corrupt preference file for " + std::string(key)); }

// Byte order is fixed, whatever the machine's.
void PutUInt32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    // Lowest byte first: 0x01020304 is written as 04 03 02 01. The caller must already have sized
    // `bytes` to at least at + 4.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The inverse of PutUInt32. It does not check the size, so callers must know that four bytes are
// there.
std::uint32_t ReadUInt32(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Widened before the shift, so a top byte of 0x80 or more does not run into the sign bit of an
    // int.
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

// How each element of a numeric array becomes 4-byte components, in stored order.
template <typename T>
struct Codec;

// Floats are kept as their bit pattern, not as decimal text, so nothing is rounded: 1.0 is stored
// as 0x3F800000.
template <>
struct Codec<float> {
    static constexpr ArrayType kType = ArrayType::Float;
    static constexpr std::size_t kComponents = 1;
    static void Write(float value, std::uint32_t* out) { out[0] = std::bit_cast<std::uint32_t>(value); }
    static float Read(const std::uint32_t* in) { return std::bit_cast<float>(in[0]); }
};

// Negative values pass through unsigned and back unchanged: -1 is stored as 0xFFFFFFFF.
template <>
struct Codec<int> {
    static constexpr ArrayType kType = ArrayType::Int32;
    static constexpr std::size_t kComponents = 1;
    static void Write(int value, std::uint32_t* out) { out[0] = static_cast<std::uint32_t>(value); }
    static int Read(const std::uint32_t* in) { return static_cast<int>(in[0]); }
};

// Gives the tag and the component count to element types made of N floats; each specialisation
// adds its own Write and Read, which must use exactly N slots.
template <ArrayType Type, std::size_t N>
struct FloatComponents {
    static constexpr ArrayType kType = Type;
    static constexpr std::size_t kComponents = N;
};

// The order x, y is part of the stored format, so Write and Read must change together, and a
// change would misread entries already saved.
template <>
struct Codec<Engine::Vector2> : FloatComponents<ArrayType::Vector2, 2> {
    static void Write(const Engine::Vector2& v, std::uint32_t* out) {
        out[0] = std::bit_cast<std::uint32_t>(v.x);
        out[1] = std::bit_cast<std::uint32_t>(v.y);
    }
    static Engine::Vector2 Read(const std::uint32_t* in) {
        return {std::bit_cast<float>(in[0]), std::bit_cast<float>(in[1])};
    }
};

template <>
struct Codec<Engine::Vector3> : FloatComponents<ArrayType::Vector3, 3> {
    static void Write(const Engine::Vector3& v, std::uint32_t* out) {
        out[0] = std::bit_cast<std::uint32_t>(v.x);
        out[1] = std::bit_cast<std::uint32_t>(v.y);
        out[2] = std::bit_cast<std::uint32_t>(v.z);
    }
    static Engine::Vector3 Read(const std::uint32_t* in) {
        return {std::bit_cast<float>(in[0]), std::bit_cast<float>(in[1]), std::bit_cast<float>(in[2])};
    }
};

// Read fills the fields by name, so the stored order x, y, z, w does not depend on how Quaternion
// is constructed.
template <>
struct Codec<Engine::Quaternion> : FloatComponents<ArrayType::Quaternion, 4> {
    static void Write(const Engine::Quaternion& q, std::uint32_t* out) {
        out[0] = std::bit_cast<std::uint32_t>(q.x);
        out[1] = std::bit_cast<std::uint32_t>(q.y);
        out[2] = std::bit_cast<std::uint32_t>(q.z);
        out[3] = std::bit_cast<std::uint32_t>(q.w);
    }
    static Engine::Quaternion Read(const std::uint32_t* in) {
        Engine::Quaternion q;
        q.x = std::bit_cast<float>(in[0]);
        q.y = std::bit_cast<float>(in[1]);
        q.z = std::bit_cast<float>(in[2]);
        q.w = std::bit_cast<float>(in[3]);
        return q;
    }
};

// A colour takes 16 bytes, as a quaternion does, so only the tag tells the two kinds of array
// apart.
template <>
struct Codec<Engine::Color> : FloatComponents<ArrayType::Color, 4> {
    static void Write(const Engine::Color& c, std::uint32_t* out) {
        out[0] = std::bit_cast<std::uint32_t>(c.r);
        out[1] = std::bit_cast<std::uint32_t>(c.g);
        out[2] = std::bit_cast<std::uint32_t>(c.b);
        out[3] = std::bit_cast<std::uint32_t>(c.a);
    }
    static Engine::Color Read(const std::uint32_t* in) {
        return {std::bit_cast<float>(in[0]), std::bit_cast<float>(in[1]), std::bit_cast<float>(in[2]),
                std::bit_cast<float>(in[3])};
    }
};

// Writes the tag byte, then every component in turn. Two Vector3 values take 4 * 3 * 2 + 1 = 25
// bytes. An empty array still writes its tag, so the key exists and later reads give an empty
// array instead of the default.
template <typename T>
void SetValue(std::string_view key, const std::vector<T>& array) {
    using C = Codec<T>;
    Bytes bytes(4 * C::kComponents * array.size() + 1);
    bytes[0] = static_cast<std::uint8_t>(C::kType);
    std::size_t at = 1;
    std::uint32_t components[C::kComponents];
    for (const T& element : array) {
        C::Write(element, components);
        for (std::uint32_t component : components) {
            PutUInt32(bytes, at, component);
            at += 4;
        }
    }
    Store().SetString(key, Base64::Encode(bytes));
}

// Reads back what SetValue wrote. A missing key gives an empty array silently, while damaged text
// or a wrong tag is logged and also gives an empty one, so the caller cannot tell these cases
// apart from the result.
template <typename T>
std::vector<T> GetValue(std::string_view key) {
    using C = Codec<T>;
    if (!Store().HasKey(key)) return {};
    const std::optional<Bytes> bytes = Base64::Decode(Store().GetString(key));
    constexpr std::size_t stride = 4 * C::kComponents;
    // After the tag there must be a whole number of elements: with a stride of 12, 25 bytes pass
    // and 26 fail. The test for empty comes first because 0 - 1 would wrap to a huge unsigned
    // number.
    if (!bytes || bytes->empty() || (bytes->size() - 1) % stride != 0) {
        LogCorrupt(key);
        return {};
    }
    if ((*bytes)[0] != static_cast<std::uint8_t>(C::kType)) {
        Engine::Log::Error(std::string(key) + " is not a " + std::string(PrefsX::ToString(C::kType)) + " array");
        return {};
    }
    // The element count is not stored but follows from the size: (25 - 1) / 12 = 2.
    std::vector<T> array((bytes->size() - 1) / stride);
    std::uint32_t components[C::kComponents];
    std::size_t at = 1;
    for (T& element : array) {
        for (std::uint32_t& component : components) {
            component = ReadUInt32(*bytes, at);
            at += 4;
        }
        element = C::Read(components);
    }
    return array;
}

// Uses the default only when the key is missing; an entry that exists goes to `get`, even if it
// then proves damaged and comes back empty. A default of 0.5 with size 3 gives three elements of
// 0.5, and size 0 gives none.
template <typename T, typename Getter>
std::vector<T> GetWithDefault(std::string_view key, const T& defaultValue, int defaultSize, Getter get) {
    if (Store().HasKey(key)) return get(key);
    // Must come before the cast below, which would turn -1 into an enormous count.
    if (defaultSize < 0) {
        Engine::Log::Error("Negative default size " + std::to_string(defaultSize) + " for the array " +
                           std::string(key));
        return {};
    }
    return std::vector<T>(static_cast<std::size_t>(defaultSize), defaultValue);
}

// Stored text is valid UTF-8 (the store sees to it); lengths and positions are counted in UTF-16 units.
std::size_t SequenceLength(unsigned char lead) {
    // Judges by the lead byte alone: 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. The caller must
    // stand at the start of a character, since a continuation byte would get a false length.
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
        // Four-byte sequences hold the code points above U+FFFF, which need a surrogate pair in
        // UTF-16. "a", "é" and one emoji are 7 bytes but 1 + 1 + 2 = 4 units.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

// The byte offset `units` UTF-16 units after `from`; none past the end or inside a surrogate pair.
std::optional<std::size_t> AdvanceUnits(std::string_view text, std::size_t from, std::size_t units) {
    std::size_t at = from;
    // Zero units return `from` at once, even at the end of the text, which is how an empty last
    // string is read.
    while (units > 0) {
        if (at >= text.size()) return std::nullopt;
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        const std::size_t width = length == 4 ? 2 : 1;
        // One unit left cannot cover a character that needs two, and a sequence cut off by the end
        // of the text is refused before `at` can pass it.
        if (width > units || at + length > text.size()) return std::nullopt;
        units -= width;
        at += length;
    }
    return at;
}

}  // namespace

std::string_view PrefsX::ToString(ArrayType type) {
    switch (type) {
        case ArrayType::Float: return "Float";
        case ArrayType::Int32: return "Int32";
        case ArrayType::Bool: return "Bool";
        case ArrayType::String: return "String";
        case ArrayType::Vector2: return "Vector2";
        case ArrayType::Vector3: return "Vector3";
        case ArrayType::Quaternion: return "Quaternion";
        case ArrayType::Color: return "Color";
    }
    // A value cast from a number may match no case, so there is still a name to return.
    return "Unknown";
}

void PrefsX::SetBool(std::string_view name, bool value) { Store().SetInt(name, value ? 1 : 0); }

// Only a stored 1 is true; a missing key or another number, such as 2, reads as false.
bool PrefsX::GetBool(std::string_view name) { return Store().GetInt(name, 0) == 1; }

// A stored 0 stays false even when the default is true, because the default is for a missing key
// only.
bool PrefsX::GetBool(std::string_view name, bool defaultValue) {
    if (!Store().HasKey(name)) return defaultValue;
    return GetBool(name);
}

// Splits the value into two ints: 4294967298 (0x100000002) gives low 2 and high 1. Nothing is
// written under the plain key, so HasKey(key) does not tell whether a long was saved.
void PrefsX::SetLong(std::string_view key, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    Store().SetInt(std::string(key) + "_lowBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    Store().SetInt(std::string(key) + "_highBits", static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)));
}

std::int64_t PrefsX::GetLong(std::string_view key, std::int64_t defaultValue) {
    // The default is split the same way as a stored value, so when both halves are missing they
    // join up into exactly the default.
    const auto defaultBits = static_cast<std::uint64_t>(defaultValue);
    const int low = Store().GetInt(std::string(key) + "_lowBits",
                                   static_cast<std::int32_t>(static_cast<std::uint32_t>(defaultBits)));
    const int high = Store().GetInt(std::string(key) + "_highBits",
                                    static_cast<std::int32_t>(static_cast<std::uint32_t>(defaultBits >> 32)));
    // The low half goes through 32-bit unsigned first. A negative int widened directly would fill
    // the upper 32 bits with ones and wipe out the high half: high 1 and low -1 must give
    // 0x1FFFFFFFF.
    const std::uint64_t bits =
        (std::uint64_t{static_cast<std::uint32_t>(high)} << 32) | static_cast<std::uint32_t>(low);
    return static_cast<std::int64_t>(bits);
}

std::int64_t PrefsX::GetLong(std::string_view key) { return GetLong(key, 0); }

// Stored as a two-element float array with the Float tag, so GetVector2 can read it but
// GetVector2Array refuses it.
void PrefsX::SetVector2(std::string_view key, const Engine::Vector2& value) { SetFloatArray(key, {value.x, value.y}); }

Engine::Vector2 PrefsX::GetVector2(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    // Covers a missing, damaged or too short entry alike, and keeps the indexing below in range.
    if (floats.size() < 2) return {0.0f, 0.0f};
    return {floats[0], floats[1]};
}

// The default replaces a missing key only; an entry that exists but cannot be read gives (0, 0).
// The Vector3, quaternion and colour versions follow the same pattern.
Engine::Vector2 PrefsX::GetVector2(std::string_view key, const Engine::Vector2& defaultValue) {
    return Store().HasKey(key) ? GetVector2(key) : defaultValue;
}

void PrefsX::SetVector3(std::string_view key, const Engine::Vector3& value) {
    SetFloatArray(key, {value.x, value.y, value.z});
}

Engine::Vector3 PrefsX::GetVector3(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    // Needs three floats, so an entry written by SetVector2 reads as the zero vector here.
    if (floats.size() < 3) return {0.0f, 0.0f, 0.0f};
    return {floats[0], floats[1], floats[2]};
}

Engine::Vector3 PrefsX::GetVector3(std::string_view key, const Engine::Vector3& defaultValue) {
    return Store().HasKey(key) ? GetVector3(key) : defaultValue;
}

void PrefsX::SetQuaternion(std::string_view key, const Engine::Quaternion& value) {
    // This order must match the indices in GetQuaternion.
    SetFloatArray(key, {value.x, value.y, value.z, value.w});
}

Engine::Quaternion PrefsX::GetQuaternion(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    // Falls back to the identity because four zeros would not be a rotation.
    if (floats.size() < 4) return Engine::Quaternions::Identity;
    Engine::Quaternion q;
    q.x = floats[0];
    q.y = floats[1];
    q.z = floats[2];
    q.w = floats[3];
    return q;
}

Engine::Quaternion PrefsX::GetQuaternion(std::string_view key, const Engine::Quaternion& defaultValue) {
    return Store().HasKey(key) ? GetQuaternion(key) : defaultValue;
}

void PrefsX::SetColor(std::string_view key, const Engine::Color& value) {
    SetFloatArray(key, {value.r, value.g, value.b, value.a});
}

Engine::Color PrefsX::GetColor(std::string_view key) {
    const std::vector<float> floats = GetFloatArray(key);
    // Fewer than four floats give the clear colour; three are not taken as an opaque colour.
    if (floats.size() < 4) return Engine::Color::Clear();
    return {floats[0], floats[1], floats[2], floats[3]};
}

Engine::Color PrefsX::GetColor(std::string_view key, const Engine::Color& defaultValue) {
    return Store().HasKey(key) ? GetColor(key) : defaultValue;
}

// Returns true whatever the array holds. Of the array setters only SetStringArray can refuse its
// input and return false.
bool PrefsX::SetFloatArray(std::string_view key, const std::vector<float>& floatArray) {
    SetValue(key, floatArray);
    return true;
}

std::vector<float> PrefsX::GetFloatArray(std::string_view key) { return GetValue<float>(key); }

std::vector<float> PrefsX::GetFloatArray(std::string_view key, float defaultValue, int defaultSize) {
    // The lambda picks the one-argument overload; the bare name of an overloaded function could
    // not be deduced as a template argument.
    return GetWithDefault(key, defaultValue, defaultSize, [](std::string_view k) { return GetFloatArray(k); });
}

bool PrefsX::SetIntArray(std::string_view key, const std::vector<int>& intArray) {
    SetValue(key, intArray);
    return true;
}

std::vector<int> PrefsX::GetIntArray(std::string_view key) { return GetValue<int>(key); }

std::vector<int> PrefsX::GetIntArray(std::string_view key, int defaultValue, int defaultSize) {
    return GetWithDefault(key, defaultValue, defaultSize, [](std::string_view k) { return GetIntArray(k); });
}

// Packs eight flags to a byte after the header: 10 flags take 5 + (10 + 7) / 8 = 7 bytes. The
// count is stored because the unused bits of the last byte look just like false flags.
bool PrefsX::SetBoolArray(std::string_view key, const std::vector<bool>& boolArray) {
    Bytes bytes(kBoolHeaderSize + (boolArray.size() + 7) / 8, 0);
    bytes[0] = static_cast<std::uint8_t>(ArrayType::Bool);
    PutUInt32(bytes, 1, static_cast<std::uint32_t>(boolArray.size()));
    for (std::size_t k = 0; k < boolArray.size(); ++k) {
        // Flag 9 lands in byte 5 + 1 = 6 at bit 1. The block starts out zeroed, so false flags
        // need no write.
        if (boolArray[k]) bytes[kBoolHeaderSize + k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
    }
    Store().SetString(key, Base64::Encode(bytes));
    return true;
}

std::vector<bool> PrefsX::GetBoolArray(std::string_view key) {
    if (!Store().HasKey(key)) return {};
    const std::optional<Bytes> bytes = Base64::Decode(Store().GetString(key));
    // Makes sure that the tag and all four count bytes exist before they are read below.
    if (!bytes || bytes->size() < kBoolHeaderSize) {
        LogCorrupt(key);
        return {};
    }
    if ((*bytes)[0] != static_cast<std::uint8_t>(ArrayType::Bool)) {
        Engine::Log::Error(std::string(key) + " is not a boolean array");
        return {};
    }
    // A count beyond the bits that follow (or below zero) cannot have been written by SetBoolArray.
    const auto count = static_cast<std::int32_t>(ReadUInt32(*bytes, 1));
    // The sign is tested first because the cast would make a negative count huge. A block of 7
    // bytes has room for 16 flags, so a count of 10 passes and 17 fails.
    if (count < 0 || static_cast<std::size_t>(count) > 8 * (bytes->size() - kBoolHeaderSize)) {
        LogCorrupt(key);
        return {};
    }
    std::vector<bool> array(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < array.size(); ++k) {
        // Must use the same byte and bit order as SetBoolArray.
        array[k] = ((*bytes)[kBoolHeaderSize + k / 8] >> (k % 8)) & 1u;
    }
    return array;
}

std::vector<bool> PrefsX::GetBoolArray(std::string_view key, bool defaultValue, int defaultSize) {
    return GetWithDefault(key, defaultValue, defaultSize, [](std::string_view k) { return GetBoolArray(k); });
}

// Stores the Base64 of the tag and one length byte per string, then "|" and all the strings run
// together: {"ab", "c"} has lengths 2 and 1 before the bar and "abc" after it. The store is
// written only after every string has passed, so a refusal leaves the earlier entry as it was.
bool PrefsX::SetStringArray(std::string_view key, const std::vector<std::string>& stringArray) {
    Bytes header;
    header.reserve(stringArray.size() + 1);
    header.push_back(static_cast<std::uint8_t>(ArrayType::String));
    std::string joined;
    for (const std::string& element : stringArray) {
        // Lengths must count what the store will keep, so bad bytes are replaced here, as it would.
        std::string valid = element;
        if (!Engine::JsonText::IsValidUtf8(element)) {
            valid = Engine::JsonText::SanitizeUtf8(element);
            Engine::Log::Warning("An entry of the string array " + std::string(key) +
                                 " was not valid UTF-8; its bad bytes were replaced");
        }
        const std::size_t units = Utf16Units(valid);
        // The limit counts UTF-16 units, not bytes or visible characters: 128 emoji of two units
        // each make 256 and are refused.
        if (units > kMaxStringUnits) {
            Engine::Log::Error("Strings cannot be longer than 255 characters when setting " + std::string(key));
            return false;
        }
        header.push_back(static_cast<std::uint8_t>(units));
        joined += valid;
    }
    // "|" is not in the Base64 alphabet, so the first bar always ends the header, even when the
    // strings contain bars themselves.
    Store().SetString(key, Base64::Encode(header) + "|" + joined);
    return true;
}

std::vector<std::string> PrefsX::GetStringArray(std::string_view key) {
    if (!Store().HasKey(key)) return {};
    const std::string text = Store().GetString(key);
    const std::size_t bar = text.find('|');
    // The smallest header, a lone tag byte, already takes four Base64 characters.
    if (bar == std::string::npos || Utf16Units(std::string_view(text).substr(0, bar)) < 4) {
        LogCorrupt(key);
        return {};
    }
    const std::optional<Bytes> header = Base64::Decode(std::string_view(text).substr(0, bar));
    if (!header || header->empty()) {
        LogCorrupt(key);
        return {};
    }
    if ((*header)[0] != static_cast<std::uint8_t>(ArrayType::String)) {
        Engine::Log::Error(std::string(key) + " is not a string array");
        return {};
    }
    std::vector<std::string> array;
    // The header is known not to be empty here, so the subtraction cannot wrap.
    array.reserve(header->size() - 1);
    std::size_t at = bar + 1;
    for (std::size_t i = 1; i < header->size(); ++i) {
        // Each string starts where the last one ended: lengths 2 and 1 over "abc" cut out "ab" and
        // then "c".
        const std::optional<std::size_t> end = AdvanceUnits(text, at, (*header)[i]);
        if (!end) {
            LogCorrupt(key);
            // One length that does not fit drops the strings already read too, so the caller never
            // gets part of an array.
            return {};
        }
        array.push_back(text.substr(at, *end - at));
        at = *end;
    }
    return array;
}

std::vector<std::string> PrefsX::GetStringArray(std::string_view key, const std::string& defaultValue,
                                                int defaultSize) {
    return GetWithDefault(key, defaultValue, defaultSize, [](std::string_view k) { return GetStringArray(k); });
}

bool PrefsX::SetVector2Array(std::string_view key, const std::vector<Engine::Vector2>& vector2Array) {
    SetValue(key, vector2Array);
    return true;
}

std::vector<Engine::Vector2> PrefsX::GetVector2Array(std::string_view key) { return GetValue<Engine::Vector2>(key); }

std::vector<Engine::Vector2> PrefsX::GetVector2Array(std::string_view key, const Engine::Vector2& defaultValue,
                                                     int defaultSize) {
    return GetWithDefault(key, defaultValue, defaultSize, [](std::string_view k) { return GetVector2Array(k); });
}

bool PrefsX::SetVector3Array(std::string_view key, const std::vector<Engine::Vector3>& vector3Array) {
    SetValue(key, vector3Array);
    return true;
}

std::vector<Engine::Vector3> PrefsX::GetVector3Array(std::string_view key) { return GetValue<Engine::Vector3>(key); }

std::vector<Engine::Vector3> PrefsX::GetVector3Array(std::string_view key, const Engine::Vector3& defaultValue,
                                                     int defaultSize) {
    return GetWithDefault(key, defaultValue, defaultSize, [](std::string_view k) { return GetVector3Array(k); });
}

// The components are stored as given, without being normalised.
bool PrefsX::SetQuaternionArray(std::string_view key, const std::vector<Engine::Quaternion>& quaternionArray) {
    SetValue(key, quaternionArray);
    return true;
}

std::vector<Engine::Quaternion> PrefsX::GetQuaternionArray(std::string_view key) {
    return GetValue<Engine::Quaternion>(key);
}

std::vector<Engine::Quaternion> PrefsX::GetQuaternionArray(std::string_view key, const Engine::Quaternion& defaultValue,
                                                           int defaultSize) {
    return GetWithDefault(key, defaultValue, defaultSize, [](std::string_view k) { return GetQuaternionArray(k); });
}

// Ten colours make a block of 4 * 4 * 10 + 1 = 161 bytes, which becomes 216 characters of Base64.
bool PrefsX::SetColorArray(std::string_view key, const std::vector<Engine::Color>& colorArray) {
    SetValue(key, colorArray);
    return true;
}

std::vector<Engine::Color> PrefsX::GetColorArray(std::string_view key) { return GetValue<Engine::Color>(key); }

std::vector<Engine::Color> PrefsX::GetColorArray(std::string_view key, const Engine::Color& defaultValue,
                                                 int defaultSize) {
    return GetWithDefault(key, defaultValue, defaultSize, [](std::string_view k) { return GetColorArray(k); });
}

// Logs the kind of array under a key, judging by the tag alone; the elements behind it are not
// checked.
void PrefsX::ShowArrayType(std::string_view key) {
    const std::string stored = Store().GetString(key);
    std::string_view text = stored;
    // A string array's header ends at its first "|".
    if (const std::size_t bar = text.find('|'); bar != std::string_view::npos) text = text.substr(0, bar);
    const std::optional<Bytes> bytes = Base64::Decode(text);
    // Tags above Color count as no array, so a new ArrayType numbered higher needs this bound
    // raised. The test for empty must precede the look at the first byte.
    if (!bytes || bytes->empty() || (*bytes)[0] > static_cast<std::uint8_t>(ArrayType::Color)) {
        Engine::Log::Info(std::string(key) + " holds no array");
        return;
    }
    Engine::Log::Info(std::string(key) + " is a " + std::string(ToString(static_cast<ArrayType>((*bytes)[0]))) +
                      " array");
}

}  // namespace PrefsProperty
