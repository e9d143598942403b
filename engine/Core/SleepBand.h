#pragma once
// Components of things that stand along the course (enemies, loose items, their labels) sleep while they are
// far from every watched point (the runner, the camera) and wake before those come near, so that a long
// level costs what is near the runner, not what it holds. The course runs along +x: the members are kept
// in order of x and two cursors follow the watched points, so a frame costs what crossed the band's edges.
//
// A member's x is read once, when it joins. One found elsewhere when the band leaves it behind (an item
// picked up and carried) has moved: it stays awake from then on. With nothing watched, everything is awake.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Runtime.h"

namespace Engine {

class SleepBand final : public RuntimeService {
public:
    // After the cameras have been placed, so that what the camera sees this frame is awake for LateUpdate.
    static constexpr int ServicePriority = 900;

    // Joins at the first walk of a later frame, so that it has had its first Update (a label hides itself then);
    // awake until then. One that was moved joins again where it now stands.
    void Add(Component& component);
    // A point that keeps what is near it awake, until its object is destroyed. Watching twice is once.
    void Watch(Transform& transform);
    // How far ahead of the farthest watched point things wake, and how far behind the nearest they sleep.
    void SetReach(float ahead, float behind);
    float Ahead() const { return m_ahead; }
    float Behind() const { return m_behind; }

    std::size_t AsleepCount() const;
    std::size_t MemberCount() const { return m_members.size() + m_joining.size(); }

    void OnCameras() override { Walk(); }
    void OnSceneUnloading(SceneId) override { Compact(); }
    int Priority() const override { return ServicePriority; }

private:
    struct Member {
        Ref<Component> component;
        float x = 0.0f;
        bool moves = false;
    };
    static constexpr float kNowhere = std::numeric_limits<float>::infinity();

    void Walk();
    void Join();
    void Compact();  // forgets the destroyed and the moving; the cursors are found again
    void FindCursors();
    // The members whose x lies in [low, high].
    std::pair<std::size_t, std::size_t> Span(float low, float high) const;
    void Sleep(Member& member);
    static void Wake(Member& member);

    std::vector<Member> m_members;  // in order of x
    struct Joining {
        Ref<Component> component;
        std::uint64_t frame = 0;  // the runtime's frame count when it was added
    };
    std::vector<Joining> m_joining;
    std::vector<Ref<Transform>> m_watched;
    std::size_t m_first = 0;  // the members in [m_first, m_last) are awake
    std::size_t m_last = 0;
    float m_low = -kNowhere;  // the band the cursors stand for
    float m_high = kNowhere;
    float m_ahead = 60.0f;
    float m_behind = 60.0f;
};

}  // namespace Engine
