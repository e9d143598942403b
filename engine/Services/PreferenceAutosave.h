#pragma once
// Writes the preference store shortly after it changes, so that a launch that is killed keeps what the
// player set. Changes are coalesced: the first unsaved change starts a short wait (in unscaled time) and
// one save at its end writes everything changed meanwhile; a failed save waits longer before it tries
// again. Nothing is written while nothing changes, and never more than once per wait. Made on first use
// with Runtime::Service<PreferenceAutosave>(); the last changes are saved when the runtime shuts down.
#include "engine/Core/Runtime.h"

namespace Engine {

class PreferenceAutosave : public RuntimeService {
public:
    static constexpr double kDelaySeconds = 1.0;
    static constexpr double kRetrySeconds = 10.0;

    void OnEndOfFrame() override;
    void OnShutdown() override;

    // How many saves this service made (tests).
    int SaveCount() const { return m_saves; }

private:
    double m_deadline = -1.0;  // unscaled time of the pending save; negative when none is pending
    int m_saves = 0;
};

}  // namespace Engine
