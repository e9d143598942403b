#pragma once
// A headless runtime with a real preference store in a temporary folder, and a restart that goes through the
// store's file with a fresh scene, as the next launch would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Services/PreferenceStore.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace Testing {

class PreferencesFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::PreferenceStore::SetCurrent(store.get());
    }

    void RestartProgram() {
        ASSERT_TRUE(store->Save());
        runtime.reset();
        store = std::make_unique<Engine::PreferenceStore>(file);
        ASSERT_TRUE(store->Load());
        runtime = std::make_unique<Engine::Runtime>();
        Engine::PreferenceStore::SetCurrent(store.get());
    }

    Testing::TempFolder folder;
    std::filesystem::path file = folder / "prefs.json";
    std::unique_ptr<Engine::PreferenceStore> store = std::make_unique<Engine::PreferenceStore>(file);
};

}  // namespace Testing
