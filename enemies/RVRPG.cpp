#include "enemies/RVRPG.h"

#include "engine/core/Reflect.h"

void RVRPG::reflect(engine::Reflector& r) { r.field("weapon", weapon); }
