/*
 * Opens and closes the gun store's panel, slides its parts into place and shows its popup.
 * Browsing and buying are passed on to VehicleSelection, so this class holds only the
 * presentation. There are two ways out: BackToHome restores the screens hidden by OpenGarage,
 * while CloseGarage loads the selected gun and goes on to play. Scene references are tested before
 * use, so a part that is not set is skipped.
 */
#include "economy/GarageUIManager.h"

#include "economy/VehicleSelection.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "flow/LevelManager.h"
#include "flow/PrefabLoader.h"
#include "flow/UIManager.h"
#include "toolkit/CInvoker.h"

namespace {

// The store panel's slides ease out past their end and settle back.
constexpr float kOvershoot = 1.0f;
constexpr float kPopupSeconds = 0.3f;
// Must be longer than kPopupSeconds, so that the popup has finished shrinking when it is switched
// off: 0.4 s against 0.3 s.
constexpr float kPopupHideAfter = 0.4f;

// The target's y is the position read at the call, so only x is meant to move. x is an absolute
// anchored position, not a distance, so repeating a slide ends in the same place.
void slideX(const engine::Ref<engine::RectTransform>& rect, float x, float seconds) {
    if (!rect) return;
    engine::tween::anchorPos(*rect, {x, rect->anchoredPosition().y}, seconds)
        .setEase(engine::tween::Ease::OutBack, kOvershoot);
}

void slideY(const engine::Ref<engine::RectTransform>& rect, float y, float seconds) {
    if (!rect) return;
    engine::tween::anchorPos(*rect, {rect->anchoredPosition().x, y}, seconds)
        .setEase(engine::tween::Ease::OutBack, kOvershoot);
}

// Looks for the button on the popup object itself; a popup without one is left as it is.
void setPopupUsable(const engine::Ref<engine::SceneObject>& popup, bool usable) {
    if (!popup) return;
    if (auto* button = popup->get<engine::Button>()) button->interactable = usable;
}

}  // namespace

void GarageUIManager::reflect(engine::Reflector& r) {
    r.field("panel", panel);
    r.field("buttonsTransform", buttonsTransform);
    r.field("bikePlane", bikePlane);
    r.field("backButton", backButton);
    r.field("specificationPanel", specificationPanel);
    r.field("topSpeedSli", topSpeedSli);
    r.field("HandlingSli", HandlingSli);
    r.field("AccSli", AccSli);
    r.field("Popup", Popup);
    r.field("playButton", playButton);
    r.field("popupText", popupText);
    r.field("buyButton", buyButton);
    r.field("buyPriceText", buyPriceText);
    r.field("guns3Dmodels", guns3Dmodels);
    r.field("hideWhileOpen", hideWhileOpen);
}

void GarageUIManager::methods(engine::Methods<GarageUIManager> m) {
    m.add("OpenGarage", &GarageUIManager::OpenGarage);
    m.add("CloseGarage", &GarageUIManager::CloseGarage);
    m.add("BackToHome", &GarageUIManager::BackToHome);
    m.add("MoreBikes", &GarageUIManager::MoreBikes);
    m.add("LessBikes", &GarageUIManager::LessBikes);
    m.add("ShowNext", &GarageUIManager::ShowNext);
    m.add("ShowPrevious", &GarageUIManager::ShowPrevious);
    m.add("DeductRV", &GarageUIManager::DeductRV);
    m.add("UnlockOnCoins", &GarageUIManager::UnlockOnCoins);
    m.add("BuyGun", &GarageUIManager::BuyGun);
    m.add("ShowPopup", &GarageUIManager::ShowPopup);
    m.add("ClosePopup", &GarageUIManager::ClosePopup);
}

void GarageUIManager::onUpdate() {
    // Without this test the shoulder buttons would change the shown gun while the store is closed.
    // activeInHierarchy also covers a panel hidden by a parent.
    if (!panel || !panel->activeInHierarchy()) return;
    if (engine::input::gamepadButtonDown(engine::input::GamepadButton::LeftShoulder)) ShowPrevious();
    if (engine::input::gamepadButtonDown(engine::input::GamepadButton::RightShoulder)) ShowNext();
}

void GarageUIManager::OpenGarage() {
    if (guns3Dmodels) {
        guns3Dmodels->setActive(true);
        guns3Dmodels->transform().setLocalScale(glm::vec3(1.0f));
    }
    // The panel is switched on before its parts start to slide, and the screens listed in
    // hideWhileOpen go off in the same call.
    if (panel) panel->setActive(true);
    for (auto& below : hideWhileOpen)
        if (below) below->setActive(false);
    slideX(specificationPanel, 0.0f, 0.3f);
    if (bikePlane) {
        engine::tween::scale(*bikePlane, glm::vec3(1.0f), 0.2f)
            .setEase(engine::tween::Ease::OutBack, kOvershoot);
    }
    slideX(backButton, 80.0f, 0.5f);
    slideY(buttonsTransform, -1520.0f, 0.4f);
}

void GarageUIManager::CloseGarage() {
    if (guns3Dmodels) guns3Dmodels->setActive(false);
    if (panel) panel->setActive(false);
    // Remembered before the loader runs, because CurrentGun may name another object afterwards and
    // the old one could then no longer be found here.
    engine::Ref<engine::SceneObject> oldGun = LevelManager::Instance != nullptr
                                                  ? LevelManager::Instance->CurrentGun
                                                  : engine::Ref<engine::SceneObject>();
    if (oldGun) oldGun->setActive(false);
    if (PrefabLoader::instance != nullptr) {
        // With no saved selection the gun with id 0 is loaded.
        PrefabLoader::instance->loadResourcesGun(world().preferences().getInt("SelectedVehicleId", 0));
    } else {
        engine::log::error("The store found no PrefabLoader to load the selected gun");
    }
    if (UIManager::instance != nullptr) UIManager::instance->TapToPlay();
    // The old gun is destroyed only if CurrentGun now names a different object. If it is still the
    // same one, as when there is no loader to replace it, destroying it would leave the level
    // holding a dead reference.
    const bool replaced =
        LevelManager::Instance != nullptr && LevelManager::Instance->CurrentGun.get() != oldGun.get();
    if (oldGun && replaced) engine::destroy(*oldGun);
}

// Unlike CloseGarage, this loads no gun and does not call TapToPlay; it only undoes the visibility
// changes made by OpenGarage.
void GarageUIManager::BackToHome() {
    if (guns3Dmodels) guns3Dmodels->setActive(false);
    if (panel) panel->setActive(false);
    for (auto& below : hideWhileOpen)
        if (below) below->setActive(true);
}

void GarageUIManager::MoreBikes() { slideX(buttonsTransform, -1200.0f, 0.4f); }

void GarageUIManager::LessBikes() { slideX(buttonsTransform, 0.0f, 0.4f); }

void GarageUIManager::ShowNext() {
    // With no store instance the request is dropped silently, as in the other forwarding methods
    // below.
    if (VehicleSelection* store = VehicleSelection::Instance()) store->ShowNextGun();
}

void GarageUIManager::ShowPrevious() {
    if (VehicleSelection* store = VehicleSelection::Instance()) store->ShowPreviousGun();
}

void GarageUIManager::DeductRV() {
    if (VehicleSelection* store = VehicleSelection::Instance()) store->DeductTheCount();
}

void GarageUIManager::UnlockOnCoins() {
    if (VehicleSelection* store = VehicleSelection::Instance()) store->DeductTheCountCoins();
}

void GarageUIManager::BuyGun() {
    if (VehicleSelection* store = VehicleSelection::Instance()) store->BuyShownGun();
}

void GarageUIManager::ShowPopup(std::string popText) {
    if (popupText) popupText->text = popText;
    if (!Popup) return;
    Popup->setActive(true);
    // The callback captures its own reference to the popup instead of this, so it does not depend
    // on the manager still existing when the tween ends. The button becomes usable only after the
    // popup has grown for 0.3 s.
    engine::Ref<engine::SceneObject> popup = Popup;
    engine::tween::scale(Popup->transform(), glm::vec3(1.0f, 1.0f, 0.0f), kPopupSeconds).onComplete([popup] {
        setPopupUsable(popup, true);
    });
}

void GarageUIManager::ClosePopup() {
    if (!Popup) return;
    // Disabled first, so the popup's button takes no further press while it shrinks.
    setPopupUsable(Popup, false);
    engine::tween::scale(Popup->transform(), glm::vec3(0.0f), kPopupSeconds);
    engine::Ref<engine::SceneObject> popup = Popup;
    CInvoker::InvokeDelayed(
        [popup] {
            // Tested when the delay ends, since the popup may have been destroyed in the meantime,
            // for example with its scene.
            if (popup) popup->setActive(false);
        },
        kPopupHideAfter, "");
}
