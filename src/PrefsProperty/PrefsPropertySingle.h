#pragma once
// A preference holding one value, with events told of every write that asks for them.
#include <string>
#include <utility>

#include "engine/Core/CallbackList.h"
#include "PrefsProperty/PrefsProperty.h"

namespace PrefsProperty {

template <typename T>
class PrefsPropertySingle : public PrefsProperty<T> {
public:
    using ValueUpdated = Engine::CallbackList<T>;      // (value)
    using ValueUpdated2 = Engine::CallbackList<T, T>;  // (previousValue, value)

    PrefsPropertySingle(std::string propertyKey, T propertyDefault)
        : PrefsProperty<T>(std::move(propertyKey), std::move(propertyDefault)) {}

    ValueUpdated OnValueUpdated;
    ValueUpdated2 OnValueUpdated2;
    // What the store held just before the last write that raised the events.
    T previousValue{};

    T Value() const { return Get(); }
    void Value(const T& value) { Set(value, true); }
    operator T() const { return Value(); }

    T Get() const { return PPGet(); }

    virtual void Set(const T& value, bool triggerEvents = true) {
        if (triggerEvents) previousValue = Value();
        PPSet(value);
        if (triggerEvents) TriggerEvents();
    }

    // Tells the listeners what the store holds now, without writing.
    void TriggerEvents() {
        if (!OnValueUpdated.Empty()) OnValueUpdated.Invoke(Value());
        if (!OnValueUpdated2.Empty()) {
            // A copy: a listener that writes again must not change what the later ones are told.
            const T previous = previousValue;
            OnValueUpdated2.Invoke(previous, Value());
        }
    }

protected:
    virtual T PPGet() const = 0;
    virtual void PPSet(const T& value) = 0;
};

}  // namespace PrefsProperty
