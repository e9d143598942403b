#pragma once
// A real preference store in a temporary folder, made the current one for the test, and a restart that
// goes through its file.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector.h"
#include "engine/Services/PreferenceStore.h"
#include "support/TempFolder.h"

namespace PrefsProperty::Tests {

class PrefsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetStandardErrorEnabled(false);
        Engine::PreferenceStore::SetCurrent(m_store.get());
    }
    void TearDown() override { Engine::Log::SetStandardErrorEnabled(true); }

    Engine::PreferenceStore& Store() { return *m_store; }

    // Saves, then continues with a fresh store read back from the file, as the next launch would.
    void Restart() {
        ASSERT_TRUE(m_store->Save());
        m_store = std::make_unique<Engine::PreferenceStore>(m_file);
        ASSERT_TRUE(m_store->Load());
        Engine::PreferenceStore::SetCurrent(m_store.get());
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& entry : m_log.Entries()) {
            if (entry.type == Engine::LogType::Error) errors.push_back(entry.message);
        }
        return errors;
    }

    Engine::Runtime m_runtime;  // holds the current store
    Testing::TempFolder m_folder;
    std::filesystem::path m_file = m_folder / "prefs.json";
    std::unique_ptr<Engine::PreferenceStore> m_store = std::make_unique<Engine::PreferenceStore>(m_file);
    Engine::LogCapture m_log;
};

inline Engine::Quaternion Quat(float x, float y, float z, float w) {
    Engine::Quaternion q;
    q.x = x;
    q.y = y;
    q.z = z;
    q.w = w;
    return q;
}

// Equality bit for bit for floats, so that a lost negative zero or a rounded component shows.
inline bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
inline bool Same(int a, int b) { return a == b; }
inline bool Same(std::int64_t a, std::int64_t b) { return a == b; }
inline bool Same(bool a, bool b) { return a == b; }
inline bool Same(const std::string& a, const std::string& b) { return a == b; }
inline bool Same(const Engine::Vector2& a, const Engine::Vector2& b) { return Same(a.x, b.x) && Same(a.y, b.y); }
inline bool Same(const Engine::Vector3& a, const Engine::Vector3& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
inline bool Same(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z) && Same(a.w, b.w);
}
inline bool Same(const Engine::Color& a, const Engine::Color& b) {
    return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
}
template <typename T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!Same(T(a[i]), T(b[i]))) return false;
    }
    return true;
}

}  // namespace PrefsProperty::Tests
