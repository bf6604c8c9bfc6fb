/*
 * Loads the fields of a text element, replaces unusable sizes with working ones, and supplies the
 * name tables for its two alignment enums. Nothing is measured or drawn here; the component only
 * holds the data.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/detail/RectCheck.h"

namespace engine {

namespace {

// Each name is paired with its enumerator's own value, so the order of the rows does not have to
// match the enum.
constexpr EnumName kHorizontalNames[] = {
    {"Left", static_cast<int64_t>(HorizontalAlign::Left)},
    {"Center", static_cast<int64_t>(HorizontalAlign::Center)},
    {"Right", static_cast<int64_t>(HorizontalAlign::Right)},
};

constexpr EnumName kVerticalNames[] = {
    {"Top", static_cast<int64_t>(VerticalAlign::Top)},
    {"Middle", static_cast<int64_t>(VerticalAlign::Middle)},
    {"Bottom", static_cast<int64_t>(VerticalAlign::Bottom)},
};

}  // namespace

// The argument's value is not read; its type alone picks the table.
std::span<const EnumName> enumNames(HorizontalAlign) { return kHorizontalNames; }
std::span<const EnumName> enumNames(VerticalAlign) { return kVerticalNames; }

void Text::reflect(Reflector& r) {
    Component::reflect(r);
    r.field("text", text);
    r.field("fontSize", fontSize);
    r.field("color", color);
    r.field("alignment", alignment);
    r.field("verticalAlignment", verticalAlignment);
    r.field("raycastTarget", raycastTarget);
    r.field("outlineColor", outlineColor);
    r.field("outlineWidth", outlineWidth);
    if (!r.reading()) return;
    // The negated test also catches NaN, which fails every ordering comparison.
    if (!(fontSize > 0.0f)) {
        log::warning("Text '" + object().path() + "': fontSize must be positive; using 32");
        fontSize = 32.0f;
    }
    // Zero passes, since it means no outline; negative widths and NaN do not.
    if (!(outlineWidth >= 0.0f)) {
        log::warning("Text '" + object().path() + "': outlineWidth must be 0 or more; using 0 (no outline)");
        outlineWidth = 0.0f;
    }
}

void Text::onCreate() { ui::detail::warnWithoutRect(*this, "Text"); }

}  // namespace engine
