/*
 * Keeps a fixed set of voices and adds them up into stereo blocks, or only moves them on when
 * nothing is to be heard. A voice goes from Free to Playing when started, to Stopping while it
 * fades, and to Finished, from where its slot is used again. One mutex guards the voices and the
 * volume, mute and pause settings, so a change lands between two blocks and never inside one. A
 * clip leaves its slot only when a new voice takes it, and is then let go after unlocking.
 */
#include "engine/media/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/media/audio/Recorder.h"

namespace engine::audio {
namespace {

// Frames over which a stopped voice fades out: 5 ms, short enough to feel instant.
constexpr std::size_t kStopFadeFrames = kSampleRate / 200;
// Below this level the output passes unchanged; above it, it bends smoothly towards 1.
constexpr float kSoftKnee = 0.75f;

// The curve has slope 1 at the knee, so it joins the unchanged part without a corner. A sample of
// 1.0 gives over = 1 and comes out as 0.75 + 0.25 * tanh(1), about 0.94.
float softLimit(float sample) {
    // Without this a NaN would fail the comparison below and come out of std::min as full level.
    if (std::isnan(sample)) return 0.0f;
    const float magnitude = std::abs(sample);
    if (magnitude <= kSoftKnee) return sample;
    const float over = (magnitude - kSoftKnee) / (1.0f - kSoftKnee);
    return std::copysign(std::min(1.0f, kSoftKnee + (1.0f - kSoftKnee) * std::tanh(over)), sample);
}

// Volumes outside 0..1 are a mistake of the caller; they are clamped so play goes on.
float checkedVolume(float volume, const char* what) {
    // A NaN fails both comparisons, so it goes on to the warning and becomes 0; 1.5 becomes 1.
    if (volume >= 0.0f && volume <= 1.0f) return volume;
    std::ostringstream message;
    message << what << " " << volume << " is outside 0..1; ";
    const float fixed = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    message << "using " << fixed;
    log::warning(message.str());
    return fixed;
}

}  // namespace

VoiceId Mixer::play(ClipRef clip, float volume, bool loop, Bus bus) {
    return start(std::move(clip), volume, loop, false, bus);
}

void Mixer::playOneShot(ClipRef clip, float volume) {
    start(std::move(clip), volume, false, true, Bus::Effects);
}

std::vector<VoiceId> Mixer::playTogether(std::span<const ClipRef> clips, float volume, Bus bus) {
    volume = checkedVolume(volume, "Audio volume");
    std::vector<VoiceId> ids(clips.size(), kNoVoice);
    // One holder per clip, since each start may push another clip out of its slot. They are
    // declared before the lock, so they are destroyed after it is released.
    std::vector<ClipRef> released(clips.size());
    for (const ClipRef& clip : clips) {
        if (clip && recorder_ != nullptr) recorder_->record(clip->name, volume, false, true);
    }
    // One lock over all the starts keeps mix() from running between two of them.
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        // The id stays kNoVoice, so that ids[i] still belongs to clips[i].
        if (!clips[i] || clips[i]->empty()) continue;
        ids[i] = startLocked(clips[i], volume, true, bus, released[i]);
    }
    return ids;
}

VoiceId Mixer::start(ClipRef clip, float volume, bool loop, bool oneShot, Bus bus) {
    if (!clip) {
        log::warning("Audio: play was given no clip; load one with ClipLibrary::load");
        return kNoVoice;
    }
    volume = checkedVolume(volume, "Audio volume");
    // Noted before the checks below, so a play counts even when the clip is empty or no slot is
    // left.
    if (recorder_ != nullptr) recorder_->record(clip->name, volume, oneShot, loop);
    // An empty clip was already reported when it was loaded.
    if (clip->empty()) return kNoVoice;

    // The replaced clip is released after the lock, so the audio thread never waits on a free.
    ClipRef released;
    std::lock_guard lock(mutex_);
    return startLocked(std::move(clip), volume, loop, bus, released);
}

VoiceId Mixer::startLocked(ClipRef clip, float volume, bool loop, Bus bus, ClipRef& released) {
    Voice* slot = slotForNewVoice();
    if (slot == nullptr) {
        log::warning("Audio: all " + std::to_string(kMaxVoices) + " voices are looping; " + clip->name +
                     " is not played. Stop a loop first");
        return kNoVoice;
    }
    // The old clip is handed to the caller rather than overwritten, as dropping its last reference
    // here would free it under the lock.
    released = std::exchange(slot->clip, std::move(clip));
    slot->id = nextId_++;
    // After the largest id the counter wraps to 0, which means no voice, so 0 is skipped.
    if (nextId_ == kNoVoice) nextId_ = 1;
    slot->state = State::Playing;
    slot->position = 0;
    slot->fadeLeft = 0;
    slot->volume = volume;
    slot->loop = loop;
    slot->bus = bus;
    return slot->id;
}

// The first free or finished slot wins. Otherwise the oldest voice that does not loop gives way,
// even if it is fading; a looping voice is passed over even while it fades.
Mixer::Voice* Mixer::slotForNewVoice() {
    Voice* oldest = nullptr;
    for (Voice& voice : voices_) {
        if (voice.state == State::Free || voice.state == State::Finished) return &voice;
        // Ids grow with time, so the smallest id is the voice that started first.
        if (!voice.loop && (oldest == nullptr || voice.id < oldest->id)) oldest = &voice;
    }
    return oldest;
}

// A finished voice is still found until its slot is reused, so callers that care must check the
// state. The pointer may be used only while the lock is held.
Mixer::Voice* Mixer::find(VoiceId id) {
    if (id == kNoVoice) return nullptr;
    for (Voice& voice : voices_) {
        if (voice.id == id && voice.state != State::Free) return &voice;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* voice = find(id);
    // A second stop must not refill fadeLeft, or the sound would jump back to full level in the
    // middle of its fade.
    if (voice == nullptr || voice->state != State::Playing) return;
    voice->state = State::Stopping;
    voice->fadeLeft = kStopFadeFrames;
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.state != State::Playing) continue;
        voice.state = State::Stopping;
        voice.fadeLeft = kStopFadeFrames;
    }
}

bool Mixer::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* voice = find(id);
    return voice != nullptr && voice->state == State::Playing;
}

void Mixer::setVolume(VoiceId id, float volume) {
    volume = checkedVolume(volume, "Audio volume");
    std::lock_guard lock(mutex_);
    if (Voice* voice = find(id)) voice->volume = volume;
}

std::size_t Mixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) {
        return voice.state == State::Playing || voice.state == State::Stopping;
    }));
}

std::vector<Mixer::VoiceView> Mixer::playingVoices() const {
    std::vector<std::pair<VoiceId, VoiceView>> found;
    {
        std::lock_guard lock(mutex_);
        for (const Voice& voice : voices_) {
            if (voice.state != State::Playing) continue;
            // The name is copied under the lock, since a new voice may replace the clip right
            // after it.
            found.push_back({voice.id, VoiceView{voice.clip->name, voice.volume, voice.bus, voice.loop}});
        }
    }
    // Slots are reused in no fixed order, so age is told by id and not by position in the array.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<VoiceView> views;
    for (auto& [id, view] : found) views.push_back(std::move(view));
    return views;
}

void Mixer::setMasterVolume(float volume) {
    volume = checkedVolume(volume, "Audio master volume");
    std::lock_guard lock(mutex_);
    masterVolume_ = volume;
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void Mixer::setBusVolume(Bus bus, float volume) {
    volume = checkedVolume(volume, "Audio bus volume");
    std::lock_guard lock(mutex_);
    busVolumes_[static_cast<std::size_t>(bus)] = volume;
}

float Mixer::busVolume(Bus bus) const {
    std::lock_guard lock(mutex_);
    return busVolumes_[static_cast<std::size_t>(bus)];
}

void Mixer::setMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool Mixer::isMuted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void Mixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool Mixer::isPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void Mixer::setRecorder(Recorder* recorder) { recorder_ = recorder; }

void Mixer::mix(float* stereoOut, std::size_t frames) {
    // Cleared before the pause check, so a paused mixer gives silence and not what the buffer held
    // before.
    std::fill(stereoOut, stereoOut + frames * kChannels, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& voice : voices_) {
        if (voice.state == State::Playing || voice.state == State::Stopping)
            mixVoice(voice, busVolumes_[static_cast<std::size_t>(voice.bus)], stereoOut, frames);
    }
    // The gain is applied after the voices have moved on, so muted voices keep their time.
    const float gain = muted_ ? 0.0f : masterVolume_;
    for (std::size_t i = 0; i < frames * kChannels; ++i) stereoOut[i] = softLimit(stereoOut[i] * gain);
}

void Mixer::mixVoice(Voice& voice, float busVolume, float* stereoOut, std::size_t frames) {
    const std::vector<float>& samples = voice.clip->samples;
    const std::size_t length = voice.clip->frames();
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // Checked for each frame, so a short loop can go round several times in one block: 100
        // frames fill a block of 256 by wrapping twice.
        if (voice.position >= length) {
            if (!voice.loop) break;
            voice.position = 0;
        }
        float level = voice.volume * busVolume;
        if (voice.state == State::Stopping) {
            if (voice.fadeLeft == 0) break;
            // The first fading frame plays at full level and the last at 1 / kStopFadeFrames of
            // it.
            level *= static_cast<float>(voice.fadeLeft) / kStopFadeFrames;
            --voice.fadeLeft;
        }
        // A silent clip (made while no device listened) keeps its time without a sound.
        const std::size_t at = voice.position++;
        const float sample = at < samples.size() ? samples[at] * level : 0.0f;
        stereoOut[frame * kChannels] += sample;
        stereoOut[frame * kChannels + 1] += sample;
    }
    // Ending here rather than on the next call makes isPlaying() false as soon as the clip is done.
    const bool ranOut = !voice.loop && voice.position >= length;
    const bool fadedOut = voice.state == State::Stopping && voice.fadeLeft == 0;
    // Only the state changes; the clip stays in the slot, so the device's thread does not free it
    // here.
    if (ranOut || fadedOut) voice.state = State::Finished;
}

void Mixer::advance(std::size_t frames) {
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Voice& voice : voices_) {
        if (voice.state == State::Playing || voice.state == State::Stopping) advanceVoice(voice, frames);
    }
}

void Mixer::advanceVoice(Voice& voice, std::size_t frames) {
    const std::size_t length = voice.clip->frames();
    if (voice.state == State::Stopping) {
        // The count is unsigned; taking off at most what is left keeps it from wrapping below 0.
        voice.fadeLeft -= std::min(voice.fadeLeft, frames);
        if (voice.fadeLeft == 0) voice.state = State::Finished;
    }
    if (voice.loop) {
        // A loop of 100 frames at position 90 moved on by 30 lands on 20.
        voice.position = (voice.position + frames) % length;
        return;
    }
    voice.position = std::min(length, voice.position + frames);
    if (voice.position >= length) voice.state = State::Finished;
}

}  // namespace engine::audio
