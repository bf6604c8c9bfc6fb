/*
 * Ties each feedback component class to the text name it is looked up by, in one call on the
 * registry it is handed.
 */
#include "feedback/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "feedback/AutoDestroyer.h"
#include "feedback/AutoDisabler.h"
#include "feedback/BaseHitFeedback.h"
#include "feedback/FXManager.h"
#include "feedback/Fade.h"
#include "feedback/HapticTouch.h"
#include "feedback/HitMarker.h"
#include "feedback/HitSparks.h"
#include "feedback/LowHealthWarning.h"
#include "feedback/MusicPlayer.h"
#include "feedback/MuteSign.h"
#include "feedback/ProgressBarFiller.h"
#include "feedback/SFXplayer.h"

void registerFeedbackComponents(engine::ComponentRegistry& registry) {
    // The quoted names are separate from the class names: scene data holds the text, so renaming a
    // class is harmless here, while changing a string cuts off scenes that still use the old one.
    registry.add<FXManager>("FXManager");
    registry.add<LowHealthWarning>("LowHealthWarning");
    registry.add<HapticTouch>("HapticTouch");
    registry.add<SFXplayer>("SFXplayer");
    registry.add<Fade>("Fade");
    registry.add<ProgressBarFiller>("ProgressBarFiller");
    registry.add<AutoDestroyer>("AutoDestroyer");
    registry.add<AutoDisabler>("AutoDisabler");
    registry.add<HitMarker>("HitMarker");
    registry.add<HitSparks>("HitSparks");
    registry.add<BaseHitFeedback>("BaseHitFeedback");
    registry.add<MuteSign>("MuteSign");
    registry.add<MusicPlayer>("MusicPlayer");
}
