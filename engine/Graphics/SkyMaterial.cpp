/*
 * Registers the sky colours and the cubemap size as named fields of two asset types, so that
 * reflection can reach them by name.
 */
#include "engine/Graphics/SkyMaterial.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(Engine::SkyMaterial) {
    type.Base<Engine::Asset>();
    type.Field("topColor", &Engine::SkyMaterial::topColor);
    type.Field("horizonColor", &Engine::SkyMaterial::horizonColor);
    type.Field("bottomColor", &Engine::SkyMaterial::bottomColor);
}

ENGINE_REGISTER(Engine::Cubemap) {
    type.Base<Engine::Asset>();
    type.Field("size", &Engine::Cubemap::size);
}
