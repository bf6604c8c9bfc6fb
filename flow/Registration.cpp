#include "flow/Registration.h"

#include "flow/AimPushEvents.h"
#include "flow/FirstMissionOnly.h"
#include "flow/GameController.h"
#include "flow/GameInitialization.h"
#include "flow/GameManager.h"
#include "flow/GunID.h"
#include "flow/GunReferances.h"
#include "flow/LevelManager.h"
#include "flow/PauseMenu.h"
#include "flow/PrefabLoader.h"
#include "flow/RewardLabel.h"
#include "flow/SceneLoad.h"
#include "flow/SceneSwitching.h"
#include "flow/SwipeRotate.h"
#include "flow/SwipeValuesContainer.h"
#include "flow/UIManager.h"

void registerFlowComponents(engine::ComponentRegistry& registry) {
    // The template loader publishes itself before the level keeper's creation step asks it
    // for the gun-effects store.
    registry.add<PrefabLoader>("PrefabLoader", -100);
    registry.add<GameController>("GameController");
    registry.add<LevelManager>("LevelManager");
    registry.add<GameManager>("GameManager");
    registry.add<GameInitialization>("GameInitialization");
    registry.add<AimPushEvents>("AimPushEvents");
    registry.add<FirstMissionOnly>("FirstMissionOnly");
    registry.add<GunReferances>("GunReferances");
    registry.add<GunID>("GunID");
    registry.add<swipeValuesContainer>("swipeValuesContainer");
    registry.add<SwipeRotate>("SwipeRotate");
    registry.add<SceneSwitching>("SceneSwitching");
    registry.add<UIManager>("UIManager");
    registry.add<SceneLoad>("SceneLoad");
    registry.add<RewardLabel>("RewardLabel");
    // The pause panel answers while the rest of the world stands still.
    registry.add<PauseMenu>("PauseMenu").runsWhilePaused = true;
}
