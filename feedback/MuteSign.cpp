#include "feedback/MuteSign.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"

void MuteSign::reflect(engine::Reflector& r) { r.field("sign", sign); }

void MuteSign::onStart() {
    if (!sign)
        engine::log::warning("WARNING: MuteSign on " + object().path() +
                             " has no sign to show; set its sign");
    show();
}

void MuteSign::onUpdate() { show(); }

void MuteSign::show() {
    if (!sign) return;
    const bool muted = engine::AudioSystem::of(world()).mixer().isMuted();
    sign->setActive(muted);
}
