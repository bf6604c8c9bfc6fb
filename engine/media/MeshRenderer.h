#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/media/Bounds.h"

namespace engine {

class MeshFilter;

// Draws its object's MeshFilter mesh with a plain material: a colour lit by the scene's
// light, plus an emission colour that glows regardless of light.
class MeshRenderer : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};

    // Names the fields scene data sets.
    void reflect(Reflector& r) override;

    // The mesh it draws; nullptr (with one warning) when its object has no MeshFilter.
    MeshFilter* filter() const;
    // The world-space box around the drawn mesh; an empty box at the object's position when
    // there is no mesh.
    Bounds bounds() const;

private:
    mutable bool warnedNoFilter_ = false;
};

}  // namespace engine
