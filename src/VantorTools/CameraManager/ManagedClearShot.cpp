/*
 * Registers ManagedCamera as the base and the clear shot reference as a reflected field.
 */
#include "VantorTools/CameraManager/ManagedClearShot.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::CameraManager::ManagedClearShot) {
    type.Base<VantorTools::CameraManager::ManagedCamera>();
    type.Field("clearShot", &VantorTools::CameraManager::ManagedClearShot::clearShot);
}
