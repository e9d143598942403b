/*
 * Puts components to sleep and wakes them as a band around the watched points moves along x. Each
 * walk takes in waiting components, works out the band from the points, finds the members inside
 * it by binary search and switches only those that entered or left. The cursors index the sorted
 * members, so whatever adds or erases members must find them again from the stored band.
 */
#include "engine/Core/SleepBand.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Core/Transform.h"

namespace Engine {

namespace {
// Farther than this from where it joined, a member has been moved by something and is no longer standing.
constexpr float kMoved = 0.5f;
}  // namespace

void SleepBand::Add(Component& component) {
    m_joining.push_back({Ref<Component>(&component), Runtime::Current().FrameCount()});
}

void SleepBand::Watch(Transform& transform) {
    for (const Ref<Transform>& watched : m_watched) {
        if (watched.Get() == &transform) return;
    }
    m_watched.emplace_back(&transform);
}

void SleepBand::SetReach(float ahead, float behind) {
    // A negative reach becomes 0, so each watched point stays inside its own band.
    m_ahead = std::max(ahead, 0.0f);
    m_behind = std::max(behind, 0.0f);
}

std::size_t SleepBand::AsleepCount() const {
    // Asks the components themselves, since a member outside the cursors may be awake after
    // moving.
    return static_cast<std::size_t>(std::count_if(m_members.begin(), m_members.end(), [](const Member& member) {
        const Component* component = member.component.Get();
        return component && component->IsAsleep();
    }));
}

void SleepBand::Walk() {
    if (!m_joining.empty()) Join();
    std::erase_if(m_watched, [](const Ref<Transform>& watched) { return watched.IsNone(); });
    float low = -kNowhere;
    float high = kNowhere;
    if (!m_watched.empty()) {
        // Starts inside out so that the first point sets both ends. Points at 10 and 30 with a
        // reach of 60 each way give [-50, 90].
        low = kNowhere;
        high = -kNowhere;
        for (const Ref<Transform>& watched : m_watched) {
            const float x = watched->Position().x;
            low = std::min(low, x - m_behind);
            high = std::max(high, x + m_ahead);
        }
    }
    // Going from [2, 6) to [4, 9), members 2 and 3 sleep, 6 to 8 wake, and 4 and 5 are not
    // touched.
    const auto [first, last] = Span(low, high);
    // Only what the band's edges crossed changes: the old awake stretch less the new one sleeps, and the new
    // one less the old wakes.
    for (std::size_t i = m_first; i < std::min(m_last, first); ++i) Sleep(m_members[i]);
    for (std::size_t i = std::max(m_first, last); i < m_last; ++i) Sleep(m_members[i]);
    for (std::size_t i = first; i < std::min(last, m_first); ++i) Wake(m_members[i]);
    for (std::size_t i = std::max(first, m_last); i < last; ++i) Wake(m_members[i]);
    m_first = first;
    m_last = last;
    m_low = low;
    m_high = high;
}

void SleepBand::Join() {
    const std::uint64_t frame = Runtime::Current().FrameCount();
    const auto ready = [frame](const Joining& joining) { return joining.frame < frame; };
    if (std::none_of(m_joining.begin(), m_joining.end(), ready)) return;
    Compact();
    // Taken after Compact: it marks where the sorted members end and the newcomers begin.
    const std::size_t joined = m_members.size();
    for (const Joining& joining : m_joining) {
        Component* component = joining.component.Get();
        if (!component || !ready(joining)) continue;
        Member member{joining.component, component->GetTransform().Position().x};
        // Placed as the last walk would have placed it, so that the cursors keep their meaning.
        if (member.x < m_low || member.x > m_high) {
            Sleep(member);
        } else {
            Wake(member);  // one joining again may have been put to sleep where it stood before
        }
        m_members.push_back(member);
    }
    // Also drops those destroyed while waiting; the ones added this frame stay for a later walk.
    std::erase_if(m_joining, ready);
    const auto byX = [](const Member& a, const Member& b) { return a.x < b.x; };
    const auto middle = m_members.begin() + static_cast<std::ptrdiff_t>(joined);
    std::stable_sort(middle, m_members.end(), byX);
    // Both halves are sorted by now, so a merge is enough; at equal x the older members come
    // first.
    std::inplace_merge(m_members.begin(), middle, m_members.end(), byX);
    FindCursors();
}

void SleepBand::Compact() {
    std::erase_if(m_members, [](const Member& member) { return member.moves || member.component.IsNone(); });
    FindCursors();
}

void SleepBand::FindCursors() { std::tie(m_first, m_last) = Span(m_low, m_high); }

// Both ends count as inside, and the result is half-open. For x of 1, 5, 5, 9, the band [5, 9]
// gives {1, 4} and [6, 8] gives the empty {3, 3}.
std::pair<std::size_t, std::size_t> SleepBand::Span(float low, float high) const {
    const auto below = [](const Member& member, float x) { return member.x < x; };
    const auto atOrBelow = [](const Member& member, float x) { return member.x <= x; };
    const auto first = std::lower_bound(m_members.begin(), m_members.end(), low, below);
    const auto last = std::lower_bound(first, m_members.end(), high, atOrBelow);
    return {static_cast<std::size_t>(first - m_members.begin()), static_cast<std::size_t>(last - m_members.begin())};
}

void SleepBand::Sleep(Member& member) {
    Component* component = member.component.Get();
    if (!component || member.moves) return;
    // Only x is compared: a member that joined at 40 still sleeps at 40.4, but at 40.6 it is
    // marked as moving and left awake until Compact drops it.
    if (std::abs(component->GetTransform().Position().x - member.x) > kMoved) {
        member.moves = true;
        return;
    }
    component->SetAsleep(true);
}

void SleepBand::Wake(Member& member) {
    if (Component* component = member.component.Get()) component->SetAsleep(false);
}

}  // namespace Engine
