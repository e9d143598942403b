/*
 * Registers the fade half's fields once; the move and pop property types name this one as their
 * base instead of listing them again.
 */
#include "VantorTools/Menus/Transitions/FadingTransition.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::Menus::Transitions::FadeProperties) {
    using P = VantorTools::Menus::Transitions::FadeProperties;
    type.Field("FromAlpha", &P::FromAlpha).Attr("Header", "Fade");
    type.Field("ToAlpha", &P::ToAlpha);
    type.Field("FadeDelay", &P::FadeDelay);
    type.Field("FadeDuration", &P::FadeDuration);
    type.Field("FadeCurve", &P::FadeCurve);
}
