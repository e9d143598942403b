// Frames of the camera brain: 12 virtual cameras (one blending) with 3 running shakes composed by the camera
// manager, budget 5 µs; a clear shot choosing among 4 children by ray casts, budget 10 µs. Each figure is a whole
// runtime frame in which the cameras are the only work; the empty frame is measured alongside.
#include <benchmark/benchmark.h>

#include <memory>

#include "VantorTools/CameraManager/CameraManager.h"
#include "engine/Cameras/Camera.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Cameras/ClearShot.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/Collider.h"

using namespace Engine;
using VantorTools::CameraManager::CameraManager;
using VantorTools::CameraManager::Shake;

namespace {

constexpr float kLongTime = 1e6f;  // nothing completes while measuring

struct Setup {
    Setup() {
        Log::SetStandardErrorEnabled(false);
        runtime = std::make_unique<Runtime>();
        runtime->BeginBatch();
        rendering = &SceneObject::Create("Main Camera");
        rendering->AddComponent<Camera>();
        brain = &rendering->AddComponent<CameraBrain>();
        manager = &rendering->AddComponent<CameraManager>();
        runtime->EndBatch();
        target = &SceneObject::Create("Runner").GetTransform();
    }
    ~Setup() {
        runtime.reset();
        Log::SetStandardErrorEnabled(true);
    }
    VirtualCamera& Following(int priority, const Vector3& offset) {
        auto& camera = SceneObject::Create("Camera").AddComponent<VirtualCamera>();
        camera.SetFollow(target);
        camera.SetLookAt(target);
        camera.SetFollowOffset(offset);
        camera.SetDamping(Vector3(0.5f));
        camera.SetAimDamping(0.5f);
        camera.SetPriority(priority);
        return camera;
    }
    // Frames in which the runner moves on, so that the live cameras have something to follow.
    void Frames(benchmark::State& state, bool moving = true) {
        float x = 0.0f;
        for (auto _ : state) {
            x += 0.1f;
            if (moving) target->SetPosition({x, 0.0f, 0.0f});
            runtime->Step();
        }
    }
    std::unique_ptr<Runtime> runtime;
    SceneObject* rendering = nullptr;
    CameraBrain* brain = nullptr;
    CameraManager* manager = nullptr;
    Transform* target = nullptr;
};

void BM_EmptyFrame(benchmark::State& state) {
    Setup setup;
    setup.Frames(state);
}
BENCHMARK(BM_EmptyFrame);

void BM_BrainTwelveCamerasOneBlendingThreeShakes(benchmark::State& state) {
    Setup setup;
    setup.brain->SetDefaultBlend({BlendStyle::EaseInOut, kLongTime, {}});
    for (int i = 0; i < 11; ++i) setup.Following(i, {-8.0f, 6.0f, static_cast<float>(i)});
    setup.runtime->Step();
    setup.Following(20, {6.0f, 4.0f, -4.0f});  // the blend to it lasts the whole measurement
    for (int i = 0; i < 3; ++i) {
        setup.manager->ShakePlay(Shake::SmoothTypes::EaseInOut, Shake::NoiseTypes::Perlin, {0.2f, 0.2f, 0.0f},
                                 {0.0f, 0.0f, 2.0f}, 10.0f + static_cast<float>(i));
    }
    setup.runtime->Step();
    setup.Frames(state);
    state.counters["blending"] = setup.brain->IsBlending() ? 1.0 : 0.0;
    state.counters["shakes"] = static_cast<double>(CameraManager::Shakes().size());
}
BENCHMARK(BM_BrainTwelveCamerasOneBlendingThreeShakes);

void BM_ClearShotFourChildrenByRayCasts(benchmark::State& state) {
    Setup setup;
    // A course of 200 boxes, and two walls between the target and the first two children.
    for (int i = 0; i < 200; ++i) {
        auto& box = SceneObject::Create("Box").AddComponent<BoxCollider>();
        box.GetTransform().SetPosition(
            {static_cast<float>(i % 20) * 6.0f - 40.0f, -1.0f, static_cast<float>(i / 20) * 6.0f - 30.0f});
    }
    auto& shot = SceneObject::Create("Shot").AddComponent<ClearShot>();
    shot.SetLookAt(setup.target);
    const Vector3 places[] = {{-10.0f, 1.0f, 0.0f}, {0.0f, 1.0f, -10.0f}, {0.0f, 1.0f, 10.0f}, {10.0f, 6.0f, 0.0f}};
    for (const Vector3& place : places) {
        auto& child = SceneObject::Create("Child", &shot.GetTransform()).AddComponent<VirtualCamera>();
        child.SetFollow(setup.target);
        child.SetLookAt(setup.target);
        child.SetFollowOffset(place);
    }
    for (const Vector3& wall : {Vector3(-5.0f, 1.0f, 0.0f), Vector3(0.0f, 1.0f, -5.0f)}) {
        auto& box = SceneObject::Create("Wall").AddComponent<BoxCollider>();
        box.SetSize({1.0f, 4.0f, 1.0f});
        box.GetTransform().SetPosition(wall);
    }
    setup.runtime->Step();
    setup.Frames(state, false);  // the runner stands still so that the walls keep blocking
    state.counters["blocked"] = (shot.IsShotBlocked(*shot.ChildCameras()[0]) ? 1.0 : 0.0) +
                                (shot.IsShotBlocked(*shot.ChildCameras()[1]) ? 1.0 : 0.0);
}
BENCHMARK(BM_ClearShotFourChildrenByRayCasts);

}  // namespace

BENCHMARK_MAIN();
