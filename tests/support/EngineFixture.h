/*
 * Gives each test its own engine state by swapping process-wide settings around it. SetUp points
 * the asset root at a new folder and the log at the fixture's vectors; TearDown undoes both. A
 * derived fixture that overrides either must call it too.
 */
#pragma once
#include "platform/Assets.h"
#include "platform/EngineLog.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A clean engine for each test: no scenes, no routines, time at zero, engine messages captured,
// and an assets folder of the test's own.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        // The process id keeps parallel test runs apart, the counter tests within one process.
        assets = std::filesystem::temp_directory_path() /
                 ("zv-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(assets / "scenes");
        std::filesystem::create_directories(assets / "templates");
        previousRoot = Assets::Root();
        Assets::SetRoot(assets.string());
        // The sink captures this fixture, so it must not outlive the test.
        EngineLog::SetSink([this](EngineLog::Level level, const std::string& message) {
            (level == EngineLog::Level::Error ? errors : infos).push_back(message);
        });
    }
    void TearDown() override {
        SceneManager::Instance().Reset();
        EngineLog::SetSink(nullptr);
        Assets::SetRoot(previousRoot);
        // With an error code, a failed delete doesn't throw.
        std::error_code ignored;
        std::filesystem::remove_all(assets, ignored);
    }
    // The relative path's folder must exist; the temporary stream closes before returning.
    void WriteAsset(const std::string& relative, const std::string& text) {
        std::ofstream(assets / relative) << text;
    }
    // By default, 60 frames advance one second.
    static void StepFrames(int frames, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i)
            SceneManager::Instance().Step(seconds);
    }

    std::filesystem::path assets;
    std::string previousRoot;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    static inline int counter = 0;
};
