/*
 * Builds the scene that the camera tests share and offers shortcuts for the usual starting point.
 * SetUp makes the rendering camera with its brain and manager in one batch, so that none of the
 * three is created without the others. Make adds managed cameras, and TwoCameras puts two of them
 * 20 units apart on x, which lets a test read the progress of a blend from X.
 */
#pragma once
// The rendering camera with its brain and the camera manager, and managed cameras made the way scenes make
// them: in one batch with their virtual camera, at a position.
#include <cmath>
#include <string>

#include "VantorTools/CameraManager/CameraManager.h"
#include "VantorTools/CameraManager/ManagedVirtualCamera.h"
#include "engine/Cameras/Camera.h"
#include "engine/Cameras/CameraBrain.h"
#include "engine/Cameras/VirtualCamera.h"
#include "engine/Core/SceneObject.h"
#include "support/RuntimeFixture.h"

namespace Testing {

class CameraFixture : public RuntimeFixture {
protected:
    using CameraManager = VantorTools::CameraManager::CameraManager;
    using ManagedCamera = VantorTools::CameraManager::ManagedCamera;
    using Transition = VantorTools::CameraManager::Transition;
    using Shake = VantorTools::CameraManager::Shake;

    void SetUp() override {
        RuntimeFixture::SetUp();
        runtime->BeginBatch();
        Engine::SceneObject& rendering = Engine::SceneObject::Create("Main Camera");
        camera = &rendering.AddComponent<Engine::Camera>();
        brain = &rendering.AddComponent<Engine::CameraBrain>();
        manager = &rendering.AddComponent<CameraManager>();
        runtime->EndBatch();
        Steps(1);
    }

    // The two types are chosen separately, so a test can pair a managed camera with a kind of
    // virtual camera that does not suit it.
    template <typename Managed = VantorTools::CameraManager::ManagedVirtualCamera,
              typename Kind = Engine::VirtualCamera>
    Managed& Make(const std::string& name, const Engine::Vector3& position = {}) {
        runtime->BeginBatch();
        Engine::SceneObject& object = Engine::SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Kind>();
        Managed& managed = object.AddComponent<Managed>();
        runtime->EndBatch();
        return managed;
    }

    // Two cameras, the first current, and the brain showing it.
    void TwoCameras() {
        first = &Make("First", {-10.0f, 0.0f, 0.0f});
        second = &Make("Second", {10.0f, 0.0f, 0.0f});
        // The first transition has nothing to blend from, so a single step is enough for the brain
        // to show this camera.
        first->Transition({});
        Steps(1);
    }
    // Reads the rendering camera, not a virtual one, so during a blend it gives a value between
    // the two positions.
    float X() const { return camera->GetTransform().Position().x; }

    Engine::Camera* camera = nullptr;
    Engine::CameraBrain* brain = nullptr;
    CameraManager* manager = nullptr;
    // Both stay null until TwoCameras is called.
    ManagedCamera* first = nullptr;
    ManagedCamera* second = nullptr;
};

}  // namespace Testing
