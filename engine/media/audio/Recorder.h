#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// One sound the game asked for.
struct PlayRecord {
    std::string clip;
    float volume = 1.0f;
    bool oneShot = false;
    bool loop = false;
    // When it was asked for: the host's frame count and game seconds at that moment.
    std::int64_t frame = 0;
    double seconds = 0.0;
};

// Notes which clips were played and when, for headless hosts and tests ("the shot played 3 times").
class Recorder {
public:
    // Sets the time stamped on the plays that follow; the host calls it once a frame.
    void setStamp(std::int64_t frame, double seconds) {
        frame_ = frame;
        seconds_ = seconds;
    }
    // Adds one play at the current stamp.
    void record(std::string_view clip, float volume, bool oneShot, bool loop);

    // Every play so far, oldest first.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    // How many times the named clip was played.
    std::size_t count(std::string_view clip) const;
    // Forgets the plays so far, keeping the stamp.
    void clear() { plays_.clear(); }

private:
    std::vector<PlayRecord> plays_;
    std::int64_t frame_ = 0;
    double seconds_ = 0.0;
};

}  // namespace engine::audio
