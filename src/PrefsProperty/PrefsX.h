#pragma once
// Reads and writes the values the preference store cannot hold natively, in encodings that end up in
// players' stored data and so must never change:
//   bool                  int at key, 1 or 0
//   64-bit int            ints at key + "_lowBits" and key + "_highBits"
//   vectors, rotations,   a float array of their components (x, y[, z[, w]] or r, g, b, a)
//   colours
//   numeric arrays        Base64 of [type code][each component as 4 little-endian bytes ...]
//   bool arrays           Base64 of [2][count as int32][bits, element k in bit k % 8 of byte 5 + k / 8]
//   string arrays         Base64 of [3][UTF-16 length of each element] + "|" + the elements joined
// Unreadable arrays log one error and read as empty, never as the default. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"

namespace PrefsProperty {

class PrefsX {
public:
    // The stored byte is the value.
    enum class ArrayType : std::int32_t {
        Float = 0,
        Int32 = 1,
        Bool = 2,
        String = 3,
        Vector2 = 4,
        Vector3 = 5,
        Quaternion = 6,
        Color = 7
    };
    static std::string_view ToString(ArrayType type);  // "Int32"; "Unknown" outside the list

    static void SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name);  // absent or not 1: false
    static bool GetBool(std::string_view name, bool defaultValue);

    static void SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static std::int64_t GetLong(std::string_view key);

    // A stored float array too short for the type reads as (0, 0[, 0]), the identity rotation or (0, 0, 0, 0).
    static void SetVector2(std::string_view key, const Engine::Vector2& value);
    static Engine::Vector2 GetVector2(std::string_view key);
    static Engine::Vector2 GetVector2(std::string_view key, const Engine::Vector2& defaultValue);
    static void SetVector3(std::string_view key, const Engine::Vector3& value);
    static Engine::Vector3 GetVector3(std::string_view key);
    static Engine::Vector3 GetVector3(std::string_view key, const Engine::Vector3& defaultValue);
    static void SetQuaternion(std::string_view key, const Engine::Quaternion& value);
    static Engine::Quaternion GetQuaternion(std::string_view key);
    static Engine::Quaternion GetQuaternion(std::string_view key, const Engine::Quaternion& defaultValue);
    static void SetColor(std::string_view key, const Engine::Color& value);
    static Engine::Color GetColor(std::string_view key);
    static Engine::Color GetColor(std::string_view key, const Engine::Color& defaultValue);

    // Array setters return false only for a string array they refuse to store (nothing is written then).
    // The getters with a default give defaultSize copies of defaultValue when the store has no key.
    static bool SetFloatArray(std::string_view key, const std::vector<float>& floatArray);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);

    static bool SetIntArray(std::string_view key, const std::vector<int>& intArray);
    static std::vector<int> GetIntArray(std::string_view key);
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);

    static bool SetBoolArray(std::string_view key, const std::vector<bool>& boolArray);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);

    // Elements are UTF-8; each may be at most 255 UTF-16 code units long.
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& stringArray);
    static std::vector<std::string> GetStringArray(std::string_view key);
    static std::vector<std::string> GetStringArray(std::string_view key, const std::string& defaultValue,
                                                   int defaultSize);

    static bool SetVector2Array(std::string_view key, const std::vector<Engine::Vector2>& vector2Array);
    static std::vector<Engine::Vector2> GetVector2Array(std::string_view key);
    static std::vector<Engine::Vector2> GetVector2Array(std::string_view key, const Engine::Vector2& defaultValue,
                                                        int defaultSize);

    static bool SetVector3Array(std::string_view key, const std::vector<Engine::Vector3>& vector3Array);
    static std::vector<Engine::Vector3> GetVector3Array(std::string_view key);
    static std::vector<Engine::Vector3> GetVector3Array(std::string_view key, const Engine::Vector3& defaultValue,
                                                        int defaultSize);

    static bool SetQuaternionArray(std::string_view key, const std::vector<Engine::Quaternion>& quaternionArray);
    static std::vector<Engine::Quaternion> GetQuaternionArray(std::string_view key);
    static std::vector<Engine::Quaternion> GetQuaternionArray(std::string_view key,
                                                              const Engine::Quaternion& defaultValue, int defaultSize);

    static bool SetColorArray(std::string_view key, const std::vector<Engine::Color>& colorArray);
    static std::vector<Engine::Color> GetColorArray(std::string_view key);
    static std::vector<Engine::Color> GetColorArray(std::string_view key, const Engine::Color& defaultValue,
                                                    int defaultSize);

    // Logs which kind of array the key holds; a debugging aid.
    static void ShowArrayType(std::string_view key);
};

}  // namespace PrefsProperty
