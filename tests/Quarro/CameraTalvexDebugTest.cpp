// The camera's tuning hook: it takes the camera's lens and pose at creation, owns them while enabled, and
// resets to what it took.
#include <gtest/gtest.h>

#include "Quarro/CameraTalvexDebug.h"
#include "VantorTools/Talvex/Command.h"
#include "engine/Cameras/Camera.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/TypeRegistry.h"
#include "support/RuntimeFixture.h"

namespace {

using CameraTalvexDebugTest = Testing::RuntimeFixture;

TEST_F(CameraTalvexDebugTest, TakesTheCameraAtCreationAppliesItsFieldsEveryFrameAndResets) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Run Camera");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(60.9f);
    object.GetTransform().SetPosition({1.0f, 12.0f, -20.0f});
    object.GetTransform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    auto& debug = object.AddComponent<Quarro::CameraTalvexDebug>();
    EXPECT_EQ(debug.m_fov, 60);  // truncated
    EXPECT_FLOAT_EQ(debug.m_posY, 12.0f);
    EXPECT_NEAR(debug.m_rotX, 30.0f, 1e-3f);

    debug.m_fov = 90;
    debug.m_posX = -3.0f;
    debug.m_rotY = 45.0f;
    Steps(1);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 90.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, -3.0f);
    EXPECT_NEAR(object.GetTransform().EulerAngles().y, 45.0f, 1e-3f);

    debug.Reset();
    Steps(1);
    EXPECT_EQ(debug.m_fov, 60);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 1.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
}

TEST_F(CameraTalvexDebugTest, ItsSevenFieldsAreSlidersAndResetIsAButton) {
    const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().Find("Quarro::CameraTalvexDebug");
    ASSERT_NE(info, nullptr);
    using VantorTools::Talvex::Command;
    const auto fov = Command::Of(info->FindField("m_fov")->attributes).value();
    EXPECT_EQ(fov.rangeInt, Engine::Vector2Int(10, 200));
    EXPECT_EQ(Command::Of(info->FindField("m_posZ")->attributes)->rangeFloat, Engine::Vector2(-50.0f, 0.0f));
    EXPECT_EQ(Command::Of(info->FindField("m_rotZ")->attributes)->rangeFloat, Engine::Vector2(-90.0f, 90.0f));
    EXPECT_EQ(Command::Of(info->FindMethod("Reset")->attributes)->description, "");
    EXPECT_EQ(info->FindField("m_initFov"), nullptr);
}

}  // namespace
