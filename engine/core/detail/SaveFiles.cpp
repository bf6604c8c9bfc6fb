/*
 * Picks unused names for damaged databases, flushes folder entries to disk and copies a database
 * with its log into a temporary folder. PrivateCopy turns filesystem error codes into problem_ and
 * leaves file_ empty. Once its folder exists, folder_ stays set, so the destructor also removes a
 * half-made copy.
 */
#include "engine/core/detail/SaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <random>

namespace engine::detail {

namespace fs = std::filesystem;

namespace {

std::string utcTimestamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

}  // namespace

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

void syncFolder(const fs::path& file) {
    // A bare name such as "prefs.db" has an empty parent path, which open would reject.
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path freeDamagedName(const fs::path& file) {
    std::error_code ec;
    const std::string stamp = ".damaged-" + utcTimestamp();
    // The stamp is taken once, so names within the same second differ by number: the second try
    // ends in "-2".
    for (int n = 1;; ++n) {
        fs::path name = withSuffix(file, n == 1 ? stamp : stamp + "-" + std::to_string(n));
        bool taken = fs::exists(name, ec) || fs::exists(withSuffix(name, "-wal"), ec) ||
                     fs::exists(withSuffix(name, "-shm"), ec);
        if (!taken) return name;
    }
}

bool hasBytes(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return !ec && size > 0;
}

PrivateCopy::PrivateCopy(const fs::path& databaseFile) {
    std::error_code ec;
    // A clock-seeded name: std::random_device may throw where no entropy source exists.
    std::minstd_rand seed(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    folder_ = fs::temp_directory_path(ec) /
              ("seaguard-save-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    // An existing folder gives false without an error code. Clearing folder_ then keeps the
    // destructor from deleting a folder this object did not make.
    if (ec || !fs::create_directory(folder_, ec)) {
        problem_ = "no private folder to read it in: " + (ec ? ec.message() : std::string("name taken"));
        folder_.clear();
        return;
    }
    const fs::path copy = folder_ / "prefs.db";
    fs::copy_file(databaseFile, copy, ec);
    const fs::path log = withSuffix(databaseFile, "-wal");
    // A missing log leaves ec clear, so the database alone is a complete copy.
    if (!ec && fs::exists(log, ec)) fs::copy_file(log, withSuffix(copy, "-wal"), ec);
    if (ec) {
        problem_ = "cannot copy it to read it: " + ec.message();
        return;
    }
    file_ = copy;
}

PrivateCopy::~PrivateCopy() {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

}  // namespace engine::detail
