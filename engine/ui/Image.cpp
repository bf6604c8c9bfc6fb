/*
 * Maps sprite and fill names to enum values and keeps an image's fill within 0..1. Saved data is
 * read straight into the fields, after which the fill passes through setFillAmount, the same check
 * that callers go through.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/detail/RectCheck.h"

namespace engine {

namespace {

constexpr EnumName kFillMethodNames[] = {
    {"Horizontal", static_cast<int64_t>(FillMethod::Horizontal)},
    {"Vertical", static_cast<int64_t>(FillMethod::Vertical)},
    {"Radial360", static_cast<int64_t>(FillMethod::Radial360)},
};

constexpr EnumName kFillOriginNames[] = {
    {"Left", static_cast<int64_t>(FillOrigin::Left)},
    {"Right", static_cast<int64_t>(FillOrigin::Right)},
    {"Bottom", static_cast<int64_t>(FillOrigin::Bottom)},
    {"Top", static_cast<int64_t>(FillOrigin::Top)},
};

}  // namespace

std::span<const EnumName> enumNames(FillMethod) { return kFillMethodNames; }
std::span<const EnumName> enumNames(FillOrigin) { return kFillOriginNames; }

// Matches are exact and case-sensitive, so "Ring" yields File while "ring" yields Ring. A new
// builtin shape needs its name added here, or it is taken for a picture file.
SpriteKind spriteKindOf(const std::string& sprite) {
    if (sprite.empty()) return SpriteKind::Plain;
    if (sprite == "rounded") return SpriteKind::Rounded;
    if (sprite == "ring") return SpriteKind::Ring;
    if (sprite == "circle") return SpriteKind::Circle;
    if (sprite == "crosshair") return SpriteKind::Crosshair;
    if (sprite == "hole") return SpriteKind::Hole;
    if (sprite == "arrow") return SpriteKind::Arrow;
    if (sprite == "edges") return SpriteKind::Edges;
    if (sprite == "xcross") return SpriteKind::XCross;
    return SpriteKind::File;
}

void Image::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("color", color);
    r.field("sprite", sprite);
    r.field("fillAmount", fillAmount_);
    r.field("fillMethod", fillMethod);
    r.field("fillOrigin", fillOrigin);
    r.field("raycastTarget", raycastTarget);
    r.field("preserveAspect", preserveAspect);
    // The field above wrote fillAmount_ directly, so a stored 1.5 would stay out of range without
    // this; it becomes 1.
    if (r.reading()) setFillAmount(fillAmount_);
}

void Image::onCreate() { ui::detail::warnWithoutRect(*this, "Image"); }

void Image::setFillAmount(float amount) {
    // Must come before the clamp, which only compares with the limits and would let a NaN through
    // unchanged.
    if (std::isnan(amount)) {
        log::warning("Image '" + object().path() + "': fill amount is not a number; using 0");
        amount = 0.0f;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
