#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registration.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

// A test world with the interface types registered and helpers to build small canvases in code.
struct UiScene : ::testing::Test {
    void SetUp() override { ui::registerComponents(ComponentRegistry::global()); }

    Canvas& canvas(const std::string& name, int sortOrder = 0) {
        SceneObject& object = tw.create(name);
        object.useTransform<RectTransform>();
        Canvas& made = object.add<Canvas>();
        made.sortOrder = sortOrder;
        return made;
    }

    // An element of a fixed size (canvas units) centred on a point measured from its parent's
    // bottom left.
    RectTransform& element(const std::string& name, Transform& parent, glm::vec2 centre, glm::vec2 size) {
        SceneObject& object = tw.create(name, &parent);
        RectTransform& rect = object.useTransform<RectTransform>();
        rect.setAnchors({0, 0}, {0, 0});
        rect.setAnchoredPosition(centre);
        rect.setSizeDelta(size);
        return rect;
    }

    TestWorld tw;
};

}  // namespace engine::test
