/*
 * Checks the text code without a window or renderer: decoding UTF-8, placing glyph quads in a
 * rectangle and measuring widths. Decoding needs no font, while the other tests load the default
 * font into a fresh atlas and are skipped when its file is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/TextLayout.h"

namespace engine::render {
namespace {

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    struct Case {
        const char* text;
        std::u32string expected;
    };
    // The bytes C3 A9 carry the bits 3 and 29 hex, which join to E9. In the last case 28 cannot
    // continue E2, so E2 is replaced, 28 is read again as a bracket, and the stray A1 is replaced
    // in turn. The literal with FF is split because a following b would be taken as another hex
    // digit.
    const Case cases[] = {
        {"", U""},
        {"Ab 1", U"Ab 1"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},  // été
        {"\xE2\x82\xAC", U"\u20AC"},              // euro sign, outside the atlas but decoded
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC3", U"\uFFFD"},  // cut short at the end
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

class TextLayoutWithFont : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(defaultFontPath)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(atlas.load(defaultFontPath));
    }
    FontAtlas atlas;
};

TEST_F(TextLayoutWithFont, AlignsInsideItsRectangleAndCentresVertically) {
    CanvasText text;
    text.text = "Wave 3";
    text.rect = {100.0f, 200.0f, 600.0f, 80.0f};
    text.fontSize = 48.0f;
    for (TextAlign align : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
        text.align = align;
        const std::vector<GlyphQuad> quads = layoutText(atlas, text);
        ASSERT_EQ(quads.size(), 5u);  // the space has no bitmap
        const float left = quads.front().rect.x;
        const float right = quads.back().rect.x + quads.back().rect.z;
        float bottom = 1e9f, top = -1e9f;
        for (const GlyphQuad& q : quads) {
            bottom = std::min(bottom, q.rect.y);
            top = std::max(top, q.rect.y + q.rect.w);
        }
        // Bitmaps carry a few pixels of distance field around the ink.
        const float pad = FontAtlas::padding;
        // The rectangle runs from x 100 to 700. The padding is taken off so that the ink, not the
        // bitmap, is compared with the edge.
        if (align == TextAlign::Left) {
            EXPECT_NEAR(left + pad, 100.0f, 6.0f);
        }
        if (align == TextAlign::Right) {
            EXPECT_NEAR(right - pad, 700.0f, 6.0f);
        }
        // The padding is the same on both sides and cancels out in the middle, which should be at
        // 100 + 600 / 2 = 400.
        if (align == TextAlign::Centre) {
            EXPECT_NEAR((left + right) * 0.5f, 400.0f, 6.0f);
        }
        EXPECT_NEAR((bottom + top) * 0.5f, 240.0f, 10.0f);
    }
}

TEST_F(TextLayoutWithFont, SizeScalesWidthAndUnknownCharactersShowAsQuestionMarks) {
    EXPECT_NEAR(measureText(atlas, U"SEAGUARD", 96.0f), 2.0f * measureText(atlas, U"SEAGUARD", 48.0f), 0.01f);
    // The euro sign is not in the atlas, so it takes the width of a question mark.
    EXPECT_FLOAT_EQ(measureText(atlas, U"\u20AC", 40.0f), measureText(atlas, U"?", 40.0f));
    EXPECT_GT(measureText(atlas, U"\u00E9", 40.0f), 0.0f);
}

}  // namespace
}  // namespace engine::render
