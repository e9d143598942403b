/*
 * Checks how typed values become entries of a key-value preference store and come back: arrays,
 * vectors, quaternions and colors as text, bools as an int, 64-bit integers as two ints. The tests
 * work from both sides, either writing through a typed setter and looking at the raw entry, or
 * planting a raw entry and reading it through a typed getter. The store and the error log are
 * shared by the steps within a test, so the loops clear or overwrite what the previous case left.
 * A getter's default answers for a missing entry, while stored text that cannot be read gives an
 * empty or zero result and a logged error.
 */
#include "PrefsProperty/PrefsX.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "PrefsFixture.h"

namespace PrefsProperty::Tests {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// The name is also spelled out in the expected error texts ("... for k") and in the derived keys
// "k_lowBits" and "k_highBits", so those literals must change along with it.
constexpr const char* kKey = "k";

class PrefsXTest : public PrefsFixture {};

// What the codec writes under a key, and that the same text reads back as the value: stored data written
// by any earlier build must stay readable.
struct EncodingCase {
    // Shown through SCOPED_TRACE, so a failure inside the shared loop tells which row it came
    // from.
    std::string name;
    std::string stored;
    // Both callables work on kKey and take no arguments, which lets rows of different value types
    // sit in one vector.
    std::function<void()> write;
    std::function<bool()> readsBack;
};

// Erases the value type: T, the setter and the getter are known here and hidden behind two
// std::function objects in the result. The getter's answer is compared with the same value that
// the setter is given, so a row states its value once.
template <typename T, typename Set, typename Get>
EncodingCase Encoding(std::string name, T value, Set set, Get get, std::string stored) {
    // The closures run long after this call has returned, so they capture by copy; references to
    // the parameters would dangle by then.
    return {std::move(name), std::move(stored), [=] { set(kKey, value); }, [=] { return Same(get(kKey), value); }};
}

TEST_F(PrefsXTest, EncodesEveryTypeAsStored) {
    using X = PrefsX;
    // The lambdas spell out their vector type so that one setter and getter pair can serve several
    // rows, including the ones with an empty array.
    const auto setFloats = [](auto k, const std::vector<float>& v) { X::SetFloatArray(k, v); };
    const auto getFloats = [](auto k) { return X::GetFloatArray(k); };
    const auto setBools = [](auto k, const std::vector<bool>& v) { X::SetBoolArray(k, v); };
    const auto getBools = [](auto k) { return X::GetBoolArray(k); };
    // SetStringArray can refuse its input and reports that through its result, so a refusal fails
    // here and not just later as a puzzling text mismatch.
    const auto setStrings = [](auto k, const std::vector<std::string>& v) { EXPECT_TRUE(X::SetStringArray(k, v)); };
    const auto getStrings = [](auto k) { return X::GetStringArray(k); };

    // Empty arrays have rows of their own because they still store text: the element type has to
    // survive even when there are no elements.
    const std::vector<EncodingCase> cases = {
        Encoding("float array [1]", std::vector<float>{1.0f}, setFloats, getFloats, "AAAAgD8="),
        Encoding("empty float array", std::vector<float>{}, setFloats, getFloats, "AA=="),
        Encoding("float array with negative zero", std::vector<float>{-0.0f, 0.5f, -2.25f}, setFloats, getFloats,
                 "AAAAAIAAAAA/AAAQwA=="),
        Encoding(
            "int array", std::vector<int>{1, -1, 0x12345678}, [](auto k, const auto& v) { X::SetIntArray(k, v); },
            [](auto k) { return X::GetIntArray(k); }, "AQEAAAD/////eFY0Eg=="),
        Encoding(
            "empty int array", std::vector<int>{}, [](auto k, const auto& v) { X::SetIntArray(k, v); },
            [](auto k) { return X::GetIntArray(k); }, "AQ=="),
        Encoding(
            "vector2 array", std::vector<Vector2>{{1, 2}, {3, 4}},
            [](auto k, const auto& v) { X::SetVector2Array(k, v); }, [](auto k) { return X::GetVector2Array(k); },
            "BAAAgD8AAABAAABAQAAAgEA="),
        Encoding(
            "vector3 array", std::vector<Vector3>{{1, 2, 3}}, [](auto k, const auto& v) { X::SetVector3Array(k, v); },
            [](auto k) { return X::GetVector3Array(k); }, "BQAAgD8AAABAAABAQA=="),
        Encoding(
            "quaternion array", std::vector<Engine::Quaternion>{Quat(0.5f, -1, 2, 4)},
            [](auto k, const auto& v) { X::SetQuaternionArray(k, v); }, [](auto k) { return X::GetQuaternionArray(k); },
            "BgAAAD8AAIC/AAAAQAAAgEA="),
        Encoding(
            "color array", std::vector<Color>{{0.25f, 0.5f, 0.75f, 1}},
            [](auto k, const auto& v) { X::SetColorArray(k, v); }, [](auto k) { return X::GetColorArray(k); },
            "BwAAgD4AAAA/AABAPwAAgD8="),
        Encoding(
            "vector2", Vector2{1.5f, -2}, [](auto k, const auto& v) { X::SetVector2(k, v); },
            [](auto k) { return X::GetVector2(k); }, "AAAAwD8AAADA"),
        Encoding(
            "vector3", Vector3{1, 2, 3}, [](auto k, const auto& v) { X::SetVector3(k, v); },
            [](auto k) { return X::GetVector3(k); }, "AAAAgD8AAABAAABAQA=="),
        Encoding(
            "quaternion, x y z w", Quat(0.5f, -1, 2, 4), [](auto k, const auto& v) { X::SetQuaternion(k, v); },
            [](auto k) { return X::GetQuaternion(k); }, "AAAAAD8AAIC/AAAAQAAAgEA="),
        Encoding(
            "color", Color{0.25f, 0.5f, 0.75f, 1}, [](auto k, const auto& v) { X::SetColor(k, v); },
            [](auto k) { return X::GetColor(k); }, "AAAAgD4AAAA/AABAPwAAgD8="),
        // 5 header bytes and 2 of bits: 0b00001101, 0b10.
        Encoding("bool array of ten",
                 std::vector<bool>{true, false, true, true, false, false, false, false, false, true}, setBools,
                 getBools, "AgoAAAANAg=="),
        Encoding("empty bool array", std::vector<bool>{}, setBools, getBools, "AgAAAAA="),
        // Lengths in UTF-16 units: the emoji counts two; "|" inside an element is plain text.
        Encoding("string array", std::vector<std::string>{"ab", "", "\xC3\xBC", "\xF0\x9F\x98\x80x", "a|b"}, setStrings,
                 getStrings, "AwIAAQMD|ab\xC3\xBC\xF0\x9F\x98\x80xa|b"),
        Encoding("empty string array", std::vector<std::string>{}, setStrings, getStrings, "Aw==|"),
    };

    // Each row is checked in two independent halves, first value to text, then text to value. A
    // mistake made symmetrically in writer and reader would survive a plain round trip, but not
    // the comparison with the fixed text.
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        c.write();
        EXPECT_EQ(Store().GetString(kKey), c.stored);

        // Wiping again makes the read depend on the planted text alone, not on anything the writer
        // left behind.
        Store().DeleteAll();
        Store().SetString(kKey, c.stored);
        EXPECT_TRUE(c.readsBack());
    }
    // Checked once after the loop, since the log is not cleared between rows: an error from any
    // row would still be in it.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsXTest, BoolIsTheIntOneOrZero) {
    // The raw reads use -1 as their default, a value that neither true nor false is stored as, so
    // a missing entry cannot pass for a stored 0.
    PrefsX::SetBool(kKey, true);
    EXPECT_EQ(Store().GetInt(kKey, -1), 1);
    PrefsX::SetBool(kKey, false);
    EXPECT_EQ(Store().GetInt(kKey, -1), 0);

    // Every row is read twice, because a default of true separates "the entry is missing" from
    // "the entry says false".
    struct Case {
        const char* name;
        std::function<void()> store;
        bool withoutDefault;
        bool withDefaultTrue;
    };
    // Exactly 1 counts as true. For any other int here, and for a float, the entry exists and so
    // the answer is false even when the default is true; the absent row alone lets the default
    // through.
    const std::vector<Case> cases = {
        {"absent", [] {}, false, true},
        {"1", [this] { Store().SetInt(kKey, 1); }, true, true},
        {"0", [this] { Store().SetInt(kKey, 0); }, false, false},
        {"2 is not true", [this] { Store().SetInt(kKey, 2); }, false, false},
        {"-1 is not true", [this] { Store().SetInt(kKey, -1); }, false, false},
        {"a float is not an int", [this] { Store().SetFloat(kKey, 1.0f); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The SetBool(false) above left a 0 under the key; without this wipe the absent row would
        // read that 0 and give false instead of its default.
        Store().DeleteAll();
        c.store();
        EXPECT_EQ(PrefsX::GetBool(kKey), c.withoutDefault);
        EXPECT_EQ(PrefsX::GetBool(kKey, true), c.withDefaultTrue);
    }
}

// A 64-bit value is split into its lower and upper 32 bits, each kept as a signed int under its
// own derived key.
TEST_F(PrefsXTest, LongIsTwoSignedHalves) {
    struct Case {
        std::int64_t value;
        int low;
        int high;
    };
    // The rows sit where the sign bit of a half matters. 0x80000000 has the low half INT_MIN and
    // the high half 0: if the low half were sign-extended when the two are joined, it would fill
    // the upper bits with ones and come back as -2147483648.
    const std::vector<Case> cases = {
        {-1, -1, -1},
        {std::int64_t{1} << 32, 0, 1},
        {0x80000000LL, INT_MIN, 0},
        {std::numeric_limits<std::int64_t>::min(), 0, INT_MIN},
        {0x123456789ABCDEF0LL, static_cast<int>(0x9ABCDEF0u), 0x12345678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Store().DeleteAll();
        PrefsX::SetLong(kKey, c.value);
        // No row has a half equal to 7, so a result of 7 would mean that the key was not written.
        EXPECT_EQ(Store().GetInt("k_lowBits", 7), c.low);
        EXPECT_EQ(Store().GetInt("k_highBits", 7), c.high);
        // The plain key stays unused, so a HasKey check on the name given to SetLong does not find
        // a stored long.
        EXPECT_FALSE(Store().HasKey(kKey));
        EXPECT_EQ(PrefsX::GetLong(kKey), c.value);
        // With both halves present, nothing of the default may leak into the result.
        EXPECT_EQ(PrefsX::GetLong(kKey, 42), c.value);
    }
}

TEST_F(PrefsXTest, LongFillsAMissingHalfFromTheDefault) {
    // The two halves differ, 5 above and 9 below, so the results show which half was taken from
    // where.
    const std::int64_t fallback = (std::int64_t{5} << 32) | 9;
    EXPECT_EQ(PrefsX::GetLong(kKey, fallback), fallback);
    EXPECT_EQ(PrefsX::GetLong(kKey), 0);

    // Only the low half is stored now. Its -1 stands for the bits 0xFFFFFFFF, and the upper half
    // comes from the default: 5 gives 0x5FFFFFFFF, and the implied default of 0 gives 0xFFFFFFFF.
    Store().SetInt("k_lowBits", -1);
    EXPECT_EQ(PrefsX::GetLong(kKey, fallback), (std::int64_t{5} << 32) | 0xFFFFFFFFLL);
    EXPECT_EQ(PrefsX::GetLong(kKey), 0xFFFFFFFFLL);
}

// Unreadable stored text: one error, and an empty result rather than the default.
TEST_F(PrefsXTest, CorruptArraysReadAsEmptyWithOneError) {
    using X = PrefsX;
    // The same row drives both the result and the exact error text, since the getter distinguishes
    // text of another type from text it cannot take apart.
    struct Case {
        const char* name;
        std::string stored;
        std::function<bool()> readsEmpty;  // through the getter with a default, which must not answer it
        std::string error;
    };
    // The defaults have a size of 2, so a getter that wrongly fell back to its default would
    // return two elements and fail the emptiness check.
    const auto floats = [] { return X::GetFloatArray(kKey, 3.0f, 2).empty(); };
    const auto ints = [] { return X::GetIntArray(kKey, 3, 2).empty(); };
    const auto vector2s = [] { return X::GetVector2Array(kKey, Vector2{1, 1}, 2).empty(); };
    const auto colors = [] { return X::GetColorArray(kKey, Color::White(), 2).empty(); };
    const auto bools = [] { return X::GetBoolArray(kKey, true, 2).empty(); };
    const auto strings = [] { return X::GetStringArray(kKey, "x", 2).empty(); };
    const std::string corrupt = "Corrupt preference file for k";

    // A well-formed array of another type is usually reported by naming the type asked for. A
    // vector3 array read as vector2s is the exception in this table and counts as corrupt.
    const std::vector<Case> cases = {
        {"int array read as floats", "AQEAAAD/////eFY0Eg==", floats, "k is not a Float array"},
        {"vector3 array read as ints", "BQAAgD8AAABAAABAQA==", ints, "k is not a Int32 array"},
        {"vector3 array read as vector2s", "BQAAgD8AAABAAABAQA==", vector2s, corrupt},
        {"bytes left over", "AAAA", floats, corrupt},
        {"no bytes at all", "", floats, corrupt},
        {"not Base64", "!!!!", colors, corrupt},
        {"padding inside", "AA=AAAAA", floats, corrupt},
        {"length not a multiple of four", "AAAAgD8", floats, corrupt},
        {"bool array shorter than its header", "AAA=", bools, corrupt},
        {"float array read as bools", "AAAAgD8=", bools, "k is not a boolean array"},
        {"bool count beyond the bits stored", "AgkAAAD/", bools, corrupt},
        {"negative bool count", "Av////8A", bools, corrupt},
        {"string header shorter than four", "Aw=|abc", strings, corrupt},
        {"no separator", "Aw==", strings, corrupt},
        {"string header not Base64", "A?==|", strings, corrupt},
        {"float header read as strings", "AAAAgD8=|", strings, "k is not a string array"},
        {"string longer than the text", "AwU=|abc", strings, corrupt},
        {"string length splitting a surrogate pair", "AwE=|\xF0\x9F\x98\x80", strings, corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        // Cleared per row, so that the comparison below sees the errors of this one read.
        m_log.Clear();
        Store().SetString(kKey, c.stored);
        EXPECT_TRUE(c.readsEmpty());
        // Comparing the whole list checks the wording and also that the error was logged once, not
        // repeated by nested helpers.
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    }
}

// The entry exists but holds no text at all. That is treated like damaged text, with one error per
// read, and not like a missing key, which would have given three default elements.
TEST_F(PrefsXTest, AnIntWhereAnArrayBelongsIsCorrupt) {
    Store().SetInt(kKey, 4);
    EXPECT_TRUE(PrefsX::GetFloatArray(kKey, 1.0f, 3).empty());
    EXPECT_TRUE(PrefsX::GetStringArray(kKey, "x", 3).empty());
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Corrupt preference file for k", "Corrupt preference file for k"}));
}

TEST_F(PrefsXTest, AbsentArraysAreEmptyOrTheDefaultRepeated) {
    EXPECT_TRUE(PrefsX::GetFloatArray(kKey).empty());
    EXPECT_TRUE(PrefsX::GetBoolArray(kKey).empty());
    EXPECT_TRUE(PrefsX::GetStringArray(kKey).empty());
    EXPECT_TRUE(Same(PrefsX::GetFloatArray(kKey, 2.5f, 3), std::vector<float>{2.5f, 2.5f, 2.5f}));
    EXPECT_TRUE(Same(PrefsX::GetBoolArray(kKey, true, 2), std::vector<bool>{true, true}));
    EXPECT_TRUE(Same(PrefsX::GetStringArray(kKey, "x", 2), std::vector<std::string>{"x", "x"}));
    EXPECT_TRUE(Same(PrefsX::GetQuaternionArray(kKey, Quat(0, 0, 0, 1), 1), std::vector{Quat(0, 0, 0, 1)}));
    // A default size of zero is a valid request: it gives an empty array without an error, unlike
    // the negative size tested below.
    EXPECT_TRUE(PrefsX::GetIntArray(kKey, 3, 0).empty());
    EXPECT_TRUE(Errors().empty());

    // An empty stored array is an answer, not a missing one.
    PrefsX::SetFloatArray(kKey, {});
    // The stored empty array wins over the default of three elements, so code that saves "nothing"
    // does not get its defaults back on the next read.
    EXPECT_TRUE(PrefsX::GetFloatArray(kKey, 2.5f, 3).empty());
    PrefsX::SetStringArray(kKey, {});
    EXPECT_TRUE(PrefsX::GetStringArray(kKey, "x", 3).empty());
}

// A negative size is answered with an empty array and one error, so a wrong count from a caller
// neither throws nor reaches an allocation.
TEST_F(PrefsXTest, NegativeDefaultSizeGivesAnEmptyArray) {
    EXPECT_TRUE(PrefsX::GetColorArray(kKey, Color::White(), -1).empty());
    EXPECT_EQ(Errors().size(), 1u);
}

// Single vectors, quaternions and colors are read through the float array encoding, so they have a
// case the arrays lack: readable text with too few numbers. That gives the zero value quietly,
// while damaged text gives the same value and logs.
TEST_F(PrefsXTest, ShortOrUnreadableFloatArraysGiveTheZeroValues) {
    struct Case {
        const char* name;
        std::string stored;
        bool logsError;
    };
    const std::vector<Case> cases = {
        {"one float", "AAAAgD8=", false},
        {"empty", "AA==", false},
        {"corrupt", "AAAA", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().SetString(kKey, c.stored);
        m_log.Clear();
        // The defaults are all non-zero, so getting zeros proves that an existing but short entry
        // does not fall back to the default, nor mix the one stored float with it.
        EXPECT_TRUE(Same(PrefsX::GetVector2(kKey, {5, 5}), Vector2{0, 0}));
        EXPECT_TRUE(Same(PrefsX::GetVector3(kKey, {5, 5, 5}), Vector3{0, 0, 0}));
        // For a quaternion the zero value is the identity, with w at 1, because four zeros would
        // not be a rotation.
        EXPECT_TRUE(Same(PrefsX::GetQuaternion(kKey, Quat(5, 5, 5, 5)), Quat(0, 0, 0, 1)));
        EXPECT_TRUE(Same(PrefsX::GetColor(kKey, Color::White()), Color{0, 0, 0, 0}));
        // Four getters ran since the log was cleared, and each logs one error on corrupt text.
        EXPECT_EQ(Errors().size(), c.logsError ? 4u : 0u);
    }

    // With the key gone, the defaults apply again; without a default the same zero values as above
    // come back.
    Store().DeleteAll();
    EXPECT_TRUE(Same(PrefsX::GetVector3(kKey, {5, 6, 7}), Vector3{5, 6, 7}));
    EXPECT_TRUE(Same(PrefsX::GetQuaternion(kKey), Quat(0, 0, 0, 1)));
    EXPECT_TRUE(Same(PrefsX::GetColor(kKey), Color{0, 0, 0, 0}));

    // A longer float array gives its first components.
    PrefsX::SetFloatArray(kKey, {1, 2, 3, 4, 5});
    EXPECT_TRUE(Same(PrefsX::GetVector3(kKey), Vector3{1, 2, 3}));
}

TEST_F(PrefsXTest, RefusedStringArraysStoreNothing) {
    PrefsX::SetStringArray(kKey, {"kept"});
    // The raw text is kept, not the decoded array, so even a rewrite that decodes to the same
    // strings would be noticed.
    const std::string before = Store().GetString(kKey);

    // 128 emoji are 256 UTF-16 units, though only 128 characters.
    std::string emoji;
    // One emoji is four UTF-8 bytes and two UTF-16 units, so this string has 512 bytes, 128
    // characters and 256 units.
    for (int i = 0; i < 128; ++i) emoji += "\xF0\x9F\x98\x80";
    for (const std::string& tooLong : {std::string(256, 'a'), emoji}) {
        m_log.Clear();
        // The element before the long one is acceptable, so this also shows that the array is
        // refused as a whole and not stored up to the bad element.
        EXPECT_FALSE(PrefsX::SetStringArray(kKey, {"fine", tooLong}));
        EXPECT_EQ(Store().GetString(kKey), before);
        EXPECT_EQ(Errors(), std::vector<std::string>{"Strings cannot be longer than 255 characters when setting k"});
    }

    const std::string longest = std::string(255, 'a');
    // Dropping four bytes removes one emoji: 127 times 2 units plus 1 for the "b" is 255, exactly
    // the limit.
    const std::string longestEmoji = emoji.substr(4) + "b";  // 127 pairs and one unit
    EXPECT_TRUE(PrefsX::SetStringArray(kKey, {longest, longestEmoji}));
    EXPECT_TRUE(Same(PrefsX::GetStringArray(kKey), std::vector<std::string>{longest, longestEmoji}));
}

TEST_F(PrefsXTest, StringArrayLengthsCountWhatTheStoreKeeps) {
    // The store replaces an invalid byte by U+FFFD, one UTF-16 unit but three UTF-8 bytes.
    EXPECT_TRUE(PrefsX::SetStringArray(kKey, {"a\xFF", "b"}));
    // The first element must be counted as two units, "a" and the replacement character. A length
    // that did not match the kept text would cut "b" at the wrong place.
    EXPECT_TRUE(Same(PrefsX::GetStringArray(kKey), std::vector<std::string>{"a\xEF\xBF\xBD", "b"}));
}

TEST_F(PrefsXTest, ShowArrayTypeNamesTheStoredType) {
    // An empty array is enough for the type to be named, because the type is stored with the array
    // and not derived from its elements.
    PrefsX::SetVector3Array(kKey, {});
    PrefsX::ShowArrayType(kKey);
    PrefsX::SetStringArray("s", {"a"});
    PrefsX::ShowArrayType("s");
    EXPECT_TRUE(m_log.Contains("k is a Vector3 array"));
    EXPECT_TRUE(m_log.Contains("s is a String array"));
}

}  // namespace
}  // namespace PrefsProperty::Tests
