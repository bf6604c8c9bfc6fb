/*
 * Runs up to two independent loops on an aircraft, one dropping sticks of bombs and one leaving
 * puffs of explosion around it. Neither loop has an exit of its own. The two switches are read
 * once at start, while the delays and canGiveDamage are read again in every round.
 */
#include "enemies/TorpedoRocketThrower.h"

#include "enemies/EnemySpawn.h"
#include "enemies/HighAltitudeBombs.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

void TorpedoRocketThrower::reflect(engine::Reflector& r) {
    r.field("RocketPrefab", RocketPrefab);
    r.field("canThrowHighAltitudeBombs", canThrowHighAltitudeBombs);
    r.field("minDelayToThrowRocket", minDelayToThrowRocket);
    r.field("maxDelayToThrowRocket", maxDelayToThrowRocket);
    r.field("canGiveDamage", canGiveDamage);
    r.field("playSideSmoke", playSideSmoke);
    r.field("minDelayToBlast", minDelayToBlast);
    r.field("maxDelayToBlast", maxDelayToBlast);
    r.field("selfDestructionExplosion", selfDestructionExplosion);
}

// Setting either switch later neither starts nor stops a cycle.
void TorpedoRocketThrower::onStart() {
    if (canThrowHighAltitudeBombs) startSequence(dropCycle());
    if (playSideSmoke) startSequence(sideSmokeCycle());
}

engine::Sequence TorpedoRocketThrower::dropCycle() {
    for (;;) {
        co_await engine::wait(engine::random::range(minDelayToThrowRocket, maxDelayToThrowRocket));
        // The upper bound is exclusive, so this gives 1 to 4.
        const int bombs = engine::random::range(1, 5);
        for (int i = 0; i < bombs; ++i) {
            dropBomb();
            // Also waits after the last bomb. With the default delays, the gap from that bomb to
            // the next stick is 0.6 + 4 to 0.6 + 8, so 4.6 to 8.6 s.
            co_await engine::wait(kBombSpacing);
        }
    }
}

// A bomb falls in either case; canGiveDamage only decides whether it is armed. When false,
// willGiveDamage stays as the template has it.
void TorpedoRocketThrower::dropBomb() {
    engine::SceneObject* bomb = SpawnFromTemplate(RocketPrefab, transform().position(),
                                                  transform().rotation(), *this, "RocketPrefab");
    if (bomb == nullptr || !canGiveDamage) return;
    auto* falling = bomb->get<HighAltitudeBombs>();
    if (falling == nullptr) {
        engine::log::warning("WARNING: the bomb " + RocketPrefab.name +
                             " has no HighAltitudeBombs, so it cannot hurt the player");
        return;
    }
    falling->willGiveDamage = true;
}

engine::Sequence TorpedoRocketThrower::sideSmokeCycle() {
    for (;;) {
        co_await engine::wait(engine::random::range(minDelayToBlast, maxDelayToBlast));
        // Whole units with exclusive upper bounds: x and y run from -10 to 9, z from -2 to 24, so
        // most puffs lie ahead of the aircraft's origin.
        const glm::vec3 offset{static_cast<float>(engine::random::range(-10, 10)),
                               static_cast<float>(engine::random::range(-10, 10)),
                               static_cast<float>(engine::random::range(-2, 25))};
        // Created as a child so that the offset below counts along the aircraft's own axes; it
        // must be placed before it is detached.
        engine::SceneObject* puff =
            SpawnFromTemplate(selfDestructionExplosion, transform().position(), transform().rotation(), *this,
                              "selfDestructionExplosion", &transform());
        // Goes back to the wait at the top, so a failing template is retried at the normal pace.
        if (puff == nullptr) continue;
        puff->transform().setLocalPosition(offset);
        // Left behind where it went off, not carried along by the aircraft.
        puff->transform().setParent(nullptr, true);
    }
}
