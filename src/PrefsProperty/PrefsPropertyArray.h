#pragma once
// A preference holding an array; the inherited default is one element, repeated defaultSize times when
// the store has no entry.
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/CallbackList.h"
#include "PrefsProperty/PrefsProperty.h"

namespace PrefsProperty {

template <typename T>
class PrefsPropertyArray : public PrefsProperty<T> {
public:
    using ValueArray = std::vector<T>;
    using ValueUpdated = Engine::CallbackList<const ValueArray&>;                      // (value)
    using ValueUpdated2 = Engine::CallbackList<const ValueArray&, const ValueArray&>;  // (previousValue, value)

    PrefsPropertyArray(std::string propertyKey, T propertyDefault, int propertyDefaultSize)
        : PrefsProperty<T>(std::move(propertyKey), std::move(propertyDefault)), defaultSize(propertyDefaultSize) {}

    ValueUpdated OnValueUpdated;
    ValueUpdated2 OnValueUpdated2;
    int defaultSize = 0;
    // What the store held just before the last write (whether or not it raised the events).
    ValueArray previousValue;

    ValueArray Value() const { return Get(); }
    void Value(const ValueArray& value) { Set(value, true); }
    operator ValueArray() const { return Value(); }

    ValueArray Get() const { return PPGet(); }

    virtual void Set(const ValueArray& value, bool triggerEvents = true) {
        previousValue = Value();
        PPSet(value);
        if (triggerEvents) TriggerEvents();
    }

    // Tells the listeners what the store holds now, without writing.
    void TriggerEvents() {
        if (!OnValueUpdated.Empty()) OnValueUpdated.Invoke(Value());
        if (!OnValueUpdated2.Empty()) {
            // Copies: listeners get values, not views of fields that a listener's own write would change.
            const ValueArray previous = previousValue;
            const ValueArray current = Value();
            OnValueUpdated2.Invoke(previous, current);
        }
    }

protected:
    virtual ValueArray PPGet() const = 0;
    virtual void PPSet(const ValueArray& value) = 0;
};

}  // namespace PrefsProperty
