/*
 * Checks the singletons that are set up at start instead of on first access: components created
 * automatically, and data assets loaded from a named resource. SetUp writes the resource files and
 * then points the asset database at them. Each test runs the BeforeSceneLoad phase itself and then
 * reads the results through Instance, so nothing is there before that call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "VantorTools/Core/DesignPatterns/SingletonAutoInitialize.h"
#include "VantorTools/Core/DesignPatterns/SingletonDataAsset.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Core/RuntimeInitialize.h"
#include "engine/Reflection/Registration.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

namespace StartUpSamples {

using VantorTools::Core::DesignPatterns::SingletonAutoInitialize;
using VantorTools::Core::DesignPatterns::SingletonDataAsset;
using VantorTools::Core::DesignPatterns::SingletonDataAssetAttribute;

class Clock final : public SingletonAutoInitialize<Clock> {};

class Settings final : public SingletonDataAsset<Settings> {
public:
    // The bare resource name, without folder or ending: it matches
    // resources/SampleSettings.asset.json under the asset root.
    static constexpr SingletonDataAssetAttribute DataAssetAttribute{"SampleSettings"};
    // The default differs from the 7 in the file, so reading 7 proves the asset was loaded and not
    // just constructed.
    int level = 0;
};

// Named, but its resource is not there.
class MissingSettings final : public SingletonDataAsset<MissingSettings> {
public:
    static constexpr SingletonDataAssetAttribute DataAssetAttribute{"NoSuchResource"};
};

// Not named at all: skipped even though a resource of its class exists.
class UnnamedSettings final : public SingletonDataAsset<UnnamedSettings> {};

}  // namespace StartUpSamples

ENGINE_REGISTER(StartUpSamples::Clock) {}
ENGINE_REGISTER(StartUpSamples::Settings) { type.Field("level", &StartUpSamples::Settings::level); }
ENGINE_REGISTER(StartUpSamples::MissingSettings) {}
ENGINE_REGISTER(StartUpSamples::UnnamedSettings) {}

namespace {

using namespace StartUpSamples;

class StartUpSingletonsTest : public Testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        std::filesystem::create_directories(assets / "resources");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(assets / "resources" / "SampleSettings.asset.json")
            << R"({"type": "StartUpSamples::Settings", "fields": {"level": 7}})";
        std::ofstream(assets / "resources" / "UnnamedSettings.asset.json")
            << R"({"type": "StartUpSamples::UnnamedSettings"})";
        Engine::AssetDatabase::SetRoot(assets.Path().string());
    }

    Testing::TempFolder assets;
};

TEST_F(StartUpSingletonsTest, BeforeTheFirstSceneEveryAutoInitialisedClassGetsOneSurvivingInstance) {
    EXPECT_EQ(Clock::Instance(), nullptr) << "nothing searches or creates on access";
    Engine::RuntimeInitialize::Run(Engine::InitializePhase::BeforeSceneLoad);

    Clock* clock = Clock::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->Owner().Name(), "StartUpSamples::Clock");
    EXPECT_EQ(clock->Owner().Scene(), runtime->PersistentScene());
    // Lower than the -1000 of the ordinary Singleton, so these instances come before those as
    // well.
    EXPECT_EQ(clock->GetExecutionOrder(), -1100);
    EXPECT_EQ(runtime->FindObjectsOfType<Clock>().size(), 1u);
}

TEST_F(StartUpSingletonsTest, DataAssetSingletonsLoadTheirNamedResourceAndSkipTheRestSilently) {
    Engine::RuntimeInitialize::Run(Engine::InitializePhase::BeforeSceneLoad);

    ASSERT_NE(Settings::Instance(), nullptr);
    EXPECT_EQ(Settings::Instance()->level, 7);
    EXPECT_EQ(MissingSettings::Instance(), nullptr);
    EXPECT_EQ(UnnamedSettings::Instance(), nullptr);
    // A missing resource and a class without a name both leave Instance null, and neither may log
    // a warning or an error.
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Warning), 0u);
}

}  // namespace
