#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/media/Bounds.h"
#include "engine/media/BuiltinMesh.h"

namespace engine {

// Which mesh an object shows ("builtin:box", "builtin:sphere", ...). An unknown name shows a
// box, with one warning per name.
class MeshFilter : public Component {
public:
    MeshRef mesh{{"builtin:box"}};

    // Names the fields scene data sets.
    void reflect(Reflector& r) override;

    // The shape the renderer draws for the named mesh.
    media::BuiltinMeshKind meshKind() const;
    // The mesh's own box, in the object's local space.
    Bounds meshBounds() const;

private:
    mutable std::string resolvedName_;
    mutable media::BuiltinMeshKind resolvedKind_ = media::BuiltinMeshKind::Box;
    mutable bool resolved_ = false;
};

}  // namespace engine
