/*
 * Moves the main camera's near plane out while the component is enabled and puts the saved value
 * back when it is disabled.
 */
#include "weapons/ScopeView.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Camera.h"

void ScopeView::reflect(engine::Reflector& r) {
    r.field("nearClip", nearClip);
    // Written as a negation so that NaN is rejected too.
    if (r.reading() && !(nearClip > 0.0f)) {
        engine::log::warning("ScopeView '" + object().path() +
                             "': nearClip must be a positive distance in metres; using 7");
        nearClip = 7.0f;
    }
}

void ScopeView::onEnable() {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        engine::log::warning("ScopeView '" + object().path() +
                             "': no main camera to look through; the scope shows the view unchanged");
        return;
    }
    camera_ = camera;
    cameraNearClip_ = camera->nearClip;
    // The view must keep some depth: the far plane stays well beyond the pushed near plane.
    const float pushed = std::min(nearClip, camera->farClip * 0.5f);
    // The plane is not pulled nearer than the camera's own: with 0.3 there and a nearClip of 7, a
    // far plane of 1000 gives 7 and a far plane of 10 gives 5.
    camera->nearClip = std::max(cameraNearClip_, pushed);
}

void ScopeView::onDisable() {
    // Empty when no camera was found or it is gone; there is nothing to restore then.
    if (camera_) camera_->nearClip = cameraNearClip_;
    camera_ = nullptr;
}
