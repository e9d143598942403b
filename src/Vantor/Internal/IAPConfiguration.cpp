/*
 * Exposes the product list to reflection under the name "products".
 */
#include "Vantor/Internal/IAPConfiguration.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Vantor::Internal::IAPConfiguration) {
    type.Field("products", &Vantor::Internal::IAPConfiguration::products);
}
