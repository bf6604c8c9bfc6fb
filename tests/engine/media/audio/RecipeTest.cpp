/*
 * Checks the path from recipe text to sound: JSON is parsed into a recipe of layers, and the
 * recipe is synthesised into a clip. Faults in the text do not stop the caller; they are logged as
 * warnings with file and path, and parsing goes on with what is left. The log capture is made
 * before the parse so that it sees those warnings. Notes become plain layers during the parse, so
 * they are checked both as layer values and as samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/audio/Recipe.h"
#include "engine/media/audio/Synth.h"

namespace engine::audio {
namespace {

// One faulty text, the warning it must cause and the number of layers that are left after parsing.
struct BadRecipe {
    const char* what;
    const char* text;
    const char* warning;
    std::size_t layersKept;
};

TEST(Recipe, BadContentWarnsWithFileAndPathAndStillSynthesises) {
    // How much is lost depends on the place of the fault. A bad duration or a missing layers array
    // leaves no layers; a layer without a usable source or with unusable notes is dropped, while a
    // bad pitch, curve or misspelt key still keeps its layer. In the last case the notes would
    // start at 0, 0.4, 0.8 and 1.2 s in a clip of 1 s, so the fourth is dropped and three layers
    // remain.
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
        {"notes not an object", R"({"duration": 1, "layers": [{"source": {"wave": "sine"}, "notes": "A4"}]})",
         "bad.json: /layers/0/notes: expected an object with step and play, got string", 0},
        {"notes without a step",
         R"({"duration": 1, "layers": [{"source": {"wave": "sine"}, "notes": {"play": "A4"}}]})",
         "bad.json: /layers/0/notes: expected a step in seconds and a play text", 0},
        {"notes past the end",
         R"({"duration": 1, "layers": [{"source": {"wave": "sine"}, "notes": {"step": 0.4, "play": "A4 B4 C5 D5"}}]})",
         "bad.json: /layers/0/notes/play: step 4 starts after the end of the clip", 3},
    };
    for (const BadRecipe& bad : cases) {
        SCOPED_TRACE(bad.what);
        log::Capture capture;
        const Recipe recipe = parseRecipe(bad.text, "bad", "content/audio/bad.json");
        EXPECT_TRUE(capture.contains(log::Level::Warning, bad.warning));
        EXPECT_EQ(recipe.layers.size(), bad.layersKept);

        // Synthesis runs even where no layer is left: it has to return a clip with the recipe's
        // name, and any samples must stay within -1 to 1.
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
    // An empty log shows that the comment and each key were accepted; a key the parser does not
    // know would have been warned about.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_DOUBLE_EQ(recipe.duration, 0.75);
    EXPECT_DOUBLE_EQ(recipe.gain, 0.5);
    EXPECT_TRUE(recipe.loop);
    ASSERT_EQ(recipe.layers.size(), 1u);
    const Layer& layer = recipe.layers[0];
    EXPECT_EQ(layer.wave, Wave::Triangle);
    EXPECT_DOUBLE_EQ(layer.pitch.to, 150.0);
    EXPECT_EQ(layer.pitch.curve, Curve::Linear);
    ASSERT_TRUE(layer.envelope.has_value());
    // Attack, hold and decay together: 0.01 + 0.2 + 0.4.
    EXPECT_DOUBLE_EQ(layer.envelope->length(), 0.61);
    EXPECT_EQ(layer.envelope->curve, Curve::Linear);
    ASSERT_TRUE(layer.lowpass.has_value());
    EXPECT_DOUBLE_EQ(layer.lowpass->to, 500.0);
    EXPECT_DOUBLE_EQ(layer.gain, 0.8);
    EXPECT_DOUBLE_EQ(layer.delay, 0.05);
}

TEST(Recipe, NotesPlayTheLayerAtEachPitchForItsSteps) {
    log::Capture capture;
    // The play text is a row of 0.25 s steps: a note starts a layer, a dash holds it one step
    // longer, a dot is a rest and the bar takes no time. C#3 is the fourth step, so it starts at
    // 0.5 + 3 * 0.25 = 1.25 s. X9 is the eighth, counted from 1 in the warning, and makes no
    // layer.
    const Recipe recipe = parseRecipe(R"({"duration": 2, "layers": [{
        "source": {"wave": "sine", "from": 100, "to": 50},
        "envelope": {"attack": 0.05, "decay": 0.1},
        "delay": 0.5,
        "notes": {"step": 0.25, "play": "A4 - . | C#3 Bb2 - - X9"}}]})",
                                      "tune", "content/audio/tune.json");
    EXPECT_TRUE(capture.contains(log::Level::Warning,
                                 "tune.json: /layers/0/notes/play: step 8: \"X9\" is not a note"));
    ASSERT_EQ(recipe.layers.size(), 3u);
    struct Expected {
        double from, to, delay, hold;
    };
    // Hold is the note's steps less the attack: A4 has 2 * 0.25 - 0.05 = 0.45 s. The sweep from
    // 100 to 50 is kept as a ratio, so 440 falls to 220.
    const Expected expected[] = {
        {440.0, 220.0, 0.5, 0.45},       // two steps, less the attack
        {138.5913, 69.2957, 1.25, 0.2},  // one step
        {116.5409, 58.2705, 1.5, 0.7},   // three steps
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Layer& note = recipe.layers[i];
        EXPECT_NEAR(note.pitch.from, expected[i].from, 1e-3);
        EXPECT_NEAR(note.pitch.to, expected[i].to, 1e-3) << "the layer's sweep moves every note alike";
        EXPECT_DOUBLE_EQ(note.delay, expected[i].delay);
        ASSERT_TRUE(note.envelope);
        EXPECT_NEAR(note.envelope->hold, expected[i].hold, 1e-9);
        EXPECT_DOUBLE_EQ(note.envelope->decay, 0.1);
    }
    // The rest between the notes is silent; the first note sounds.
    const Clip clip = synthesize(recipe);
    const auto peakBetween = [&](double from, double to) {
        float peak = 0.0f;
        for (auto i = static_cast<std::size_t>(from * kSampleRate);
             i < static_cast<std::size_t>(to * kSampleRate); ++i)
            peak = std::max(peak, std::abs(clip.samples[i]));
        return peak;
    };
    EXPECT_GT(peakBetween(0.6, 0.9), 0.5f);
    // A4 starts at 0.5 s and lasts 0.05 + 0.45 + 0.1 s, so it ends at 1.1 s; C#3 starts at 1.25 s.
    // The window lies between the two with a small margin on both sides.
    EXPECT_EQ(peakBetween(1.11, 1.24), 0.0f);
}

TEST(Recipe, MissingFileWarnsWithItsPath) {
    log::Capture capture;
    const Recipe recipe = loadRecipe("no/such/folder/ghost.json");
    EXPECT_TRUE(capture.contains(log::Level::Warning, "no/such/folder/ghost.json: cannot be read"));
    // The name comes from the path, without folder and extension, even though nothing was read.
    EXPECT_EQ(recipe.name, "ghost");
    EXPECT_TRUE(synthesize(recipe).empty());
}

}  // namespace
}  // namespace engine::audio
