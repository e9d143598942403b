/*
 * Registers ManagedCamera as the base and the free-look camera reference as a reflected field.
 */
#include "VantorTools/CameraManager/ManagedFreeLook.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::CameraManager::ManagedFreeLook) {
    type.Base<VantorTools::CameraManager::ManagedCamera>();
    type.Field("freeLook", &VantorTools::CameraManager::ManagedFreeLook::freeLook);
}
