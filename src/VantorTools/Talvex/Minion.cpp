/*
 * Opens the group's title, rectangles and grid to reflection; manager and agents stay out, as
 * TalvexGUI::Refresh() fills them.
 */
#include "VantorTools/Talvex/Minion.h"

#include "engine/Reflection/Registration.h"
#include "VantorTools/Talvex/TalvexGUI.h"

ENGINE_REGISTER(VantorTools::Talvex::Minion) {
    using M = VantorTools::Talvex::Minion;
    type.Field("title", &M::title);
    type.Field("self", &M::self);
    type.Field("fieldHolder", &M::fieldHolder);
    type.Field("fieldLayout", &M::fieldLayout);
}
