#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "feedback/Registration.h"
#include "tests/support/TestWorld.h"

// A headless world with the engine's and the feedback effects' types registered, and a
// helper for interface elements on one full-window canvas.
struct FeedbackScene : ::testing::Test {
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerFeedbackComponents(engine::ComponentRegistry::global());
    }

    engine::Transform& canvas() {
        if (!canvas_) {
            engine::SceneObject& object = tw.create("Canvas");
            object.useTransform<engine::RectTransform>();
            object.add<engine::Canvas>();
            canvas_ = &object.transform();
        }
        return *canvas_;
    }

    // An element centred on a point of the canvas (units from its bottom left).
    engine::RectTransform& element(const std::string& name, glm::vec2 at) {
        engine::SceneObject& object = tw.create(name, &canvas());
        auto& rect = object.useTransform<engine::RectTransform>();
        rect.setAnchors({0, 0}, {0, 0});
        rect.setAnchoredPosition(at);
        rect.setSizeDelta({40, 40});
        return rect;
    }

    engine::test::TestWorld tw;

private:
    engine::Transform* canvas_ = nullptr;
};
