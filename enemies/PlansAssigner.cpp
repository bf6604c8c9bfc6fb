#include "enemies/PlansAssigner.h"

#include <algorithm>

#include "enemies/EnemyPace.h"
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
    const size_t sending = std::min(planes.size(), static_cast<size_t>(std::max(targetsToSend(*level), 0)));
    for (size_t i = 0; i < sending; ++i) {
        const engine::Ref<engine::SceneObject>& plane = planes[i];
        if (!plane) {
            engine::log::warning("WARNING: " + object().path() +
                                 ": PlansAssigner.planes has an empty entry at " + std::to_string(i) +
                                 "; the level sends one aircraft fewer");
            continue;
        }
        // The gun's POWER upgrade takes off some of the machine-gun hits an enemy needs.
        ApplyEnemyPace(*plane, level->enemySpeedFactor,
                       level->enemyToughnessFactor / std::max(level->gunDamageFactor, 1.0f));
        level->EnemyAeroplanesList.push_back(plane);
        plane->setActive(true);
    }
    MarkEnemyTargets(level->EnemyAeroplanesList);
    ShowRemainingTargets(*level);
}

int PlansAssigner::targetsToSend(const LevelInfo& level) const {
    // An extra wave of the round sends its own count; the level's own group sends what is left
    // of the level's targets once every extra wave is counted off.
    int extra = 0;
    for (const WaveInPlay& wave : level.wavesInPlay) {
        if (!wave.root) continue;
        for (const engine::Transform* t = &transform(); t != nullptr; t = t->parent()) {
            if (t == &wave.root->transform()) return wave.targets;
        }
        extra += wave.targets;
    }
    return level.totalTargets - extra;
}
