#pragma once
// The rendering camera: a perspective lens on its object's transform. The main camera is the first enabled
// camera on an active object tagged "MainCamera". Screen points are pixels of the Screen, origin at the
// bottom-left, y upward; viewport points are the same in 0..1.
#include <optional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector.h"
#include "engine/Reflection/Reflectable.h"

namespace Engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What the camera draws behind everything: the sky gradient of the render settings, its background colour,
// or nothing (a camera drawn over another one keeps the picture and clears only depth).
enum class CameraClearFlags { Sky = 0, SolidColor = 1, DepthOnly = 2 };

class Camera final : public Component {
    ENGINE_REFLECTABLE();

public:
    static constexpr const char* MainCameraTag = "MainCamera";

    // None when no enabled camera on an active object carries the tag.
    static Camera* Main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    ~Camera() override;

    float FieldOfView() const { return m_fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance);
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    const Color& BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }
    // Cameras draw in increasing depth; the last one drawn is on top.
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;  // width / height

    // GL camera space, looking down -z: flip-z times the transform's world-to-local, unless overridden.
    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& matrix);
    void ResetWorldToCameraMatrix();
    bool HasWorldToCameraOverride() const { return m_worldToCameraOverride.has_value(); }
    Matrix4x4 CameraToWorldMatrix() const;
    // GL clip space (depth -1 at the near plane, 1 at the far plane).
    Matrix4x4 ProjectionMatrix() const;
    // The world position the camera sees from (the transform's unless the matrix is overridden).
    Vector3 Position() const;

    // z of the result is the depth in front of the camera in world units (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    // z of the argument is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Sky;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float m_depth = 0.0f;
    std::optional<Matrix4x4> m_worldToCameraOverride;
};

}  // namespace Engine
