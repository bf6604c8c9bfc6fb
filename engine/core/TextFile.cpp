/*
 * Loads a file into a string through one descriptor, so the type check, the size check and the
 * read all apply to the same file even if the path is replaced meanwhile. The reported size only
 * picks the first buffer; the count of bytes read decides whether the limit holds.
 */
#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

size_t findNulByte(std::string_view text) { return text.find('\0'); }

// An empty file succeeds with empty text. A failure after the size check can leave partial or
// refused content in text; error is written only on failure.
bool readTextFile(const std::filesystem::path& file, size_t mostBytes, std::string& text,
                  std::string& error) {
    const std::string shown = file.string();
    // Non-blocking, so that opening a pipe with no writer returns at once instead of waiting.
    const Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) {
        error = shown + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat about {};
    if (::fstat(in.fd, &about) != 0 || !S_ISREG(about.st_mode)) {
        error = shown + ": cannot be read: it is not a regular file (a folder, a pipe or a device)";
        return false;
    }
    if (static_cast<uintmax_t>(about.st_size) > mostBytes) {
        error = shown + ": cannot be read: it has " + std::to_string(about.st_size) +
                " bytes, more than the " + std::to_string(mostBytes) + " such a file may have";
        return false;
    }
    // One byte more than the file has, to notice a file that grows while it is read.
    text.assign(std::min(static_cast<size_t>(about.st_size), mostBytes) + 1, '\0');
    size_t got = 0;
    for (;;) {
        // With mostBytes 100 and a 10-byte file, the buffer starts at 11 and grows to 22, 44, 88,
        // then 101 if the file keeps growing; filling 101 proves it too long.
        if (got == text.size()) {
            if (got > mostBytes) break;
            text.resize(std::min(mostBytes + 1, got * 2));
        }
        const ssize_t n = ::read(in.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = shown + ": cannot be read (" + std::strerror(errno) + ")";
            return false;
        }
        // The request is never for zero bytes, so zero means end of file.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > mostBytes) {
        error = shown + ": cannot be read: it grew past the " + std::to_string(mostBytes) +
                " bytes such a file may have";
        return false;
    }
    // Cuts the unused zero bytes, which the NUL search would otherwise find.
    text.resize(got);
    if (const size_t nul = findNulByte(text); nul != std::string::npos) {
        error = shown + ": byte " + std::to_string(nul) +
                " is a NUL byte: the file must be plain text (whatever follows it would be lost)";
        return false;
    }
    return true;
}

}  // namespace engine
