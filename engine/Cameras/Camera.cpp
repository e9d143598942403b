/*
 * Keeps a per-runtime list of enabled cameras and converts points between world, viewport and
 * screen space. OnEnable adds a camera to the list, OnDisable and the destructor remove it, and
 * Main searches it. World-to-viewport goes through the view and projection matrices, while the way
 * back is built from the field of view and aspect and then the inverse view matrix. The screen
 * versions scale by the pixel size, and rays run through two unprojected points, so a view matrix
 * override affects them all.
 */
#include "engine/Cameras/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Transform.h"
#include "engine/Input/Screen.h"
#include "engine/Math/Mathf.h"
#include "engine/Reflection/Registration.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

namespace {

struct EnabledCameras final : RuntimeService {
    std::vector<Camera*> cameras;
};

std::vector<Camera*>& Enabled() { return Runtime::Current().Service<EnabledCameras>().cameras; }

void Forget(Camera* camera) {
    // Also while the runtime shuts down, when the list may be gone already.
    const Runtime* runtime = Runtime::CurrentOrNull();
    if (auto* list = runtime ? runtime->FindService<EnabledCameras>() : nullptr) std::erase(list->cameras, camera);
}

// The transform looks along +z but GL camera space looks along -z, so the view matrix mirrors z
// after world-to-local.
const Matrix4x4 FlipZ = glm::scale(Matrix4x4(1.0f), Vector3(1.0f, 1.0f, -1.0f));

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : Enabled()) {
        if (camera->Owner().CompareTag(MainCameraTag)) return camera;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() { return Enabled(); }

// A camera destroyed while still listed would otherwise leave a dangling pointer behind.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    // A repeated enable must not list the camera twice; it keeps its first place in the order.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

// Keeps the half angle above 0 and below 90 degrees, where its tangent is positive and finite.
void Camera::SetFieldOfView(float degrees) { m_fieldOfView = std::clamp(degrees, 1e-3f, 179.0f); }

void Camera::SetNearClipPlane(float distance) {
    // The negated comparison refuses NaN along with zero and negative values; the old distance
    // then stays in force.
    if (!(distance > 0.0f)) {
        Log::Warning("Camera " + Owner().Name() + ": the near clip plane must be in front of the camera");
        return;
    }
    m_nearClipPlane = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (!(distance > 0.0f)) {
        Log::Warning("Camera " + Owner().Name() + ": the far clip plane must be in front of the camera");
        return;
    }
    m_farClipPlane = distance;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    if (m_worldToCameraOverride) return *m_worldToCameraOverride;
    return FlipZ * GetTransform().WorldToLocalMatrix();
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4& matrix) { m_worldToCameraOverride = matrix; }
void Camera::ResetWorldToCameraMatrix() { m_worldToCameraOverride.reset(); }

Matrix4x4 Camera::CameraToWorldMatrix() const { return glm::inverse(WorldToCameraMatrix()); }

Matrix4x4 Camera::ProjectionMatrix() const {
    // A far plane at or before the near plane would make a degenerate matrix.
    const float farPlane = std::max(m_farClipPlane, m_nearClipPlane * 1.001f);
    return glm::perspective(m_fieldOfView * Mathf::Deg2Rad, Aspect(), m_nearClipPlane, farPlane);
}

// The fourth column of camera-to-world is where the camera-space origin lands in the world.
Vector3 Camera::Position() const { return Vector3(CameraToWorldMatrix()[3]); }

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(position, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    const float depth = -view.z;
    // Points on the camera plane have no projection; report the centre rather than infinities.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, depth};
    // For this projection clip.w equals the depth. With a 90 degree field of view, a point 5 up at
    // depth 10 has clip.y 5 and clip.w 10, so viewport y is 0.5 * 0.5 + 0.5 = 0.75.
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    const Vector3 viewport = WorldToViewportPoint(position);
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    // The view-space point at depth z on the line of sight through the viewport point.
    const float tanHalf = std::tan(m_fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float x = (viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect();
    // Inverse of the mapping in WorldToViewportPoint: at 90 degrees tanHalf is 1, so viewport y
    // 0.75 gives a slope of 0.5, and at depth 10 a height of 5.
    const float y = (viewportPoint.y * 2.0f - 1.0f) * tanHalf;
    const Vector4 view(x * viewportPoint.z, y * viewportPoint.z, -viewportPoint.z, 1.0f);
    return Vector3(CameraToWorldMatrix() * view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    return ViewportToWorldPoint({screenPoint.x / static_cast<float>(PixelWidth()),
                                 screenPoint.y / static_cast<float>(PixelHeight()), screenPoint.z});
}

Ray Camera::ViewportPointToRay(const Vector2& viewportPoint) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, m_nearClipPlane});
    // A second point one unit deeper on the same line of sight gives the direction. Away from the
    // centre the two are more than one unit apart, hence the normalising.
    const Vector3 farPoint = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, m_nearClipPlane + 1.0f});
    return {nearPoint, Normalized(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    return ViewportPointToRay(
        {screenPoint.x / static_cast<float>(PixelWidth()), screenPoint.y / static_cast<float>(PixelHeight())});
}

}  // namespace Engine

ENGINE_REGISTER_ENUM(Engine::CameraClearFlags, {"Sky", 0}, {"SolidColor", 1}, {"DepthOnly", 2})

ENGINE_REGISTER(Engine::Camera) {
    type.Field("m_fieldOfView", &Engine::Camera::m_fieldOfView);
    type.Field("m_nearClipPlane", &Engine::Camera::m_nearClipPlane);
    type.Field("m_farClipPlane", &Engine::Camera::m_farClipPlane);
    type.Field("m_clearFlags", &Engine::Camera::m_clearFlags);
    type.Field("m_backgroundColor", &Engine::Camera::m_backgroundColor);
    type.Field("m_depth", &Engine::Camera::m_depth);
}
