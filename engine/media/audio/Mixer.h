#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/media/audio/Clip.h"

namespace engine::audio {

class Recorder;

// Names one playing sound so it can be stopped or changed later; kNoVoice names none.
using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// The groups of voices whose loudness the player sets apart: sound effects and music.
enum class Bus : std::uint8_t { Effects, Music };
inline constexpr std::size_t kBusCount = 2;

// Sums the playing clips into the stereo stream the audio device asks for. The game thread
// starts and stops voices; the device's thread calls mix(). Every call is thread-safe.
class Mixer {
public:
    static constexpr int kChannels = 2;
    // Voices that can sound at once; when all are busy a new sound replaces the oldest one that
    // does not loop.
    static constexpr std::size_t kMaxVoices = 32;

    // Starts the clip at a volume from 0 to 1 on a bus; a looping voice plays until stopped.
    VoiceId play(ClipRef clip, float volume = 1.0f, bool loop = false, Bus bus = Bus::Effects);
    // Starts looping clips on the same sample, so that layers of one piece of music stay in
    // step however the device's thread interleaves; one id per clip, in order (kNoVoice for
    // a clip that could not start). Each starts at `volume`.
    std::vector<VoiceId> playTogether(std::span<const ClipRef> clips, float volume, Bus bus);
    // Starts the clip once, on top of whatever is playing (rapid shots overlap).
    void playOneShot(ClipRef clip, float volume = 1.0f);
    // Fades the voice out over a few milliseconds, so stopping never clicks.
    void stop(VoiceId id);
    // Stops every voice, as when a scene ends.
    void stopAll();
    // True from play() until the clip ends or stop() is called.
    bool isPlaying(VoiceId id) const;
    // Changes the volume (0 to 1) of a voice while it plays.
    void setVolume(VoiceId id, float volume);
    // Voices still sounding, fading ones included.
    std::size_t playingCount() const;
    // What a playing voice is, for tests and the debug overlay.
    struct VoiceView {
        std::string clip;
        float volume = 0.0f;
        Bus bus = Bus::Effects;
        bool loop = false;
    };
    // The voices playing now (not those fading out), oldest first.
    std::vector<VoiceView> playingVoices() const;

    // Scales everything the mixer puts out, from 0 to 1.
    void setMasterVolume(float volume);
    // The volume set by setMasterVolume(), 1 at first.
    float masterVolume() const;
    // Scales the voices of one bus, from 0 to 1 (each bus is 1 at first).
    void setBusVolume(Bus bus, float volume);
    float busVolume(Bus bus) const;
    // Silences the output while the voices go on, so unmuting resumes them where they are.
    void setMuted(bool muted);
    // True while setMuted(true) holds.
    bool isMuted() const;

    // Holds every voice where it is and puts out silence (the game is paused); resuming goes on
    // from the same sample.
    void setPaused(bool paused);
    bool isPaused() const;

    // Every play from now on is also noted in the recorder (or in none, for nullptr).
    void setRecorder(Recorder* recorder);

    // Fills `frames` interleaved stereo frames with the sum of the voices, each sample kept
    // within [-1, 1] by a soft limit. Called from the audio device's thread; it never allocates.
    void mix(float* stereoOut, std::size_t frames);
    // Moves every voice on by `frames` without sounding them, for hosts with no audio device,
    // so that one-shots still end on time.
    void advance(std::size_t frames);

private:
    enum class State { Free, Playing, Stopping, Finished };
    struct Voice {
        ClipRef clip;
        VoiceId id = kNoVoice;
        State state = State::Free;
        std::size_t position = 0;
        std::size_t fadeLeft = 0;
        float volume = 1.0f;
        bool loop = false;
        Bus bus = Bus::Effects;
    };

    // Starts a voice; the caller holds the lock. The clip it replaced goes to `released`, to be
    // freed after the lock.
    VoiceId startLocked(ClipRef clip, float volume, bool loop, Bus bus, ClipRef& released);
    VoiceId start(ClipRef clip, float volume, bool loop, bool oneShot, Bus bus);
    // The slot a new voice goes in, or nullptr when every slot holds a looping voice.
    Voice* slotForNewVoice();
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    static void mixVoice(Voice& voice, float busVolume, float* stereoOut, std::size_t frames);
    static void advanceVoice(Voice& voice, std::size_t frames);

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_;
    VoiceId nextId_ = 1;
    float masterVolume_ = 1.0f;
    std::array<float, kBusCount> busVolumes_{1.0f, 1.0f};
    bool muted_ = false;
    bool paused_ = false;
    Recorder* recorder_ = nullptr;
};

}  // namespace engine::audio
