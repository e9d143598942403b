/*
 * Registers the shared look with reflection. The font sizes are stored unscaled and multiplied by
 * size when read: a header of 21 at size 1.25 comes out as 26.25.
 */
#include "VantorTools/Talvex/Settings.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::Talvex::Settings) {
    using S = VantorTools::Talvex::Settings;
    type.Field("button", &S::button);
    type.Field("back", &S::back);
    type.Field("forward", &S::forward);
    type.Field("dark", &S::dark);
    type.Field("basic", &S::basic);
    type.Field("focus", &S::focus);
    type.Field("close", &S::close);
    type.Field("size", &S::size).Attr("Range", {{"min", 0.25}, {"max", 1.25}});
    type.Field("headerFontSize", &S::headerFontSize);
    type.Field("parapgraphFontSize", &S::parapgraphFontSize);
}
