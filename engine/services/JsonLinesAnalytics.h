#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/Analytics.h"

namespace engine::services {

// Writes every analytics event as one JSON object per line to a file, for the hosts:
// {"time": "2025-06-01T18:04:05.120Z", "event": "level_start", "parameters": {"level": "3"}}.
// Lines are written and flushed by a writer thread of its own, so sending an event never waits
// for the disk; closing the log (the end of the run) writes every event sent before.
class JsonLinesAnalytics : public Analytics {
public:
    // Appends to the file; one that cannot be opened is reported and events go nowhere.
    explicit JsonLinesAnalytics(const std::filesystem::path& file);
    ~JsonLinesAnalytics() override;

    using Analytics::logEvent;
    void logEvent(std::string_view name, const EventParameters& parameters) override;

    bool isOpen() const { return open_; }
    // Waits until every event sent so far is in the file (tests, the end of a run).
    void flush();

private:
    void writeLines();

    std::filesystem::path file_;
    bool open_ = false;
    std::ofstream out_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::deque<std::string> queue_;
    size_t inFlight_ = 0;
    bool stopping_ = false;
    bool writeFailed_ = false;
    bool failureReported_ = false;
    std::thread writer_;
};

}  // namespace engine::services
