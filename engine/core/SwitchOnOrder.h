#pragma once

#include <cstdint>

namespace engine {

// A number that grows with every call. Components that compete for one role in a scene (the
// sun, the sky and sea) take one each time they are switched on, so the one switched on last
// can take the role: a level's own look switched on over the scene's default wins.
std::uint64_t nextSwitchOnStamp();

}  // namespace engine
