#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "engine/media/Camera.h"
#include "flow/LevelInfo.h"

// Keeps the level records of the gameplay scene, picks the one to play from the saved level
// counter when the scene loads, advances the counter when a level is won, and publishes the
// loaded gun's references for aiming and weapons.
class LevelManager : public engine::Component {
public:
    // The scene's level keeper, published at its creation step.
    inline static LevelManager* Instance = nullptr;

    // The loaded gun and its references (set when the gun is placed).
    engine::Ref<engine::SceneObject> CurrentGun;
    engine::Ref<engine::SceneObject> soldier;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Transform> cameraNeutralPos;
    engine::Ref<engine::Transform> cameraZoomPos;
    // Unlock progress toward the next store gun: won levels to fill the bar, won levels so
    // far, and the bar's target fill.
    float totalMilestone = 0.0f;
    float MilesStoneAchieved = 0.0f;
    float endValTofill = 0.0f;
    // Every level record, in play order.
    std::vector<LevelInfo> levels;
    // Copy of the record being played.
    LevelInfo currentLevel;
    // Preference key of the level counter.
    std::string levelsId = "LevelNumber";
    // A record index to play instead of the saved level (testing); -1 plays the saved level.
    int32_t TestLevel = -1;
    // When set, the camera's drag rotation takes MobileControllSpeed at the start of play.
    bool isMobileControll = false;
    // Drag rotation speed given to the gun and the camera.
    float MobileControllSpeed = 0.0f;

    void reflect(engine::Reflector& r) override;
    static void methods(engine::Methods<LevelManager> m);

    // Publishes Instance, loads the unlock progress, creates the gun-effects store, selects the
    // level and subscribes to level completion.
    void onCreate() override;
    // Asks the engine for 60 frames per second.
    void onStart() override;
    void onDestroy() override;

    // Selects the record of the saved level counter.
    void ActiveLevel();
    // Selects the record of TestLevel and switches its objects on at once.
    void ActiveGivenLevel();
    // Listener of Complete: advances the saved level counter by one.
    void OnLevelComplete();
    // Starts the unlock-progress sequence (for a control).
    void CallUnlockSystem();
    // The unlock panel after a won level's coins: the bar toward the level's store gun fills by
    // one won level; a full bar says "GUN UNLOCKED", unlocks the gun in the store and starts
    // again from zero. The progress is saved at the end (and only there).
    engine::Sequence UpdateTheUnlockSystem();

    // Preference key of the unlock progress toward the next store gun.
    static constexpr const char* kUnlockProgressKey = "NumberOfRepetationCount";

private:
    // Copies the record for a level number (wrapped past the last record) into currentLevel;
    // false when no record can be chosen.
    bool selectLevel(int number);
    // The unlock bar's label for a fill: whole percents of the bar as it shows.
    void showProgress(float fill);
    void unlockTheLevelsGun();

    inline static engine::StaticReset reset_{[] { Instance = nullptr; }};
};
