#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "toolkit/Singleton.h"

// The gun store's panel (the garage) over its 3D stand: opening and closing it, the strip of
// store buttons, the carousel controls and the message popup. Closing it is the store's play
// control: it loads the selected gun and starts the level.
class GarageUIManager : public Singleton<GarageUIManager> {
public:
    engine::Ref<engine::SceneObject> panel;
    // The strip of store buttons.
    engine::Ref<engine::RectTransform> buttonsTransform;
    // The platform under the models.
    engine::Ref<engine::Transform> bikePlane;
    engine::Ref<engine::RectTransform> backButton;
    // The stat panel and its three bars.
    engine::Ref<engine::RectTransform> specificationPanel;
    engine::Ref<engine::Slider> topSpeedSli;
    engine::Ref<engine::Slider> HandlingSli;
    engine::Ref<engine::Slider> AccSli;
    // The message popup (it carries a button) and its text.
    engine::Ref<engine::SceneObject> Popup;
    engine::Ref<engine::SceneObject> playButton;
    engine::Ref<engine::Text> popupText;
    // The buy control of a gun sold for coins, and its price label ("BUY 300").
    engine::Ref<engine::SceneObject> buyButton;
    engine::Ref<engine::Text> buyPriceText;
    // The object holding every store model: the store's own object once it is created.
    engine::Ref<engine::SceneObject> guns3Dmodels;
    // What of the screen below goes while the store is open (the home screen's title and
    // controls), and comes back with the back control.
    std::vector<engine::Ref<engine::SceneObject>> hideWhileOpen;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<GarageUIManager> m);

    // While the store is open, the gamepad's shoulder buttons move the carousel.
    void onUpdate() override;

    // Shows the stand and the panel and slides the panel's parts in.
    void OpenGarage();
    // The store's play control: hides the stand, swaps in the selected gun and starts the level.
    void CloseGarage();
    // The store's back control: the stand and the panel go, the home screen is there again.
    void BackToHome();
    // Slides the button strip to its second page and back.
    void MoreBikes();
    void LessBikes();
    // The carousel's next and previous gun.
    void ShowNext();
    void ShowPrevious();
    // The watch-video and pay-coins unlock controls.
    void DeductRV();
    void UnlockOnCoins();
    // The buy control: buys the gun on show for its price.
    void BuyGun();
    // Pops a message up; its button works once it has grown.
    void ShowPopup(std::string popText);
    // Shrinks the popup away.
    void ClosePopup();
};
