/*
 * Holds a scene's sky, sea and fog settings, repairs unusable values on creation and picks the
 * instance that applies. Each enabling takes a new stamp, and the lookup compares stamps, so the
 * latest one switched on wins.
 */
#include "engine/render/Environment.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SwitchOnOrder.h"
#include "engine/core/World.h"

namespace engine::render {

void Environment::reflect(Reflector& r) {
    r.field("skyEnabled", skyEnabled);
    r.field("skyZenithColor", skyZenithColor);
    r.field("skyHorizonColor", skyHorizonColor);
    r.field("seaEnabled", seaEnabled);
    r.field("seaHeight", seaHeight);
    r.field("seaColor", seaColor);
    r.field("waveAmplitude", waveAmplitude);
    r.field("fogEnabled", fogEnabled);
    r.field("fogColor", fogColor);
    r.field("fogStart", fogStart);
    r.field("fogEnd", fogEnd);
}

void Environment::onCreate() {
    // The negated comparison also catches NaN, which a plain test for less than zero would let
    // through.
    if (!(waveAmplitude >= 0.0f)) {
        log::warning("Environment on " + object().path() + ": waveAmplitude " +
                     std::to_string(waveAmplitude) + " must be 0 or more; using a calm sea (0)");
        waveAmplitude = 0.0f;
    }
    // Equal distances are refused too, and NaN in either fails the comparison. Both values are
    // replaced together so that they stay in order.
    if (!(fogEnd > fogStart) || !std::isfinite(fogStart)) {
        log::warning("Environment on " + object().path() + ": fogEnd " + std::to_string(fogEnd) +
                     " must lie beyond fogStart " + std::to_string(fogStart) + "; using 60 to 900");
        fogStart = 60.0f;
        fogEnd = 900.0f;
    }
}

// Enabling again takes a later stamp, which moves this environment ahead of the others.
void Environment::onEnable() { switchedOnAt_ = nextSwitchOnStamp(); }

Environment* Environment::current() {
    Environment* latest = nullptr;
    for (Environment* environment : World::current().findAll<Environment>())
        if (environment->enabled() &&
            (latest == nullptr || environment->switchedOnAt_ > latest->switchedOnAt_))
            latest = environment;
    return latest;
}

}  // namespace engine::render
