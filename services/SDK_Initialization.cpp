/*
 * Keeps one instance across scenes: the first claims the static pointer, and a later one marks
 * itself before destroying its object, so its onStart skips the SDK.
 */
#include "services/SDK_Initialization.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/SocialSdk.h"

void SDK_Initialization::onCreate() {
    if (instance != nullptr && instance != this) {
        duplicate_ = true;
        engine::destroyNow(object());
        return;
    }
    instance = this;
    object().keepAcrossScenes();
}

void SDK_Initialization::onStart() {
    if (!duplicate_) initailzeFB();
}

void SDK_Initialization::onDestroy() {
    // A removed duplicate must not clear the first one's pointer.
    if (instance == this) instance = nullptr;
}

void SDK_Initialization::initailzeFB() { engine::services::SocialSdk::current().initialize(); }
