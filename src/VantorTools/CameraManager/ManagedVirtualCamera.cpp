/*
 * Registers ManagedCamera as the base and the virtual camera reference as a reflected field.
 */
#include "VantorTools/CameraManager/ManagedVirtualCamera.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::CameraManager::ManagedVirtualCamera) {
    type.Base<VantorTools::CameraManager::ManagedCamera>();
    type.Field("virtualCamera", &VantorTools::CameraManager::ManagedVirtualCamera::virtualCamera);
}
