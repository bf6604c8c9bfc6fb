/*
 * Runs a table of texts through quickParse, checking whether each is accepted and, if so, that the
 * result equals the JSON library's own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/detail/QuickParse.h"

namespace {

// The quick reading makes the library's own document for well-formed text and refuses the
// rest, which the careful parse then reports.
TEST(QuickParse, ReadsWellFormedTextAsTheLibraryDoesAndRefusesTheRest) {
    // Nesting 40 deep is accepted and 70 deep refused, on either side of the 64 passed below.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    struct Case {
        std::string text;
        bool quick;
    };
    // Refused does not always mean malformed: the library itself would accept a repeated key.
    for (const Case& c : std::initializer_list<Case>{
             {R"(// a comment
                {"name": "Gun", "n": -3, "big": 18446744073709551615, "f": 0.1, "on": true, "none": null,
                 "list": [1, [2, {"a": "b"}], {}], "empty": []})",
              true},
             {"7", true},
             {R"("text")", true},
             {deep, true},
             {R"({"a": 1, "a": 2})", false},
             {R"({"a": {"b": 1, "c": 2, "b": 3}})", false},
             {std::string(70, '[') + std::string(70, ']'), false},
             {R"({"a": 1,})", false},
             {R"({"a": 1} trailing)", false},
             {"", false},
         }) {
        nlohmann::json quick;
        ASSERT_EQ(engine::detail::quickParse(c.text, 64, quick), c.quick) << c.text;
        if (c.quick) {
            // The last argument makes the library skip comments, which the first case needs.
            EXPECT_EQ(quick, nlohmann::json::parse(c.text, nullptr, true, true)) << c.text;
        }
    }
}

}  // namespace
