#pragma once

// The standard library's coroutine types and source locations, for every library the game is
// built with. The browser build's library (Emscripten's libc++ 14) still keeps the coroutine
// types in std::experimental and has no <source_location>: there they are named in from
// there, and the function name is taken from the compiler's own builtin.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if __has_include(<source_location>)
#include <source_location>
namespace engine::detail {
using SourceLocation = std::source_location;
}  // namespace engine::detail
#else
namespace engine::detail {
// The part of std::source_location that sequences use: the name of the calling function.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* function = __builtin_FUNCTION()) noexcept {
        SourceLocation where;
        where.function_ = function;
        return where;
    }
    constexpr const char* function_name() const noexcept { return function_; }

private:
    const char* function_ = "";
};
}  // namespace engine::detail
#endif
