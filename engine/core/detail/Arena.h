#pragma once

#include <cstddef>
#include <vector>

// A vector whose first blocks come from a fixed buffer (std::pmr's monotonic arena), for the
// short-lived lists of a hot loop. The browser build's library (Emscripten's libc++ 14) has no
// <memory_resource>: there the lists are plain vectors on the heap, the same lists slower.
#if __has_include(<memory_resource>)
#include <memory_resource>
namespace engine::detail {
using ArenaResource = std::pmr::monotonic_buffer_resource;
template <class T>
using ArenaVector = std::pmr::vector<T>;
}  // namespace engine::detail
#else
namespace engine::detail {
class ArenaResource {
public:
    ArenaResource(void*, std::size_t) {}
};
template <class T>
class ArenaVector : public std::vector<T> {
public:
    explicit ArenaVector(ArenaResource*) {}
};
}  // namespace engine::detail
#endif
