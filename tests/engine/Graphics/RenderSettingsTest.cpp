/*
 * Covers the global render settings: their defaults, fog strength over distance, ambient light by
 * surface direction, the sky gradient, and loading them from a scene. Most tests set values
 * through the static RenderSettings calls and compare a computed visibility or colour with one
 * worked out by hand. The last test goes through the scene loader instead, where a component in
 * the scene data carries the settings into the same static state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Assets/SceneFile.h"
#include "engine/Graphics/RenderSettings.h"
#include "engine/Graphics/SceneRenderSettings.h"
#include "support/RuntimeFixture.h"

using namespace Engine;

namespace {

class RenderSettingsTest : public Testing::RuntimeFixture {
protected:
};

// Compares red, green and blue within a small tolerance. Alpha is not looked at.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
}

TEST_F(RenderSettingsTest, DefaultsAreTrilightWithoutFogUnderALighterSkyThanGround) {
    EXPECT_EQ(RenderSettings::AmbientMode(), AmbientMode::Trilight);
    EXPECT_FALSE(RenderSettings::Fog());
    // Visibility 1 means nothing is hidden. With fog off that holds even at a distance of 1000.
    EXPECT_EQ(RenderSettings::FogVisibility(1000.0f), 1.0f);
    EXPECT_EQ(RenderSettings::AmbientIntensity(), 1.0f);
    auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
    EXPECT_GT(brightness(RenderSettings::AmbientSkyColor()), brightness(RenderSettings::AmbientGroundColor()));
    EXPECT_LT(RenderSettings::SkyTopColor().r, RenderSettings::SkyTopColor().b) << "a blue sky";
    // The single ambient light value reads the same colour as the sky part of the three-colour
    // setup.
    EXPECT_EQ(RenderSettings::AmbientLight(), RenderSettings::AmbientSkyColor());
}

TEST_F(RenderSettingsTest, FogVisibilityByMode) {
    struct Case {
        FogMode mode;
        float distance;
        float expected;
    };
    RenderSettings::SetFog(true);
    RenderSettings::SetFogDensity(0.05f);
    RenderSettings::SetFogStartDistance(10.0f);
    RenderSettings::SetFogEndDistance(50.0f);
    // Linear fog falls from start to end: at 30 it is (50 - 30) / (50 - 10) = 0.5, clamped to 1
    // before 10 and to 0 past 50. The exponential modes use density times distance: 0.05 * 20 = 1
    // gives exp(-1) in both, since 1 squared is 1. At 40 the product is 2, so the squared mode
    // gives exp(-4).
    const Case cases[] = {
        {FogMode::Linear, 5.0f, 1.0f},
        {FogMode::Linear, 30.0f, 0.5f},
        {FogMode::Linear, 80.0f, 0.0f},
        {FogMode::Exponential, 20.0f, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 20.0f, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 40.0f, std::exp(-4.0f)},
        {FogMode::Exponential, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        RenderSettings::SetFogMode(c.mode);
        EXPECT_NEAR(RenderSettings::FogVisibility(c.distance), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
    // Negative input is raised to 0 when it is set, so reading it back shows the stored value and
    // not the one passed in.
    RenderSettings::SetFogDensity(-1.0f);
    EXPECT_EQ(RenderSettings::FogDensity(), 0.0f) << "a negative density would brighten with distance";
}

TEST_F(RenderSettingsTest, AmbientLightByWhereASurfaceFaces) {
    RenderSettings::SetAmbientSkyColor({0.8f, 0.8f, 1.0f});
    RenderSettings::SetAmbientEquatorColor({0.5f, 0.5f, 0.5f});
    RenderSettings::SetAmbientGroundColor({0.2f, 0.1f, 0.0f});
    ExpectColorNear(RenderSettings::AmbientAt(Vectors::Up), {0.8f, 0.8f, 1.0f});
    ExpectColorNear(RenderSettings::AmbientAt(Vectors::Right), {0.5f, 0.5f, 0.5f});
    ExpectColorNear(RenderSettings::AmbientAt(Vectors::Down), {0.2f, 0.1f, 0.0f});
    // The blend follows the normal's y, here 0.7071, from the equator colour towards the sky
    // colour: red is 0.5 + 0.3 * 0.7071 = 0.712 and blue 0.5 + 0.5 * 0.7071 = 0.854.
    ExpectColorNear(RenderSettings::AmbientAt(Normalized(Vector3(1.0f, 1.0f, 0.0f))),
                    {0.5f + 0.3f * 0.70710678f, 0.5f + 0.3f * 0.70710678f, 0.5f + 0.5f * 0.70710678f});

    RenderSettings::SetAmbientMode(AmbientMode::Flat);
    RenderSettings::SetAmbientIntensity(0.5f);
    // Flat mode ignores the direction, so even a surface facing down gets the sky colour, here
    // halved by the intensity: 0.8 becomes 0.4 and 1.0 becomes 0.5.
    ExpectColorNear(RenderSettings::AmbientAt(Vectors::Down), {0.4f, 0.4f, 0.5f});

    RenderSettings::SetAmbientMode(AmbientMode::Sky);
    // The intensity is put back to 1 so that the sky colours can be compared unscaled.
    RenderSettings::SetAmbientIntensity(1.0f);
    // In this mode the ambient light comes from the sky's own gradient, not from the three ambient
    // colours set above.
    ExpectColorNear(RenderSettings::AmbientAt(Vectors::Up), RenderSettings::SkyTopColor());
    ExpectColorNear(RenderSettings::AmbientAt(Vectors::Forward), RenderSettings::SkyHorizonColor());
}

TEST_F(RenderSettingsTest, TheSkyGoesFromHorizonToTopAndBottom) {
    ExpectColorNear(RenderSettings::SkyColorAt(Vectors::Up), RenderSettings::SkyTopColor());
    ExpectColorNear(RenderSettings::SkyColorAt(Vectors::Right), RenderSettings::SkyHorizonColor());
    ExpectColorNear(RenderSettings::SkyColorAt(Vectors::Down), RenderSettings::SkyBottomColor());
    // Once normalized, the two directions climb to y = 0.196 and y = 0.894. Their order in red
    // shows that the gradient also runs the right way between its end points.
    const float low = RenderSettings::SkyColorAt(Normalized(Vector3(1.0f, 0.2f, 0.0f))).r;
    const float high = RenderSettings::SkyColorAt(Normalized(Vector3(1.0f, 2.0f, 0.0f))).r;
    EXPECT_GT(low, high) << "redder near the horizon, bluer overhead";
}

TEST_F(RenderSettingsTest, ASceneAppliesItsSettingsWhenLoaded) {
    const Json scene = Json::parse(R"({"name": "Lit", "objects": [{"id": 1, "name": "Environment",
        "components": [{"type": "Engine::SceneRenderSettings", "fields": {"m_environment": {
            "ambientMode": "Flat", "ambientSkyColor": "#336699", "fog": true, "fogMode": "Linear",
            "fogStartDistance": 5, "fogEndDistance": 15}}}]}]})");
    const SceneLoadResult loaded = SceneFile::Load(scene, "Lit.scene.json", runtime->CreateScene("Lit"));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    ASSERT_TRUE(loaded.errors.empty()) << loaded.errors.front();
    EXPECT_EQ(RenderSettings::AmbientMode(), AmbientMode::Flat);
    EXPECT_EQ(RenderSettings::AmbientSkyColor().ToHex(), "#336699");
    // Fog from 5 to 15 leaves (15 - 10) / (15 - 5) = 0.5 at distance 10, which needs the switch,
    // the mode and both distances to have arrived.
    EXPECT_NEAR(RenderSettings::FogVisibility(10.0f), 0.5f, 1e-5f);
    EXPECT_EQ(RenderSettings::SkyTopColor(), RenderEnvironment{}.skyTopColor) << "unset fields keep their defaults";
}

}  // namespace
