/*
 * Feeds recipe texts to parseRecipe and checks what comes back: the warnings logged, the layers
 * kept and the values read. Broken input must still give a Recipe that synthesize can turn into a
 * clip, so the faulty cases go through both steps. A log::Capture has to exist before the parse,
 * as the warnings are read from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/audio/Recipe.h"
#include "engine/media/audio/Synth.h"

namespace engine::audio {
namespace {

struct BadRecipe {
    const char* what;
    const char* text;
    const char* warning;
    // How many layers are left after parsing. A layer without a usable source is dropped, while a
    // bad value elsewhere in it leaves the layer in place: the unknown wave leaves 1 of 2, the
    // pitch of 0 leaves 1 of 1.
    std::size_t layersKept;
};

TEST(Recipe, BadContentWarnsWithFileAndPathAndStillSynthesises) {
    const BadRecipe cases[] = {
        {"unknown wave",
         R"({"duration": 0.2, "layers": [{"source": {"wave": "sawtooth"}}, {"source": {"wave": "sine"}}]})",
         "bad.json: /layers/0/source/wave: unknown wave \"sawtooth\"", 1},
        {"negative duration", R"({"duration": -1, "layers": [{"source": {"wave": "sine"}}]})",
         "bad.json: /duration: expected a number from 0 to 30, got -1", 0},
        {"not JSON", "{ duration: 0.2,", "bad.json: not valid JSON", 0},
        {"not an object", "[1, 2]", "bad.json: /: expected an object", 0},
        {"no duration", R"({"layers": [{"source": {"wave": "sine"}}]})", "bad.json: /duration: missing", 0},
        {"no layers", R"({"duration": 0.2})", "bad.json: /layers: expected a non-empty array", 0},
        {"layer not an object", R"({"duration": 0.2, "layers": [3, {"source": {"wave": "white"}}]})",
         "bad.json: /layers/0: expected a layer object, got number", 1},
        {"no source", R"({"duration": 0.2, "layers": [{"gain": 0.5}]})",
         "bad.json: /layers/0/source: missing", 0},
        {"pitch of the wrong type",
         R"({"duration": 0.2, "layers": [{"source": {"wave": "sine", "from": "high"}}]})",
         "bad.json: /layers/0/source/from: expected a number, got string", 1},
        {"pitch out of range", R"({"duration": 0.2, "layers": [{"source": {"wave": "sine", "to": 0}}]})",
         "bad.json: /layers/0/source/to: expected a number from 1 to 20000, got 0", 1},
        {"misspelt key",
         R"({"duration": 0.2, "layers": [{"source": {"wave": "sine"}, "envelope": {"atack": 0.1, "decay": 0.1}}]})",
         "bad.json: /layers/0/envelope/atack: unknown key", 1},
        {"unknown curve",
         R"({"duration": 0.2, "layers": [{"source": {"wave": "sine"}, "envelope": {"decay": 0.1, "curve": "cubic"}}]})",
         "bad.json: /layers/0/envelope/curve: expected \"linear\" or \"exponential\"", 1},
        {"loop not a bool", R"({"duration": 0.2, "loop": 1, "layers": [{"source": {"wave": "sine"}}]})",
         "bad.json: /loop: expected true or false, got number", 1},
        {"layer after the end",
         R"({"duration": 0.2, "layers": [{"source": {"wave": "sine"}, "delay": 0.5}]})",
         "bad.json: /layers/0/delay: starts at or after the end of the clip", 1},
    };
    for (const BadRecipe& bad : cases) {
        SCOPED_TRACE(bad.what);
        log::Capture capture;
        const Recipe recipe = parseRecipe(bad.text, "bad", "content/audio/bad.json");
        // The expected texts name the file and the path inside the JSON, where array items count
        // from 0: /layers/0 is the first layer.
        EXPECT_TRUE(capture.contains(log::Level::Warning, bad.warning));
        EXPECT_EQ(recipe.layers.size(), bad.layersKept);

        // Cases that keep no layer are synthesised too. The name must survive there; the sample
        // check has nothing to do if the clip is empty.
        const Clip clip = synthesize(recipe);
        EXPECT_EQ(clip.name, "bad");
        for (float sample : clip.samples) ASSERT_LE(std::abs(sample), 1.0f);
    }
}

TEST(Recipe, FullRecipeReadsEveryField) {
    log::Capture capture;
    const Recipe recipe = parseRecipe(R"({
        // comments are allowed
        "duration": 0.75, "gain": 0.5, "loop": true,
        "layers": [{
            "source": {"wave": "triangle", "from": 300, "to": 150, "curve": "linear"},
            "envelope": {"attack": 0.01, "hold": 0.2, "decay": 0.4, "curve": "linear"},
            "lowpass": {"from": 5000, "to": 500},
            "gain": 0.8, "delay": 0.05
        }]})",
                                      "full", "full.json");
    // An empty log shows that each key in the text is a known one, since a misspelt key is warned
    // about, and that the // comment, which standard JSON lacks, is accepted.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_DOUBLE_EQ(recipe.duration, 0.75);
    EXPECT_DOUBLE_EQ(recipe.gain, 0.5);
    EXPECT_TRUE(recipe.loop);
    ASSERT_EQ(recipe.layers.size(), 1u);
    const Layer& layer = recipe.layers[0];
    EXPECT_EQ(layer.wave, Wave::Triangle);
    EXPECT_DOUBLE_EQ(layer.pitch.to, 150.0);
    EXPECT_EQ(layer.pitch.curve, Curve::Linear);
    // The optional is checked with ASSERT because the lines below dereference it.
    ASSERT_TRUE(layer.envelope.has_value());
    // 0.01 attack, 0.2 hold and 0.4 decay add up to 0.61.
    EXPECT_DOUBLE_EQ(layer.envelope->length(), 0.61);
    EXPECT_EQ(layer.envelope->curve, Curve::Linear);
    ASSERT_TRUE(layer.lowpass.has_value());
    EXPECT_DOUBLE_EQ(layer.lowpass->to, 500.0);
    EXPECT_DOUBLE_EQ(layer.gain, 0.8);
    EXPECT_DOUBLE_EQ(layer.delay, 0.05);
}

TEST(Recipe, MissingFileWarnsWithItsPath) {
    log::Capture capture;
    const Recipe recipe = loadRecipe("no/such/folder/ghost.json");
    EXPECT_TRUE(capture.contains(log::Level::Warning, "no/such/folder/ghost.json: cannot be read"));
    // The name is the file name without folder or extension, and it is set although nothing could
    // be read.
    EXPECT_EQ(recipe.name, "ghost");
    EXPECT_TRUE(synthesize(recipe).empty());
}

}  // namespace
}  // namespace engine::audio
