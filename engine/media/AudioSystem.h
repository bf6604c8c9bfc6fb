#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/media/audio/ClipLibrary.h"
#include "engine/media/audio/Mixer.h"
#include "engine/media/audio/Recorder.h"

namespace engine {

// The sound of one world: the clips made from content/audio, the mixer every AudioSource plays
// into and the recorder that notes each play. A host with an audio device attaches it to the
// mixer and says so; without one, the mixer is moved on by each frame's real time at the
// render step, so that one-shots end on time in headless runs and tests.
class AudioSystem : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // The world's audio system, made on first use with the world's content/audio folder.
    static AudioSystem& of(World& world);

    // The clip named by a recipe in content/audio; never null (a missing one is empty).
    audio::ClipRef clip(const std::string& name);

    // The mixer a host's audio device pulls its samples from.
    audio::Mixer& mixer() { return mixer_; }
    const audio::Mixer& mixer() const { return mixer_; }
    // Every sound played in this world, stamped with the frame and game time of its request.
    audio::Recorder& recorder() { return recorder_; }
    const audio::Recorder& recorder() const { return recorder_; }

    // Says that a device now drives the mixer (or no longer does), so frames stop (or start)
    // moving it on themselves. Until a device is first attached clips are made silent: a
    // headless run never pays for sound nobody hears.
    void setDeviceAttached(bool attached);
    bool deviceAttached() const { return deviceAttached_; }
    // Turns the noting of plays on or off; long desktop runs turn it off to keep memory flat.
    void setRecording(bool on);

    void frameStart(World& world) override;
    void render(World& world) override;

private:
    std::unique_ptr<audio::ClipLibrary> library_;
    audio::Mixer mixer_;
    audio::Recorder recorder_;
    bool deviceAttached_ = false;
    double lastRealtime_ = 0.0;
    // Fractions of a sample left over from earlier frames, so that no time is lost.
    double pendingFrames_ = 0.0;
};

}  // namespace engine
