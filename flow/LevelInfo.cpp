#include "flow/LevelInfo.h"

#include "engine/core/Reflect.h"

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
    r.field("planesPrefabName", planesPrefabName);
    r.field("PlayerBasePrefabsName", PlayerBasePrefabsName);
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
