/*
 * Appends each play with the frame and seconds last given to setStamp, and counts plays by
 * scanning the whole list for an exact clip name.
 */
#include "engine/media/audio/Recorder.h"

#include <algorithm>

namespace engine::audio {

void Recorder::record(std::string_view clip, float volume, bool oneShot, bool loop) {
    plays_.push_back(PlayRecord{std::string(clip), volume, oneShot, loop, frame_, seconds_});
}

std::size_t Recorder::count(std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(plays_.begin(), plays_.end(),
                                                  [&](const PlayRecord& play) { return play.clip == clip; }));
}

}  // namespace engine::audio
