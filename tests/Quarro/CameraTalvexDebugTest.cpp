// The camera's tuning hook: it takes the virtual camera's lens and pose at creation, moves the camera only
// when it is edited, and resets to what it took.
#include "support/TestPaths.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Quarro/CameraTalvexDebug.h"
#include "VantorTools/CameraManager/CameraManager.h"
#include "VantorTools/Talvex/Command.h"
#include "engine/Assets/AssetDatabase.h"
#include "engine/Assets/SceneFile.h"
#include "engine/Cameras/Camera.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Core/SceneObject.h"
#include "engine/Reflection/TypeRegistry.h"
#include "support/RuntimeFixture.h"

namespace {

using CameraTalvexDebugTest = Testing::RuntimeFixture;

TEST_F(CameraTalvexDebugTest, TakesTheCameraAtCreationAppliesItsFieldsEveryFrameAndResets) {
    // The lens and pose are set before the hook is added, because it copies them at creation;
    // adding it earlier would record the defaults.
    Engine::SceneObject& object = Engine::SceneObject::Create("Run Camera");
    Engine::VirtualCamera& camera = object.AddComponent<Engine::VirtualCamera>();
    Engine::LensSettings lens = camera.Lens();
    // A fraction of .9 tells truncation from rounding: the int field must show 60, where rounding
    // would give 61.
    lens.fieldOfView = 60.9f;
    camera.SetLens(lens);
    object.GetTransform().SetPosition({1.0f, 12.0f, -20.0f});
    object.GetTransform().SetEulerAngles({30.0f, 0.0f, 0.0f});
    auto& debug = object.AddComponent<Quarro::CameraTalvexDebug>();
    EXPECT_EQ(debug.m_fov, 60);  // truncated
    EXPECT_FLOAT_EQ(debug.m_posY, 12.0f);
    EXPECT_NEAR(debug.m_rotX, 30.0f, 1e-3f);

    // The fields are written directly, as a slider would do, and nothing reaches the camera until
    // the next frame has run.
    debug.m_fov = 90;
    debug.m_posX = -3.0f;
    debug.m_rotY = 45.0f;
    Steps(1);
    EXPECT_FLOAT_EQ(camera.Lens().fieldOfView, 90.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, -3.0f);
    EXPECT_NEAR(object.GetTransform().EulerAngles().y, 45.0f, 1e-3f);

    // Reset puts the recorded values back into the fields; the step after it lets them reach the
    // lens and the transform.
    debug.Reset();
    Steps(1);
    EXPECT_EQ(debug.m_fov, 60);
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, 1.0f);
    // The lens returns to 60 and not to 60.9, since the value goes through the int field and its
    // fraction was dropped at creation.
    EXPECT_FLOAT_EQ(camera.Lens().fieldOfView, 60.0f);
}

TEST_F(CameraTalvexDebugTest, ItsSevenFieldsAreSlidersAndResetIsAButton) {
    const Engine::ClassInfo* info = Engine::TypeRegistry::Instance().Find("Quarro::CameraTalvexDebug");
    // ASSERT, because info is dereferenced in the lines that follow.
    ASSERT_NE(info, nullptr);
    using VantorTools::Talvex::Command;
    // The slider's range is read from the field's reflected attributes, where value() throws if
    // the field carries no command.
    const auto fov = Command::Of(info->FindField("m_fov")->attributes).value();
    EXPECT_EQ(fov.rangeInt, Engine::Vector2Int(10, 200));
    EXPECT_EQ(Command::Of(info->FindField("m_posZ")->attributes)->rangeFloat, Engine::Vector2(-50.0f, 0.0f));
    EXPECT_EQ(Command::Of(info->FindField("m_rotZ")->attributes)->rangeFloat, Engine::Vector2(-90.0f, 90.0f));
    EXPECT_EQ(Command::Of(info->FindMethod("Reset")->attributes)->description, "");
    // The recorded starting value is deliberately absent from the reflected fields, so it cannot
    // show up as a slider.
    EXPECT_EQ(info->FindField("m_initFov"), nullptr);
}

// The shipped run camera, which carries the hook, trailing a runner that runs, swerves and hops.
class RunCameraPathTest : public Testing::RuntimeFixture {
protected:
    // The base fixture comes first because the runner needs its scene, and the asset root must be
    // set before RunCamera loads its prefab.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::AssetDatabase::SetRoot(QUARRO_TEST_ASSETS);
        runner = &Engine::SceneObject::Create("Runner").GetTransform();
    }
    // What the main scene holds for the cameras (the drawing camera, its brain, the manager), and the run
    // camera, all new.
    Engine::VirtualCamera& RunCamera() {
        // On a second call the old drawing camera and its brain are removed at once, so that two
        // brains never run side by side. The earlier virtual camera is not touched here; the
        // caller has to destroy it.
        if (camera) Engine::DestroyImmediate(camera->Owner());
        Engine::SceneObject& rendering = Engine::SceneObject::Create("Rendering");
        camera = &rendering.AddComponent<Engine::Camera>();
        rendering.AddComponent<Engine::CameraBrain>();
        const Engine::Prefab* prefab = Engine::AssetDatabase::LoadPrefab("RunCamera");
        EXPECT_NE(prefab, nullptr);
        Engine::SceneObject* object = Engine::Instantiate(*prefab);
        auto* virtualCamera = object->GetComponent<Engine::VirtualCamera>();
        // Switched on and live, as the camera manager makes the level's first camera.
        object->SetActive(true);
        virtualCamera->SetPriority(10);
        virtualCamera->SetFollow(runner);
        virtualCamera->SetLookAt(runner);
        return *virtualCamera;
    }
    // Stored by value, so a path can still be compared after its camera has been destroyed.
    struct Pose {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };
    // The drawing camera's pose over four seconds of the runner's run, from the course's start.
    std::vector<Pose> Path(int frames = 240) {
        // Frame 0 puts the runner back at the origin and the positions depend on the frame number
        // alone, so calling this twice gives the same run.
        std::vector<Pose> path;
        for (int frame = 0; frame < frames; ++frame) {
            const float t = static_cast<float>(frame) / 60.0f;
            // A hop takes the first 0.5 s of every 1.5 s: half a sine wave that peaks at 2 after
            // 0.25 s and is back at 0 when the hop ends.
            const float hop = std::fmod(t, 1.5f) < 0.5f ? 2.0f * std::sin(std::fmod(t, 1.5f) * 6.2832f) : 0.0f;
            runner->SetPosition({8.0f * t, std::max(0.0f, hop), 4.5f * std::sin(t * 1.7f)});
            Steps(1);
            // Read after the step, so the pose already answers the runner's position of this
            // frame.
            path.push_back({camera->GetTransform().Position(), camera->GetTransform().Rotation()});
        }
        return path;
    }

    // The drawing camera, not the virtual one that RunCamera returns; null until RunCamera has
    // been called.
    Engine::Camera* camera = nullptr;
    Engine::Transform* runner = nullptr;
};

TEST_F(RunCameraPathTest, TheHookLeftAloneChangesNothingOfHowTheRunCameraTrails) {
    Engine::VirtualCamera& tuned = RunCamera();
    ASSERT_NE(tuned.Owner().GetComponent<Quarro::CameraTalvexDebug>(), nullptr) << "the run camera carries the hook";
    const std::vector<Pose> with = Path();
    // Destroyed before the second camera is made, or both would compete for the one drawing
    // camera.
    Engine::DestroyImmediate(tuned.Owner());

    Engine::VirtualCamera& plain = RunCamera();
    // The hook is removed before the first frame, so the two runs differ in nothing but its
    // presence.
    Engine::DestroyImmediate(*plain.Owner().GetComponent<Quarro::CameraTalvexDebug>());
    const std::vector<Pose> without = Path();
    ASSERT_EQ(with.size(), without.size());
    for (std::size_t frame = 0; frame < with.size(); ++frame) {
        ASSERT_LT(glm::distance(with[frame].position, without[frame].position), 1e-4f) << "frame " << frame;
        // A quaternion and its negative describe the same rotation, hence the absolute value: 1
        // means equal, whatever the sign.
        ASSERT_GT(std::abs(glm::dot(with[frame].rotation, without[frame].rotation)), 1.0f - 1e-6f) << "frame " << frame;
    }
}

// On a camera that follows, a position edit moves where it trails from; the reset takes it back.
TEST_F(RunCameraPathTest, AnEditMovesTheFollowingCameraAndTheResetTakesItBack) {
    Engine::VirtualCamera& run = RunCamera();
    auto& debug = *run.Owner().GetComponent<Quarro::CameraTalvexDebug>();
    Path(60);
    // Taken after a second of trailing and before the edit; the checks below measure against these
    // values.
    const Engine::Vector3 offset = run.FollowOffset();
    const float fov = run.Lens().fieldOfView;
    EXPECT_NEAR(debug.m_posY, run.GetTransform().Position().y, 0.01f) << "left alone, the fields show the live pose";
    // Added to the shown value, because on a following camera the difference counts: 3 more in the
    // field becomes 3 more in the follow offset.
    debug.m_posY += 3.0f;
    debug.m_fov = 40;
    Steps(1);
    EXPECT_EQ(run.FollowOffset(), offset + Engine::Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(run.Lens().fieldOfView, 40.0f);
    const float before = runner->Position().y;
    // The runner stands still from here on, so two seconds let the camera settle at its new height
    // before it is measured.
    Steps(120);
    EXPECT_NEAR(camera->GetTransform().Position().y - before, offset.y + 3.0f, 0.05f) << "it trails from 3 higher";
    debug.Reset();
    Steps(1);
    EXPECT_EQ(run.FollowOffset(), offset);
    EXPECT_FLOAT_EQ(run.Lens().fieldOfView, fov);
}

}  // namespace
