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
    // The world's mixer lives as long as the world: found once, not every frame.
    if (mixer_ == nullptr) mixer_ = &engine::AudioSystem::of(world()).mixer();
    const bool muted = mixer_->isMuted();
    sign->setActive(muted);
}
