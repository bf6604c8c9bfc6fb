#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/media/Bounds.h"

namespace engine {
class SceneObject;
}

// Small scene-object and text utilities, class-level. The bounds of an object are the union of
// the world bounds of every renderer on it and its children.
class GameUtil {
public:
    // Destroys the object at the end of the frame.
    static void SafeDestroy(engine::SceneObject& o);
    // The pointer (or the first touch, just begun) is over an interface element.
    static bool IsPointerOverInterface();

    static glm::vec3 GetObjectBoundingBoxSize(engine::SceneObject& obj);
    // Puts the object so that the bottom centre of its bounds rests on floorPos.
    static void PositionObjectOnFloor(engine::SceneObject& obj, const glm::vec3& floorPos);

    // Uniform scalings that make one side of the bounds maxWorldSize long: the largest side,
    // the larger of x and z, or one axis.
    static void SizeObjectToFixedWorldSize(engine::SceneObject& obj, float maxWorldSize);
    static void SizeObjectToFixedWorldSize(engine::SceneObject& obj, const glm::vec3& maxWorldSize);
    static void SizeObjectToFixedWorldSizeXZ(engine::SceneObject& obj, float maxWorldSize);
    static void SizeObjectToFixedWorldSizeX(engine::SceneObject& obj, float maxWorldSize);
    static void SizeObjectToFixedWorldSizeY(engine::SceneObject& obj, float maxWorldSize);
    static void SizeObjectToFixedWorldSizeZ(engine::SceneObject& obj, float maxWorldSize);

    // "gUN" becomes "Gun"; texts shorter than 2 characters stay as they are.
    static std::string CapitlizeFirstLetter(const std::string& text);
    // "Coin" for 1, "Coins" otherwise; a word ending in s takes "'s".
    static std::string PluralString(const std::string& text, int number);

    static engine::Bounds objectBounds(engine::SceneObject& obj);
};
