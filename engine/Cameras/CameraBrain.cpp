/*
 * Turns the service's highest-priority virtual camera into the pose and lens of the object this
 * component sits on. ManualUpdate lets m_live switch cameras or advance its blend, then reads the
 * result into m_output, and then writes the transform and the Camera. m_output survives between
 * updates because it is the picture the next blend starts from. Enabling adds the brain to the
 * service; disabling and destruction both take it out.
 */
#include "engine/Cameras/CameraBrain.h"

#include <cstdio>
#include <string>

#include "engine/Cameras/Camera.h"
#include "engine/Cameras/VirtualCameraBase.h"
#include "engine/Cameras/VirtualCameraService.h"
#include "engine/Core/Log.h"
#include "engine/Core/LogTags.h"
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
    // Destruction may come when there is no current runtime, and then there is no service to
    // leave.
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (auto* service = runtime->FindService<VirtualCameraService>()) service->RemoveBrain(*this);
    }
}

void CameraBrain::OnEnable() { VirtualCameraService::Current().AddBrain(*this); }

void CameraBrain::OnDisable() {
    if (auto* service = Runtime::Current().FindService<VirtualCameraService>()) service->RemoveBrain(*this);
}

Camera* CameraBrain::OutputCamera() const { return Owner().GetComponent<Camera>(); }

bool CameraBrain::Shows(const VirtualCameraBase& camera) const { return m_live.Shows(camera); }

void CameraBrain::TellActivated(VirtualCameraBase* incoming, VirtualCameraBase* outgoing) {
    // Going from a camera to none is also a change, but it is neither logged nor raised.
    if (!incoming) return;
    // m_live has already switched by now, so a blend found here is the one just started for
    // incoming.
    if (const CameraBlend* blend = m_live.Blend()) {
        LogTags::Cameras.Info("" + incoming->Owner().Name() + " goes live at frame " +
                              std::to_string(Time::FrameCount()) + ", blending from " +
                              (outgoing ? outgoing->Owner().Name() : std::string("a blend")) + " over " +
                              FormatSeconds(blend->Duration()) + " s");
    } else {
        LogTags::Cameras.Info("" + incoming->Owner().Name() + " is live (cut)");
    }
    OnCameraActivated.Invoke(incoming, outgoing);
}

void CameraBrain::ManualUpdate() {
    const float deltaTime = m_ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    VirtualCameraBase* live = VirtualCameraService::Current().HighestPriorityCamera();
    // Read before Show, which overwrites the camera m_live holds.
    VirtualCameraBase* outgoing = m_live.Camera();
    // m_output still holds the previous update's state here, which is what a blend must start
    // from. Until something has been output, m_hasOutput is false and the first camera cuts in.
    if (m_live.Show(live, m_defaultBlend, m_hasOutput, m_output, deltaTime)) TellActivated(live, outgoing);
    bool blendEnded = false;
    if (!m_live.Output(m_output, &blendEnded)) return;  // nothing to show: the camera stays where it is
    if (blendEnded && live) LogTags::Cameras.Info("" + live->Owner().Name() + " is live (blend done)");
    // Stays true through a later gap with no camera. The next camera still cuts in, as m_live then
    // has neither a previous camera nor a blend.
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
