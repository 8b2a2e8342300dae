/*
 * Aligns objects with a camera or another object in the late step of the frame, to follow moves
 * made earlier in it.
 */
#include "game_framework/core/camera/attachments.h"

#include "game_framework/core/util/game_util.h"

namespace sw::KVT {

void Billboard::Describe(TypeBuilder<Billboard>& type) {
    type.Base<Component>();
    type.Field("specifyCamera", &Billboard::specifyCamera);
    type.Field("overrideCamera", &Billboard::overrideCamera);
}

void Billboard::OnLateFrame() {
    // Not at creation, when no camera of a scene that is being loaded is enabled yet.
    if (!camera) camera = specifyCamera ? overrideCamera : CameraUtility::MainCamera();
    // Taking the camera's direction, not the direction towards the camera, keeps all billboards
    // parallel wherever they stand.
    if (camera) Object().SetRotation(LookRotation(camera->Object().Forward()));
}

void HoverAbove::Describe(TypeBuilder<HoverAbove>& type) {
    type.Base<Component>();
    type.Field("hoverTransform", &HoverAbove::hoverTransform);
    type.Field("keepOrientation", &HoverAbove::keepOrientation);
}

void HoverAbove::OnStarted() {
    // Measured in world axes, so the object does not swing round when the other one turns.
    positionOffset = Object().Position() - hoverTransform->Position();
    orientation = Object().Rotation();
}

void HoverAbove::OnLateFrame() {
    // Once the other object is gone, this one stays where it was last put.
    if (!hoverTransform) return;
    Object().SetPosition(hoverTransform->Position() + positionOffset);
    if (keepOrientation) Object().SetRotation(orientation);
}

}  // namespace sw::KVT
