/*
 * Hands the object to engine::destroy with a delay, so no countdown is kept here.
 */
#include "feedback/AutoDestroyer.h"

#include "engine/core/World.h"

namespace {

constexpr float kLifetimeSeconds = 3.0f;  // game time

}  // namespace

void AutoDestroyer::onStart() { engine::destroy(object(), kLifetimeSeconds); }
