/*
 * Keeps a tree of poses in which a node stores its pose relative to its parent and works out the
 * world pose on demand. A setter writes the local value and marks the subtree dirty; the next
 * world read that needs the cache goes through UpdateWorld, which refreshes the ancestors first.
 * World setters convert into the parent's space and then use the local setters, so the local
 * values stay the single source. Parent and child pointers are edited in pairs, and a node without
 * a parent is handed to the current Runtime, if there is one, as a root.
 */
#include "engine/Core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Runtime.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

Transform::Transform() = default;

// The change list holds raw pointers, so an entry left behind would dangle. The list itself must
// outlive the transform or be unset first.
Transform::~Transform() {
    if (m_changeList) std::erase(*m_changeList, this);
}

// Two flags with different lives: m_worldDirty is cleared by UpdateWorld, m_hasChanged by whoever
// calls ClearChanged.
void Transform::MarkWorldDirty() {
    // Tested before the flag is set, so two moves between clears add one entry. It also comes
    // before the early return, so a transform that is still dirty but had its flag cleared is
    // listed again.
    if (!m_hasChanged && m_changeList) m_changeList->push_back(this);
    m_hasChanged = true;
    if (m_worldDirty) {
        // Descendants were marked when this one was; a clean child below a dirty parent cannot exist.
        return;
    }
    m_worldDirty = true;
    for (Transform* child : m_children) child->MarkWorldDirty();
}

// Const because world getters call it; it writes only the mutable cache.
void Transform::UpdateWorld() const {
    if (!m_worldDirty) return;
    // Translation * rotation * scale: a point is scaled first, then turned, then moved.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation);
    local = glm::scale(local, m_localScale);
    if (m_parent) {
        // Both parent calls bring the parent up to date first, so one read refreshes the dirty
        // chain from the top down.
        m_localToWorld = m_parent->LocalToWorldMatrix() * local;
        // Rotation is composed on its own because the matrix also holds scale and would not give
        // back a plain rotation.
        m_worldRotation = m_parent->Rotation() * m_localRotation;
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
    }
    m_worldDirty = false;
}

// A set that changes nothing marks nothing: labels that face the camera set the same rotation every frame,
// and marking would send their whole subtree through the world update again.
void Transform::SetLocalPosition(const Vector3& position) {
    if (position == m_localPosition) return;
    m_localPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalized before the comparison, so setting (2, 0, 0, 0) on an unrotated transform counts
    // as no change. The stored rotation has to be of unit length for the matrix and the inverses
    // built from it.
    const Quaternion normalized = glm::normalize(rotation);
    if (normalized == m_localRotation) return;
    m_localRotation = normalized;
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    if (scale == m_localScale) return;
    m_localScale = scale;
    MarkWorldDirty();
}

Vector3 Transform::LocalEulerAngles() const { return Quaternions::EulerAngles(m_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternions::Euler(degrees)); }

// Writes both values before marking, so the subtree is walked once.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    m_localPosition = position;
    m_localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

Vector3 Transform::Position() const {
    if (!m_parent) return m_localPosition;
    // Column 3 of the matrix is the translation, which is where the local origin lands in the
    // world.
    return Vector3(LocalToWorldMatrix()[3]);
}

// The parent's inverse matrix takes out its position, rotation and scale: under an unrotated
// parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    if (!m_parent) return m_localRotation;
    UpdateWorld();
    return m_worldRotation;
}

// World rotation is parent * local, so local is inverse(parent) * world.
void Transform::SetRotation(const Quaternion& rotation) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return Quaternions::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternions::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies the scales component by component up the chain and ignores rotations, so it is exact
// only while no rotated node sits below a non-uniform scale. Parent (2, 1, 1) and child (3, 1, 1)
// give (6, 1, 1).
Vector3 Transform::LossyScale() const {
    Vector3 scale = m_localScale;
    for (const Transform* t = m_parent; t; t = t->m_parent) scale *= t->m_localScale;
    return scale;
}

Vector3 Transform::Forward() const { return Rotation() * Vectors::Forward; }
Vector3 Transform::Right() const { return Rotation() * Vectors::Right; }
Vector3 Transform::Up() const { return Rotation() * Vectors::Up; }
void Transform::SetForward(const Vector3& forward) { SetRotation(Quaternions::LookRotation(forward)); }

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return m_localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// w = 1 lets the translation apply; TransformVector passes w = 0 to leave it out.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(LocalToWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(WorldToLocalMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(Rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(LocalToWorldMatrix() * Vector4(vector, 0.0f));
}

// Self turns the step into world axes without scaling it, so a step of 1 moves one world unit
// whatever the scale.
void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quaternions::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(m_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (SqrMagnitude(direction) < 1e-12f) return;
    SetRotation(Quaternions::LookRotation(direction, worldUp));
}

// Takes this out of its old sibling list or the runtime's roots. The cached world pose is not
// touched; SetParent marks it once the new link is in place.
void Transform::DetachFromParent() {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    } else if (Runtime* runtime = Runtime::CurrentOrNull()) {
        runtime->RemoveRoot(Owner());
    }
}

// Expects DetachFromParent to have run, as it overwrites m_parent without cleaning the old list.
// Under a parent, a negative or too large index appends: with 3 siblings, -1 and 5 both become 3.
void Transform::AttachTo(Transform* parent, int siblingIndex) {
    m_parent = parent;
    if (parent) {
        auto& siblings = parent->m_children;
        const int count = static_cast<int>(siblings.size());
        const int at = siblingIndex < 0 || siblingIndex > count ? count : siblingIndex;
        siblings.insert(siblings.begin() + at, this);
    } else if (Runtime* runtime = Runtime::CurrentOrNull()) {
        runtime->AddRoot(Owner(), Owner().m_scene, siblingIndex);
    }
}

// Order matters: the world pose is read while the old parent is still linked, then the links
// change, then the local pose is solved against the new parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    const SceneId scene = Owner().Scene();

    DetachFromParent();
    // A new root carries its scene itself, and AttachTo passes m_scene on to AddRoot, so it is set
    // between the two calls.
    if (!parent) Owner().m_scene = scene;
    AttachTo(parent, -1);

    if (worldPositionStays) {
        m_localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        m_localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * worldRotation) : worldRotation;
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        // World scale 6 under a parent of scale 2 gives local 3. For a parent scale of 0 no local
        // value can restore the size, so the world scale is kept as the local one.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z)};
    }
    m_worldDirty = false;  // force the whole subtree to be marked
    MarkWorldDirty();
    // Activity depends on the ancestors too, so it is worked out again; a root counts as having an
    // active parent.
    Owner().RefreshActiveInHierarchy(parent ? parent->Owner().ActiveInHierarchy() : true);
    OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (m_parent) {
        const auto& siblings = m_parent->m_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->RootIndex(Owner()) : 0;
}

// The index counts places after this one is taken out: in A, B, C, moving A to 1 gives B, A, C.
// Under a parent it is clamped, so a negative index means first here, while in AttachTo it means
// last.
void Transform::SetSiblingIndex(int index) {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        const int at = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + at, this);
    } else if (Runtime* runtime = Runtime::CurrentOrNull()) {
        runtime->RemoveRoot(Owner());
        runtime->AddRoot(Owner(), Owner().m_scene, std::max(0, index));
    }
}

// Larger than any real child count, so the clamp in SetSiblingIndex turns it into the end of the
// list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

// Starts at this transform itself, which is how SetParent also refuses to make a transform its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Takes one name per round: "a/b" looks for a, then for b below it. The first child with a
// matching name wins and there is no going back, so a second "a" is not searched. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children) {
            if (child->Owner().Name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // A copy, because SetParent erases each child from m_children during the loop.
    const auto children = m_children;
    for (Transform* child : children) child->SetParent(nullptr);
}

// Puts another Transform object in the place of an object's current one, keeping local pose,
// parent, children and sibling position.
void Transform::ReplaceOn(SceneObject& object, std::unique_ptr<Transform> replacement) {
    Transform& old = *object.m_transform;
    replacement->m_localPosition = old.m_localPosition;
    replacement->m_localRotation = old.m_localRotation;
    replacement->m_localScale = old.m_localScale;
    replacement->m_parent = old.m_parent;
    replacement->m_children = old.m_children;
    // Children point back at their parent, so they must be moved over to the new object before the
    // old one goes.
    for (Transform* child : replacement->m_children) child->m_parent = replacement.get();
    if (old.m_parent) {
        auto& siblings = old.m_parent->m_children;
        std::replace(siblings.begin(), siblings.end(), &old, replacement.get());
    }
    old.m_parent = nullptr;
    old.m_children.clear();
    // Taken before the move below, which empties the unique_ptr.
    Transform* raw = replacement.get();
    if (old.m_changeList) {
        raw->m_changeList = old.m_changeList;
        raw->m_changeList->push_back(raw);  // a new transform starts changed
    }
    // Slot 0 belongs to the transform. Everything needed from the old one has been copied by now,
    // so `old` must not be used after this.
    object.m_components[0] = std::move(replacement);
    object.m_transform = raw;
    object.AttachComponent(*raw);
}

}  // namespace Engine
