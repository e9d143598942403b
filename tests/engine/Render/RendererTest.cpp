/*
 * Renders small pictures in an offscreen GL context and checks their pixels. The suite shares one
 * window, while SetUp attaches the render service and builds a camera and a sun for the test at
 * hand. Most checks go through PixelAfterFrame, which steps the runtime, saves a screenshot and
 * reads one pixel back; the UI test drives a Renderer and RenderTarget directly. Without an
 * offscreen context the tests are skipped.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <memory>

#include "engine/Cameras/Camera.h"
#include "engine/Core/SceneObject.h"
#include "engine/Graphics/BlobShadow.h"
#include "engine/Graphics/Light.h"
#include "engine/Graphics/MeshRenderer.h"
#include "engine/Graphics/RenderSettings.h"
#include "engine/Input/Screen.h"
#include "engine/Math/Quaternion.h"
#include "engine/Render/RenderService.h"
#include "engine/Render/Window.h"
#include "support/ExpectNear.h"
#include "support/RuntimeFixture.h"
#include "support/TempFolder.h"

using namespace Engine;

namespace {

constexpr int Width = 90;
constexpr int Height = 160;

struct Rgb {
    int r, g, b;
};

// One offscreen GL context for the whole suite; every test renders a small portrait picture.
class RendererTest : public ::Testing::RuntimeFixture {
protected:
    static void SetUpTestSuite() {
        WindowOptions options;
        options.offscreen = true;
        options.width = Width;
        options.height = Height;
        // Ownership passes to the static raw pointer, which TearDownTestSuite deletes. It stays
        // null if no window could be opened, and SetUp tests for that.
        window = Window::Open(options).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        // Skipping returns before the base SetUp has run, so TearDown checks the same pointer and
        // leaves out the base TearDown as well.
        if (!window) GTEST_SKIP() << "no offscreen GL context on this machine";
        ::Testing::RuntimeFixture::SetUp();
        Screen::SetResolution(Width, Height);
        service = &runtime->Service<RenderService>();
        // Attaching already draws a warm-up picture, before the camera and sun below exist; the
        // first test reads its statistics.
        ASSERT_TRUE(service->Attach(*window, 1));
        auto& cameraObject = SceneObject::Create("Main Camera");
        cameraObject.SetTag(Camera::MainCameraTag);
        // A yaw of 90 degrees turns the view along +x. From (-6, 2, 0), objects at y = 2 and z = 0
        // with a larger x land in the middle of the picture.
        cameraObject.GetTransform().SetPositionAndRotation({-6, 2, 0}, Quaternions::Euler(0, 90, 0));
        camera = &cameraObject.AddComponent<Camera>();
        auto& sun = SceneObject::Create("Sun");
        sun.GetTransform().SetRotation(Quaternions::Euler(50, -120, 0));
        sun.AddComponent<Light>();
    }
    void TearDown() override {
        if (!window) return;
        ::Testing::RuntimeFixture::TearDown();
    }
    MeshRenderer& AddMesh(PrimitiveType type, Vector3 position, Vector3 scale, Color color) {
        auto& object = SceneObject::Create("Mesh");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(type);
        renderer.SetColor(color);
        return renderer;
    }
    // Renders one frame and reads the picture back; (x, y) from the top-left corner, as in the PNG.
    Rgb PixelAfterFrame(int x, int y) {
        // Each call advances the runtime by a frame, so two calls in one test compare two
        // successive frames.
        Steps(1);
        const std::string path = (folder / "frame.png").string();
        EXPECT_TRUE(service->SaveScreenshot(path));
        int w = 0, h = 0, channels = 0;
        stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
        // No real channel is negative, so a picture that failed to load cannot pass for black.
        if (!pixels) return {-1, -1, -1};
        EXPECT_EQ(w, Width);
        EXPECT_EQ(h, Height);
        // Rows are stored one after another: at width 90, pixel (5, 5) has index 455, and its red
        // byte is at 1365.
        const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
        const stbi_uc* p = pixels + index * 3;
        const Rgb rgb{p[0], p[1], p[2]};
        stbi_image_free(pixels);
        return rgb;
    }
    // Colours run from 0 to 1 and pixels from 0 to 255, so the expected value is scaled up and the
    // tolerance counts in pixel levels.
    static void ExpectNear(const Rgb& actual, const Color& expected, int tolerance = 3) {
        ::Testing::ExpectNear(Vector3(actual.r, actual.g, actual.b),
                              Vector3(expected.r, expected.g, expected.b) * 255.0f, static_cast<float>(tolerance));
    }

    static inline Window* window = nullptr;
    RenderService* service = nullptr;
    Camera* camera = nullptr;
    Testing::TempFolder folder;
};

// The warm-up is not counted as a rendered frame, yet its statistics show a mesh, a shadow, a
// particle and a debug segment, with 11 draw calls in total.
TEST_F(RendererTest, AttachingDrawsOneOfEveryKindBeforeTheFirstFrame) {
    // SetUp attached the service; nothing else has drawn yet.
    EXPECT_EQ(service->RenderedFrames(), 0);
    const RenderStats& warmUp = service->Stats();
    EXPECT_EQ(warmUp.meshesDrawn, 1);
    EXPECT_EQ(warmUp.shadows, 1);
    EXPECT_EQ(warmUp.particles, 1);
    EXPECT_EQ(warmUp.debugSegments, 1);
    // Meshes, sky, shadows, particles; a plain and two textured quads in each UI space; the debug lines.
    EXPECT_EQ(warmUp.drawCalls, 4 + 6 + 1);
}

TEST_F(RendererTest, TheSkyGradientIsBehindEverything) {
    // The camera looks at the horizon: the top of the picture is above it, the bottom below.
    const Rgb top = PixelAfterFrame(Width / 2, 0);
    // Screen points count y from the bottom, picture rows from the top. Row 0 is therefore y =
    // 159.5, the middle of that pixel, and the last row below is y = 0.5.
    ExpectNear(top, RenderSettings::SkyColorAt(camera->ScreenPointToRay({Width / 2.0f, Height - 0.5f}).direction));
    const Rgb bottom = PixelAfterFrame(Width / 2, Height - 1);
    ExpectNear(bottom, RenderSettings::SkyColorAt(camera->ScreenPointToRay({Width / 2.0f, 0.5f}).direction));
    EXPECT_GT(top.b - top.r, bottom.b - bottom.r) << "bluer above, warmer below";
}

TEST_F(RendererTest, AMeshInFrontIsLitWithItsColour) {
    // The box spans x from -1 to 1, so its near face is 5 units in front of the camera.
    AddMesh(PrimitiveType::Box, {0, 2, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f});
    const Rgb centre = PixelAfterFrame(Width / 2, Height / 2);
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    // Behind the camera: not drawn, and no face is culled the wrong way round (a box seen from inside).
    camera->GetTransform().SetPosition({0, 2, 0});
    const Rgb inside = PixelAfterFrame(Width / 2, Height / 2);
    ExpectNear(inside, RenderSettings::SkyColorAt(camera->GetTransform().Forward()), 4);
}

TEST_F(RendererTest, ThickFogHidesDistantMeshesInTheFogColour) {
    AddMesh(PrimitiveType::Sphere, {30, 2, 0}, {6, 6, 6}, {0.1f, 0.8f, 0.1f});
    // Fog settings are static, not part of the scene, so they hold until they are changed again.
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(1.0f);
    // The sphere's centre is 36 units from the camera, far past the end distance of 10, so the fog
    // colour replaces its green entirely.
    RenderSettings::SetFogEndDistance(10.0f);
    RenderSettings::SetFogColor({0.2f, 0.4f, 0.9f});
    ExpectNear(PixelAfterFrame(Width / 2, Height / 2), {0.2f, 0.4f, 0.9f}, 2);
    RenderSettings::SetFog(false);
    // The same sphere shows green once fog is off, which proves that it was in view all along.
    EXPECT_GT(PixelAfterFrame(Width / 2, Height / 2).g, 100);
}

TEST_F(RendererTest, ASolidColourCameraAndAShadowOnTheGround) {
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.25f, 0.5f, 0.75f});
    ExpectNear(PixelAfterFrame(2, 2), {0.25f, 0.5f, 0.75f}, 1);

    // Looking straight down at a white floor with a shadow caster above its middle.
    camera->GetTransform().SetPositionAndRotation({0, 8, 0}, Quaternions::Euler(90, 90, 0));
    // The top of the floor lies at y = 0, half a unit below the caster and 8 below the camera.
    AddMesh(PrimitiveType::Box, {0, -0.5f, 0}, {20, 1, 20}, Color::White());
    auto& caster = SceneObject::Create("Caster");
    caster.GetTransform().SetPosition({0, 0.5f, 0});
    caster.AddComponent<BlobShadow>().SetRadius(1.5f);
    const Rgb floor = PixelAfterFrame(5, 5);
    const Rgb shaded = PixelAfterFrame(Width / 2, Height / 2);
    // The margin of 60 is over the sum of three channels, about 20 levels in each.
    EXPECT_LT(shaded.r + shaded.g + shaded.b, floor.r + floor.g + floor.b - 60);
    const Rgb floorAgain = PixelAfterFrame(5, 5);
    // Nothing in the scene changed, so the sums must match exactly; GL state left over from the
    // shadow pass would make them differ.
    EXPECT_EQ(floorAgain.r + floorAgain.g + floorAgain.b, floor.r + floor.g + floor.b)
        << "the next frame after a shadow looks the same";
}

TEST_F(RendererTest, TheUiDrawListIsDrawnOverTheScene) {
    UIDrawList ui;
    ui.screenWidth = Width;
    ui.screenHeight = Height;
    UIQuad quad;
    // Corners are in pixels with y going up: the quad covers x from 0 to 30 and y from 0 to 40.
    quad.corners = {Vector3(0, 0, 0), Vector3(0, 40, 0), Vector3(30, 40, 0), Vector3(30, 0, 0)};  // bottom-left
    quad.uvs = {Vector2(0, 1), Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)};
    quad.color = {0.0f, 1.0f, 0.0f, 0.5f};
    ui.quads.push_back(quad);
    ui.layers.push_back({UISpace::Screen, 0, 1, Vector3(0.0f), 0, 1});
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({1.0f, 0.0f, 0.0f});

    // A renderer of its own lets the test pass in a hand-made draw list and read the target
    // directly.
    Renderer renderer;
    ASSERT_TRUE(renderer.Initialize());
    RenderTarget target;
    ASSERT_TRUE(target.Ensure(Width, Height, 1));
    target.BindForDrawing();
    renderer.Render(*runtime, Width, Height, 0.0f, &ui);
    const std::vector<std::uint8_t> pixels = target.ReadPixels();  // bottom row first
    auto at = [&](int x, int y) {
        // Four bytes per pixel and the bottom row first, so (10, 10) falls inside the quad at the
        // bottom left, unlike the top-left coordinates of PixelAfterFrame.
        return &pixels[(static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4];
    };
    // At alpha 0.5 the red background and the green quad each give 255 * 0.5, or about 128.
    EXPECT_NEAR(at(10, 10)[0], 128, 2) << "half the red background";
    EXPECT_NEAR(at(10, 10)[1], 128, 2) << "half the green quad";
    EXPECT_EQ(at(60, 100)[1], 0) << "outside the quad";
    renderer.Release();
}

TEST_F(RendererTest, AScreenshotIsWrittenAfterTheFrameItWasAskedFor) {
    const std::string path = (folder / "asked.png").string();
    // The request is merely noted here; the file is written once the next step has rendered a
    // frame.
    service->RequestScreenshot(path);
    EXPECT_TRUE(service->HasPendingScreenshot());
    Steps(1);
    EXPECT_FALSE(service->HasPendingScreenshot());
    int w = 0, h = 0, channels = 0;
    // stbi_info reads the size from the header without decoding the pixels.
    ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, Width);
    EXPECT_EQ(h, Height);
    EXPECT_EQ(service->ScreenshotFailures(), 0);
    EXPECT_EQ(service->RenderedFrames(), 1);
}

}  // namespace
