#include "engine/media/AudioSystem.h"

#include <cmath>

namespace engine {

AudioSystem::AudioSystem() { mixer_.setRecorder(&recorder_); }

// The voices hold clips of this world's library; silence them before the library goes.
AudioSystem::~AudioSystem() { mixer_.stopAll(); }

AudioSystem& AudioSystem::of(World& world) {
    AudioSystem& system = world.system<AudioSystem>();
    if (!system.library_) {
        system.library_ = std::make_unique<audio::ClipLibrary>(world.contentDir() / "audio");
        system.library_->setSamplesWanted(system.deviceAttached_);
        system.lastRealtime_ = world.clock().realtime;
        // Made in the middle of a frame, it has missed that frame's stamp.
        system.frameStart(world);
    }
    return system;
}

audio::ClipRef AudioSystem::clip(const std::string& name) {
    // A system made through World::system() instead of of() still needs somewhere to read from.
    if (!library_) library_ = std::make_unique<audio::ClipLibrary>();
    return library_->load(name);
}

void AudioSystem::setDeviceAttached(bool attached) {
    deviceAttached_ = attached;
    // Once heard, clips keep their samples: a device that comes back finds them ready. They
    // are all made now, on a worker thread while the first frames run, rather than at each
    // one's first play mid-level.
    if (!attached || !library_) return;
    library_->setSamplesWanted(true);
    library_->loadAllInBackground();
}

void AudioSystem::setRecording(bool on) { mixer_.setRecorder(on ? &recorder_ : nullptr); }

// Stamped before the first-frame steps, so every play of this frame carries this frame.
void AudioSystem::frameStart(World& world) {
    recorder_.setStamp(world.clock().frameCount, world.clock().time);
}

void AudioSystem::render(World& world) {
    // Clips queued for a build without threads are made here, one a frame.
    if (library_) library_->makeQueuedClip();
    double now = world.clock().realtime;
    double elapsed = now - lastRealtime_;
    lastRealtime_ = now;
    if (deviceAttached_ || elapsed <= 0.0) return;
    pendingFrames_ += elapsed * audio::kSampleRate;
    double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_.advance(static_cast<std::size_t>(whole));
}

}  // namespace engine
