/*
 * Ties the enemies' component types to the names under which scene data asks for them. It keeps no
 * state and writes only to the registry it is given. Each name is a plain string apart from the
 * class name, so a class can be renamed while its string stays, but changing a string cuts off
 * scene data that still uses the old one.
 */
#include "enemies/Registration.h"

#include "enemies/AutoMachineGuns.h"
#include "enemies/CollisionDetector.h"
#include "enemies/DroneLook.h"
#include "enemies/DroneTransformer.h"
#include "enemies/EnemiesBlastSoundManager.h"
#include "enemies/FallingWreck.h"
#include "enemies/HighAltitudeBombs.h"
#include "enemies/PlaneRotator.h"
#include "enemies/PlaneTransformer.h"
#include "enemies/PlansAssigner.h"
#include "enemies/RVRPG.h"
#include "enemies/RandomWaypoints.h"
#include "enemies/ShootingFromAeroplane.h"
#include "enemies/ThrowRocket.h"
#include "enemies/TorpedoRocket.h"
#include "enemies/TorpedoRocketThrower.h"
#include "engine/core/ComponentRegistry.h"

void registerEnemiesComponents(engine::ComponentRegistry& registry) {
    registry.add<PlansAssigner>("PlansAssigner");
    registry.add<RandomWaypoints>("RandomWaypoints");
    registry.add<PlaneTransformer>("PlaneTransformer");
    registry.add<PlaneRotator>("PlaneRotator");
    registry.add<ShootingFromAeroplane>("ShootingFromAeroplane");
    registry.add<TorpedoRocket>("TorpedoRocket");
    registry.add<TorpedoRocketThrower>("TorpedoRocketThrower");
    registry.add<HighAltitudeBombs>("HighAltitudeBombs");
    registry.add<ThrowRocket>("ThrowRocket");
    registry.add<DroneTransformer>("DroneTransformer");
    registry.add<DroneLook>("DroneLook");
    registry.add<AutoMachineGuns>("AutoMachineGuns");
    registry.add<CollisionDetector>("CollisionDetector");
    registry.add<EnemiesBlastSoundManager>("EnemiesBlastSoundManager");
    // RVRPG has no behaviour, yet scene data needs the name to carry its weapon reference.
    registry.add<RVRPG>("RVRPG");
    registry.add<FallingWreck>("FallingWreck");
}
