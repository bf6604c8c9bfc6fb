#include "feedback/AutoDisabler.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

void AutoDisabler::reflect(engine::Reflector& r) { r.field("value", value); }

void AutoDisabler::methods(engine::Methods<AutoDisabler> m) {
    m.add("AutoDisable", &AutoDisabler::AutoDisable);
}

// At the first showing both hooks schedule the call; the second finds the object already off.
void AutoDisabler::onEnable() { invoke("AutoDisable", value); }

void AutoDisabler::onStart() { invoke("AutoDisable", value); }

void AutoDisabler::AutoDisable() { object().setActive(false); }
