/*
 * Registers both tuning values of the ad bridge with reflection, under their member names.
 */
#include "Vantor/Internal/VantorCustomConstants.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Vantor::Internal::VantorCustomConstants) {
    using C = Vantor::Internal::VantorCustomConstants;
    type.Field("InterstitialDelay", &C::InterstitialDelay);
    type.Field("BannerHeight", &C::BannerHeight);
}
