#pragma once
// A tween of one value reached through a getter and a setter.
#include <functional>
#include <utility>

#include "engine/Tween/Detail/TweenCore.h"
#include "engine/Tween/Detail/TweenMath.h"

namespace Engine::Detail {

template <typename T>
class ValueTweener final : public Tweener {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweener(Getter getter, Setter setter, const T& endValue, double seconds)
        : m_setter(std::move(setter)), m_getter(std::move(getter)), m_endValue(endValue) {
        duration = seconds;
    }

    bool MakeFrom() override {
        const T current = m_getter();
        m_start = relative ? Math::Add(current, m_endValue) : m_endValue;
        m_end = current;
        m_change = Math::Change(m_start, m_end);
        m_fromApplied = true;
        m_setter(m_start);
        return true;
    }

protected:
    void Startup() override {
        if (m_fromApplied) return;
        m_start = m_getter();
        m_end = relative ? Math::Add(m_start, m_endValue) : m_endValue;
        m_change = Math::Change(m_start, m_end);
    }

    void Apply(float eased, int loop) override {
        T value = Math::Lerp(m_start, m_end, eased);
        if (loop > 0) value = Math::Add(value, Math::Repeat(m_change, loop));
        m_setter(value);
    }

private:
    using Math = TweenMath<T>;

    // Every frame reads the values and the setter; the getter and end value only at the start.
    T m_start{};
    T m_end{};
    T m_change{};
    bool m_fromApplied = false;
    Setter m_setter;
    Getter m_getter;
    T m_endValue;
};

}  // namespace Engine::Detail
