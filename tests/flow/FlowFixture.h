#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Registration.h"
#include "engine/core/ComponentRegistry.h"
#include "flow/Registration.h"

namespace flow_test {

// A content folder of its own per test (scenes and templates written by the test), with the
// engine's and the game flow's component types registered.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineComponents(engine::ComponentRegistry::global());
        registerFlowComponents(engine::ComponentRegistry::global());
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir = std::filesystem::temp_directory_path() / ("seaguard-flow-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes a content file, e.g. write("templates/Rifle.json", "{...}").
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / relative) << text;
    }

    std::filesystem::path dir;
};

}  // namespace flow_test
