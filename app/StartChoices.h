#pragma once

namespace engine {
class World;
}

namespace app {

// Saves a chosen gun as the selected one before the game reads it, as the gun store would
// (the gun is then played whether or not it has been bought); a negative id keeps the saved one.
void selectGun(engine::World& world, int gun);

// Saves the level counter of a chosen mission before the game reads it, as having won the
// missions before it would; a player past Mission 1 has also been through the tutorial. Zero or
// less keeps the saved counter.
void startAtMission(engine::World& world, int mission);

// Saves every upgrade of every gun at one level before the game reads them, as buying them in
// the store would have; a negative level keeps the saved ones.
void saveUpgrades(engine::World& world, int level);

}  // namespace app
