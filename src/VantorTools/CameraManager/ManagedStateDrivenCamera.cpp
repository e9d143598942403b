/*
 * Registers ManagedCamera as the base and the state-driven camera reference as a reflected field.
 */
#include "VantorTools/CameraManager/ManagedStateDrivenCamera.h"

#include "engine/Reflection/Registration.h"

ENGINE_REGISTER(VantorTools::CameraManager::ManagedStateDrivenCamera) {
    type.Base<VantorTools::CameraManager::ManagedCamera>();
    type.Field("stateDrivenCamera", &VantorTools::CameraManager::ManagedStateDrivenCamera::stateDrivenCamera);
}
