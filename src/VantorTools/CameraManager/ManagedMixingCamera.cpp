/*
 * Registers ManagedCamera as the base and the mixing camera reference as a reflected field.
 */
#include "VantorTools/CameraManager/ManagedMixingCamera.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::CameraManager::ManagedMixingCamera) {
    type.Base<VantorTools::CameraManager::ManagedCamera>();
    type.Field("mixingCamera", &VantorTools::CameraManager::ManagedMixingCamera::mixingCamera);
}
