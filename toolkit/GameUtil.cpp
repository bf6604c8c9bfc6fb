/*
 * Measures, scales and places scene objects by the joint bounds of their renderers, and adjusts
 * words for display. The sizing functions divide the wanted length by the measured one and hand
 * the ratio to scaleBy, which multiplies the current local scale.
 */
#include "toolkit/GameUtil.h"

#include <algorithm>
#include <cctype>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/MeshRenderer.h"
#include "engine/ui/EventSystem.h"

namespace {

void scaleBy(engine::SceneObject& obj, float factor) {
    // A side of length 0 makes the ratio infinite or NaN. The negated comparison catches NaN too,
    // and the object keeps its scale.
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    obj.transform().setLocalScale(obj.transform().localScale() * factor);
}

}  // namespace

void GameUtil::SafeDestroy(engine::SceneObject& o) { engine::destroy(o); }

bool GameUtil::IsPointerOverInterface() { return engine::ui::isPointerOverInterface(); }

engine::Bounds GameUtil::objectBounds(engine::SceneObject& obj) {
    bool any = false;
    glm::vec3 lo(0.0f), hi(0.0f);
    for (engine::MeshRenderer* renderer : obj.getAllInChildren<engine::MeshRenderer>()) {
        const engine::Bounds b = renderer->bounds();
        // The first renderer sets both corners; merging it with the zero vectors would stretch the
        // box to the world origin.
        lo = any ? glm::min(lo, b.min()) : b.min();
        hi = any ? glm::max(hi, b.max()) : b.max();
        any = true;
    }
    // Without renderers the box has no size and sits at the object's position.
    if (!any) return engine::Bounds::fromMinMax(obj.transform().position(), obj.transform().position());
    return engine::Bounds::fromMinMax(lo, hi);
}

glm::vec3 GameUtil::GetObjectBoundingBoxSize(engine::SceneObject& obj) { return objectBounds(obj).size(); }

void GameUtil::PositionObjectOnFloor(engine::SceneObject& obj, const glm::vec3& floorPos) {
    obj.transform().setPosition(floorPos);
    const engine::Bounds b = objectBounds(obj);
    const glm::vec3 offset = b.center - obj.transform().position();
    // The offset corrects for a pivot away from the box centre. With floor y 0, a centre 0.5 above
    // the pivot and extents.y 2, the pivot goes to 1.5, the centre to 2 and the bottom to 0.
    obj.transform().setPosition(floorPos - offset + glm::vec3(0.0f, 1.0f, 0.0f) * b.extents.y);
}

void GameUtil::SizeObjectToFixedWorldSize(engine::SceneObject& obj, float maxWorldSize) {
    const glm::vec3 size = GetObjectBoundingBoxSize(obj);
    scaleBy(obj, maxWorldSize / std::max({size.x, size.y, size.z}));
}

void GameUtil::SizeObjectToFixedWorldSize(engine::SceneObject& obj, const glm::vec3& maxWorldSize) {
    const glm::vec3 size = GetObjectBoundingBoxSize(obj);
    // Only the longest side is fitted, ties going to x, then y. Size (2, 4, 1) with limits (1, 2,
    // 9) picks y and scales by 0.5.
    int axis = 2;
    if (size.x >= size.y && size.x >= size.z) {
        axis = 0;
    } else if (size.y >= size.z) {
        axis = 1;
    }
    scaleBy(obj, maxWorldSize[axis] / size[axis]);
}

void GameUtil::SizeObjectToFixedWorldSizeXZ(engine::SceneObject& obj, float maxWorldSize) {
    const glm::vec3 size = GetObjectBoundingBoxSize(obj);
    // Height is left out, so a tall object may end up higher than maxWorldSize.
    scaleBy(obj, maxWorldSize / std::max(size.x, size.z));
}

void GameUtil::SizeObjectToFixedWorldSizeX(engine::SceneObject& obj, float maxWorldSize) {
    scaleBy(obj, maxWorldSize / GetObjectBoundingBoxSize(obj).x);
}

void GameUtil::SizeObjectToFixedWorldSizeY(engine::SceneObject& obj, float maxWorldSize) {
    scaleBy(obj, maxWorldSize / GetObjectBoundingBoxSize(obj).y);
}

void GameUtil::SizeObjectToFixedWorldSizeZ(engine::SceneObject& obj, float maxWorldSize) {
    scaleBy(obj, maxWorldSize / GetObjectBoundingBoxSize(obj).z);
}

std::string GameUtil::CapitlizeFirstLetter(const std::string& text) {
    if (text.size() < 2) return text;
    std::string result = text;
    // The unsigned cast matters because toupper is undefined for negative char values.
    result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    for (size_t i = 1; i < result.size(); ++i) {
        result[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[i])));
    }
    return result;
}

std::string GameUtil::PluralString(const std::string& text, int number) {
    // Only exactly 1 keeps the singular, so 0 gives "Coins".
    if (number == 1) return text;
    if (!text.empty() && text.back() == 's') return text + "'s";
    return text + "s";
}
