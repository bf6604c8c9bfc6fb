#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Scene data of a machine gun's parts, kept for the gun models; it does nothing by itself.
class MachineGunController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> playerHead;
    engine::Ref<engine::SceneObject> playerHands;
    engine::Ref<engine::SceneObject> gunAnimator;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<MachineGunController> m);

    // Kept for the clips that call it; the reload is ReloadGun's.
    void ReloadTheGun();
};
