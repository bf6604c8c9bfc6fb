/*
 * Manages the IndicatorTarget on enemies: marking reuses or adds one, and an attack also sets off
 * its alert.
 */
#include "feedback/ThreatMarks.h"

#include "engine/ui/IndicatorTarget.h"

namespace {

engine::IndicatorTarget& markOf(engine::SceneObject& enemy) {
    if (auto* mark = enemy.get<engine::IndicatorTarget>()) return *mark;
    return enemy.add<engine::IndicatorTarget>();
}

}  // namespace

void MarkEnemyTargets(const std::vector<engine::Ref<engine::SceneObject>>& enemies) {
    for (const auto& enemy : enemies) {
        if (enemy) markOf(*enemy);
    }
}

// Goes through markOf, so an attacker that was never listed gets its mark here.
void MarkAttacker(engine::SceneObject& enemy) { markOf(enemy).alert(kAttackerAlertSeconds); }

void UnmarkTarget(engine::SceneObject& enemy) {
    // Looks the mark up without adding one, and disables it rather than removing it.
    if (auto* mark = enemy.get<engine::IndicatorTarget>()) mark->setEnabled(false);
}
