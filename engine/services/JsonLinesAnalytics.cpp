/*
 * Turns each event into a line of JSON text on the calling thread and passes it through a queue
 * guarded by mutex_ to one writer thread. The writer takes the whole queue at once, writes it
 * without holding the lock, then wakes whoever waits in flush. A write failure travels back as a
 * flag, which a later logEvent turns into a log message.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"

namespace engine::services {
namespace {

// The wall-clock time now in UTC, to the millisecond: "2025-06-01T18:04:05.120Z".
std::string utcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1748801045120 ms since the epoch gives
    // 120.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::app) {
    open_ = out_.is_open();
    if (!open_) {
        log::error("Analytics: cannot open " + file.string() + " for writing; events are not kept");
        return;
    }
    // Started last, once the stream is open. After a failed open there is no thread, and the
    // destructor and flush recognise that by writer_ not being joinable.
    writer_ = std::thread([this] { writeLines(); });
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void JsonLinesAnalytics::logEvent(std::string_view name, const EventParameters& parameters) {
    if (!open_) return;
    nlohmann::json line = {
        {"time", utcTimestamp()}, {"event", std::string(name)}, {"parameters", parameters}};
    // Replacing broken UTF-8 keeps one bad parameter from losing the whole event.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    bool failed = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(text));
        // The exchange clears the flag, and failureReported_ limits the message to one per log
        // object.
        failed = std::exchange(writeFailed_, false) && !failureReported_;
        if (failed) failureReported_ = true;
    }
    if (failed) log::error("Analytics: writing to " + file_.string() + " failed; events may be lost");
    wake_.notify_one();
}

void JsonLinesAnalytics::flush() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return (queue_.empty() && inFlight_ == 0) || !writer_.joinable(); });
}

void JsonLinesAnalytics::writeLines() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping waits for an empty queue, so lines queued before the destructor ran are still
        // written.
        if (queue_.empty() && stopping_) return;
        std::deque<std::string> batch;
        batch.swap(queue_);
        // The batch has left queue_ but is not yet written; this count keeps flush waiting for it.
        inFlight_ = batch.size();
        lock.unlock();
        for (const std::string& text : batch) out_ << text << '\n';
        out_.flush();
        const bool failed = !out_;
        lock.lock();
        // The game's log belongs to the main thread; the next event sent reports it.
        if (failed) writeFailed_ = true;
        inFlight_ = 0;
        written_.notify_all();
    }
}

}  // namespace engine::services
