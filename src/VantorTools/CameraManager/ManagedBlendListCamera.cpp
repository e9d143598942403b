/*
 * Registers the typed camera reference on top of the fields that the base class registers for
 * itself.
 */
#include "VantorTools/CameraManager/ManagedBlendListCamera.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::CameraManager::ManagedBlendListCamera) {
    type.Base<VantorTools::CameraManager::ManagedCamera>();
    type.Field("blendListCamera", &VantorTools::CameraManager::ManagedBlendListCamera::blendListCamera);
}
