#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Reads a whole text file the game was pointed at (content, remote parameters) without trusting
// what is there: only a regular file is opened (a pipe would hold start-up for ever, a device
// such as /dev/zero never ends), a file larger than mostBytes is refused before it is read, and
// a NUL byte, after which a reader would drop the rest, is refused with its offset. False, with
// error naming the file and what is wrong, when the text cannot be used.
bool readTextFile(const std::filesystem::path& file, size_t mostBytes, std::string& text, std::string& error);

// Where text holds a NUL byte, or npos.
size_t findNulByte(std::string_view text);

}  // namespace engine
