/*
 * Fills the level's lists from one group at the first frame. Bases are appended as they are;
 * aircraft are shuffled, and a leading share is listed and switched on. Target marks and the
 * counter come last, since both read the finished enemy list.
 */
#include "enemies/PlansAssigner.h"

#include "enemies/LevelTargets.h"
#include "enemies/RemainingTargetsText.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "feedback/ThreatMarks.h"
#include "flow/LevelInfo.h"

void PlansAssigner::reflect(engine::Reflector& r) {
    r.field("planes", planes);
    r.field("isPlayerBase", isPlayerBase);
}

void PlansAssigner::onStart() {
    LevelInfo* level = CurrentLevelFor("PlansAssigner");
    if (level == nullptr) return;
    if (isPlayerBase) {
        for (const auto& base : planes) level->PlayerBaseList.push_back(base);
        return;
    }
    Shuffle(planes);
    // The inner max keeps a negative total from becoming a huge size_t: -1 sends none, and 5
    // targets with 3 planes send 3.
    const size_t sending = std::min(planes.size(), static_cast<size_t>(std::max(level->totalTargets, 0)));
    for (size_t i = 0; i < sending; ++i) {
        const engine::Ref<engine::SceneObject>& plane = planes[i];
        if (!plane) {
            engine::log::warning("WARNING: " + object().path() +
                                 ": PlansAssigner.planes has an empty entry at " + std::to_string(i) +
                                 "; the level sends one aircraft fewer");
            continue;
        }
        level->EnemyAeroplanesList.push_back(plane);
        plane->setActive(true);
    }
    MarkEnemyTargets(level->EnemyAeroplanesList);
    ShowRemainingTargets(*level);
}
