/*
 * Describes to the reflector which fields of a level record and of its extra waves come from scene
 * data, and checks that a level can be won. The values worked out per round, such as the speed and
 * toughness factors, are left out because LevelManager has them filled in on its own copy of the
 * record.
 */
#include "flow/LevelInfo.h"

#include <optional>
#include <string>

#include "engine/core/Reflect.h"
#include "flow/EnemyTargetCount.h"

void LevelInfo::reflect(engine::Reflector& r) {
    r.field("levelData", levelData);
    r.field("totalTargets", totalTargets);
    r.field("gunSetupPos", gunSetupPos);
    r.field("gunSetupPosSniper", gunSetupPosSniper);
    r.field("PlayerBaseList", PlayerBaseList);
    r.field("EnemyAeroplanesList", EnemyAeroplanesList);
    r.field("levelDataToActive", levelDataToActive);
    r.field("levelEnviormentToActive", levelEnviormentToActive);
    r.field("PlayerHealthValue", PlayerHealthValue);
    r.field("extraDataToEnable", extraDataToEnable);
    r.field("ZoomFovValue", ZoomFovValue);
    r.field("gunReferanceInStore", gunReferanceInStore);
    r.field("planesParent", planesParent);
    r.templateName("planesPrefabName", planesPrefabName);
    // The opponent's bar empties one target at a time: fewer aircraft than targets never win.
    if (r.checking() && totalTargets > 0) {
        // A template whose aircraft count is unknown gives no value and passes unchecked. With 10
        // targets, a template sending 8 is reported, while one sending 10 or 12 is accepted. The
        // check stands after totalTargets and planesPrefabName are described, since it compares
        // both.
        if (const std::optional<int> sent = EnemyTargetsSentBy(planesPrefabName);
            sent && *sent < totalTargets)
            r.fault("planesPrefabName", "the template \"" + planesPrefabName + "\" sends " +
                                            std::to_string(*sent) + " aircraft but the level counts " +
                                            std::to_string(totalTargets) +
                                            " targets, so the mission can never be won");
    }
    r.templateName("PlayerBasePrefabsName", PlayerBasePrefabsName);
    r.field("minGunLevel", minGunLevel);
    r.field("maxGunLevel", maxGunLevel);
    r.field("extraWaves", extraWaves);
    r.field("roundSpeedFactors", roundSpeedFactors);
    r.field("roundToughnessFactors", roundToughnessFactors);
    r.field("roundDamageFactors", roundDamageFactors);
}

void ExtraWave::reflect(engine::Reflector& r) {
    r.field("prefab", prefab);
    r.field("targets", targets);
    r.field("fromRound", fromRound);
}
