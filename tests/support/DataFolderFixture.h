#pragma once
// A headless runtime whose data directory is a fresh temporary folder, so that what a test saves is its own and
// goes with it. Analytics can be kept in memory, for tests that read the events back and want no file.
#include "engine/Services/AnalyticsService.h"
#include "engine/Services/DataDirectory.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace Testing {

class DataFolderFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::DataDirectory::SetOverride(data.Path());
    }
    // From here on the game reports to `analytics`, which writes no file.
    void KeepAnalyticsInMemory() {
        analytics.SetFileOutputEnabled(false);
        Engine::AnalyticsService::SetCurrent(&analytics);
    }

    Testing::TempFolder data;
    Engine::AnalyticsService analytics;
};

}  // namespace Testing
