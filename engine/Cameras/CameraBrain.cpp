#include "engine/Cameras/CameraBrain.h"

#include <cstdio>
#include <string>

#include "engine/Cameras/Camera.h"
#include "engine/Cameras/VirtualCameraBase.h"
#include "engine/Cameras/VirtualCameraService.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Reflection/Registration.h"

namespace Engine {

namespace {
std::string FormatSeconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    return text;
}
}  // namespace

CameraBrain::~CameraBrain() {
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (auto* service = runtime->FindService<VirtualCameraService>()) service->RemoveBrain(*this);
    }
}

void CameraBrain::OnEnable() { VirtualCameraService::Current().AddBrain(*this); }

void CameraBrain::OnDisable() {
    if (auto* service = Runtime::Current().FindService<VirtualCameraService>()) service->RemoveBrain(*this);
}

Camera* CameraBrain::OutputCamera() const { return Owner().GetComponent<Camera>(); }

bool CameraBrain::Shows(const VirtualCameraBase& camera) const {
    if (m_activeCamera.Get() == &camera) return true;
    return m_activeBlend && m_activeBlend->Uses(camera);
}

void CameraBrain::Activate(VirtualCameraBase* incoming, float deltaTime) {
    VirtualCameraBase* outgoing = m_activeCamera.Get();
    const bool hadCamera = m_hasOutput && (outgoing || m_activeBlend);
    m_activeCamera = Ref<VirtualCameraBase>(incoming);
    if (!incoming) {
        m_activeBlend.reset();
        return;
    }
    incoming->UpdateCameraState(deltaTime);
    if (hadCamera && m_defaultBlend.Duration() > 0.0f) {
        m_activeBlend = std::make_unique<CameraBlend>(outgoing, m_output, std::move(m_activeBlend), incoming, m_defaultBlend);
        Log::Info("[Cameras] " + incoming->Owner().Name() + " goes live at frame " + std::to_string(Time::FrameCount()) +
                  ", blending from " +
                  (outgoing ? outgoing->Owner().Name() : std::string("a blend")) + " over " +
                  FormatSeconds(m_activeBlend->Duration()) + " s");
    } else {
        m_activeBlend.reset();
        Log::Info("[Cameras] " + incoming->Owner().Name() + " is live (cut)");
    }
    OnCameraActivated.Invoke(incoming, outgoing);
}

void CameraBrain::ManualUpdate() {
    const float deltaTime = m_ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    VirtualCameraBase* live = VirtualCameraService::Current().HighestPriorityCamera();
    if (live != m_activeCamera.Get()) {
        // An interrupted blend goes on under the new one, so it moves on this frame too.
        if (m_activeBlend) m_activeBlend->Update(deltaTime);
        Activate(live, deltaTime);
        if (m_activeBlend) m_activeBlend->Update(0.0f);
    } else if (m_activeBlend) {
        m_activeBlend->Update(deltaTime);
    } else if (live) {
        live->UpdateCameraState(deltaTime);
    }

    if (m_activeBlend) {
        m_output = m_activeBlend->State();
        if (m_activeBlend->IsComplete()) {
            m_activeBlend.reset();
            if (live) Log::Info("[Cameras] " + live->Owner().Name() + " is live (blend done)");
        }
    } else if (live) {
        m_output = live->State();
    } else {
        return;  // nothing to show: the camera stays where it is
    }
    m_hasOutput = true;
    GetTransform().SetPositionAndRotation(m_output.position, m_output.rotation);
    if (Camera* camera = OutputCamera()) {
        camera->SetFieldOfView(m_output.lens.fieldOfView);
        camera->SetNearClipPlane(m_output.lens.nearClipPlane);
        camera->SetFarClipPlane(m_output.lens.farClipPlane);
    }
}

}  // namespace Engine

ENGINE_REGISTER(Engine::CameraBrain) {
    type.Field("m_defaultBlend", &Engine::CameraBrain::m_defaultBlend);
    type.Field("m_ignoreTimeScale", &Engine::CameraBrain::m_ignoreTimeScale);
}
