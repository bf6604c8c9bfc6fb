// What the page (and its tests) can read of the running game, as a person reads the screen
// and the saved progress: a saved whole number, where a control is drawn, where the view
// points. Nothing here changes the game.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/autopilot/Controls.h"
#include "engine/core/Preferences.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/Screen.h"

namespace {

// The answer of the last text probe; valid until the next one.
std::string answer;

engine::World* world() { return engine::World::hasCurrent() ? &engine::World::current() : nullptr; }

}  // namespace

extern "C" {

// The saved whole number under key, or fallback.
EMSCRIPTEN_KEEPALIVE int seaguard_web_saved_int(const char* key, int fallback) {
    engine::World* w = world();
    if (w == nullptr || key == nullptr) return fallback;
    return w->preferences().getInt(key, fallback);
}

// "x y width height": the screen point (canvas pixels from the bottom left) of the visible
// control whose press ("press") or click ("click") does the operation, and the canvas's size;
// "" when no such control is on the screen.
EMSCRIPTEN_KEEPALIVE const char* seaguard_web_control(const char* operation, const char* kind) {
    answer.clear();
    engine::World* w = world();
    if (w == nullptr || operation == nullptr || kind == nullptr) return answer.c_str();
    const auto at = std::string(kind) == "press" ? app::autopilot::findPressControl(*w, operation)
                                                 : app::autopilot::findButton(*w, operation);
    if (!at) return answer.c_str();
    const glm::vec2 size = engine::media::screenSize();
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %.1f %.0f %.0f", at->x, at->y, size.x, size.y);
    answer = text;
    return answer.c_str();
}

// "yaw pitch": where the main camera (the gun's view) points, in degrees; "" without one.
EMSCRIPTEN_KEEPALIVE const char* seaguard_web_view() {
    answer.clear();
    const engine::Camera* camera = world() != nullptr ? engine::Camera::main() : nullptr;
    if (camera == nullptr) return answer.c_str();
    const glm::vec3 euler = camera->transform().eulerAngles();
    char text[64];
    std::snprintf(text, sizeof text, "%.3f %.3f", euler.y, euler.x);
    answer = text;
    return answer.c_str();
}
}
