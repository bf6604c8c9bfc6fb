/*
 * Checks where interface rectangles land for different anchors, pivots, stretching and a scaled
 * parent, at two window sizes. A table of cases builds a small canvas through a lambda, sets the
 * window size and then compares the resulting rectangle both in canvas units and in screen pixels.
 * The expected pixels are worked out from the canvas units and the window's scale, so a new case
 * states its numbers in canvas units alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Feed.h"
#include "tests/engine/ui/UiScene.h"

namespace engine::test {
namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-2f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-2f);
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-2f);
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-2f);
}

struct Layout {
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
};

// Overwrites the anchors, pivot, position and size together, so the centre and size that element()
// was given no longer matter and the cases pass them empty.
RectTransform& place(RectTransform& rect, const Layout& l) {
    rect.setAnchors(l.anchorMin, l.anchorMax);
    rect.setPivot(l.pivot);
    rect.setAnchoredPosition(l.position);
    rect.setSizeDelta(l.size);
    return rect;
}

using RectLayout = UiScene;

// 1920x1080 shows the reference area exactly; 1280x1024 is scaled by the width (2/3), so the
// canvas is 1920x1536 units tall and the same layout lands elsewhere.
TEST_F(RectLayout, AnchorsPivotAndStretchAtTwoWindowSizes) {
    struct Case {
        const char* name;
        std::function<RectTransform&(UiScene&, Transform& canvas)> build;
        Rect wide;  // canvas units at 1920x1080
        Rect tall;  // canvas units at 1280x1024
    };
    // With the anchors on opposite corners the size is added to the parent's: 1920 - 40 = 1880
    // wide and 1080 - 20 = 1060 tall, which leaves margins of 20 and 10 around the centre.
    const Layout stretched{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}};
    const Case cases[] = {
        {"centred, fixed size",
         [](UiScene& s, Transform& c) -> RectTransform& {
             return place(s.element("E", c, {}, {}),
                          {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}});
         },
         {{860, 490}, {200, 100}},
         {{860, 718}, {200, 100}}},
        {"bottom-left corner, pivot at its corner",
         [](UiScene& s, Transform& c) -> RectTransform& {
             return place(s.element("E", c, {}, {}), {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}});
         },
         {{20, 30}, {100, 50}},
         {{20, 30}, {100, 50}}},
        {"top-right corner, inset",
         [](UiScene& s, Transform& c) -> RectTransform& {
             // The pivot is the element's own top-right corner, so its left edge is at 1920 - 10 -
             // 100 = 1810 and its bottom at 1080 - 10 - 100 = 970, or 1536 - 110 = 1426 in the
             // tall window.
             return place(s.element("E", c, {}, {}), {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}});
         },
         {{1810, 970}, {100, 100}},
         {{1810, 1426}, {100, 100}}},
        {"stretched with margins",
         [stretched](UiScene& s, Transform& c) -> RectTransform& {
             return place(s.element("E", c, {}, {}), stretched);
         },
         {{20, 10}, {1880, 1060}},
         {{20, 10}, {1880, 1516}}},
        {"bar along the bottom of a stretched parent",
         [stretched](UiScene& s, Transform& c) -> RectTransform& {
             RectTransform& panel = place(s.element("Panel", c, {}, {}), stretched);
             return place(s.element("Bar", panel, {}, {}), {{0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 80}});
         },
         {{20, 10}, {1880, 80}},
         {{20, 10}, {1880, 80}}},
        {"child of a parent scaled 2x about its centre",
         [](UiScene& s, Transform& c) -> RectTransform& {
             RectTransform& popup = place(s.element("Popup", c, {}, {}),
                                          {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}});
             // The scale works about the pivot in the middle: the popup grows from 100 to 200
             // units around (960, 540), which puts its bottom-left corner at (860, 440) and makes
             // the 10-unit icon 20 units wide.
             popup.setLocalScale({2, 2, 1});
             return place(s.element("Icon", popup, {}, {}), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
         },
         {{860, 440}, {20, 20}},
         {{860, 668}, {20, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& root = canvas("Canvas");
        RectTransform& rect = c.build(*this, root.transform());
        struct Window {
            glm::vec2 pixels;
            float scale;
            Rect expected;
        };
        for (const Window& w :
             {Window{{1920, 1080}, 1.0f, c.wide}, Window{{1280, 1024}, 2.0f / 3.0f, c.tall}}) {
            SCOPED_TRACE(w.pixels.x);
            // No frame is stepped after this, so the rectangles must follow a new window size as
            // soon as they are read.
            input::setScreenSize(w.pixels);
            expectRect(rect.canvasRect(), w.expected);
            expectRect(rect.screenRect(), {w.expected.min * w.scale, w.expected.size * w.scale});
        }
        // The next case makes a canvas of the same name, so this one goes first.
        tw.world().destroyNow(root.object());
    }
}

}  // namespace
}  // namespace engine::test
