#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

// The shapes the renderer draws itself; any other sprite name is a picture file.
// Hole is opaque outside the circle inscribed in the rectangle and clear inside it: the
// blackout round a scope's lens. Arrow is a triangle pointing away from the middle of the
// window, the edge marker of something off screen. Edges is a glow along the rectangle's
// border that fades out toward its middle, a flash round the view. XCross is the crosshair's
// four arms turned to the diagonals, the mark of a hit.
enum class SpriteKind : uint8_t { Plain, Rounded, Ring, Circle, Crosshair, Hole, Arrow, Edges, XCross, File };

// How a partly filled image is cut.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// Where filling starts. Horizontal: Left or Right; Vertical: Bottom or Top; radial: the side
// the clockwise sweep begins at.
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

std::span<const EnumName> enumNames(FillMethod);
std::span<const EnumName> enumNames(FillOrigin);

// The kind of a sprite name: "" plain, "rounded", "ring", "circle", "crosshair", "hole", "arrow",
// "edges", "xcross", else a file.
SpriteKind spriteKindOf(const std::string& sprite);

// A coloured rectangle of the interface, plain or in a builtin shape, optionally filled
// only partly (health bars, reload rings). It takes the pointer unless raycastTarget is off.
class Image : public Component {
public:
    Color color;
    std::string sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool raycastTarget = true;
    // FIXME: kept for scene data; pictures are drawn stretched until file sprites exist.
    bool preserveAspect = false;

    void reflect(Reflector& r) override;
    void onCreate() override;

    // How much of the image shows, 0..1.
    float fillAmount() const { return fillAmount_; }
    // Sets the fill, clamped to 0..1 (a value that is not a number counts as 0, with a warning).
    void setFillAmount(float amount);
    SpriteKind spriteKind() const { return spriteKindOf(sprite); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
