#include "engine/Services/PreferenceAutosave.h"

#include "engine/Services/PreferenceStore.h"

namespace Engine {

void PreferenceAutosave::OnEndOfFrame() {
    PreferenceStore& store = PreferenceStore::Current();
    if (!store.HasUnsavedChanges()) {
        m_deadline = -1.0;
        return;
    }
    const double now = Runtime::Current().UnscaledTime();
    if (m_deadline < 0.0) {
        m_deadline = now + kDelaySeconds;
        return;
    }
    if (now < m_deadline) return;
    ++m_saves;
    // Save logs its own failure; the store stays unsaved and is tried again later.
    m_deadline = store.Save() ? -1.0 : now + kRetrySeconds;
}

void PreferenceAutosave::OnShutdown() {
    PreferenceStore& store = PreferenceStore::Current();
    if (store.HasUnsavedChanges() && store.Save()) ++m_saves;
    m_deadline = -1.0;
}

}  // namespace Engine
