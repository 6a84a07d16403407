#pragma once

#include "fake_main_window.h"
#include "fixture_card.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A program folder with two models (FIXTURE, and OTHER with one folder C)
// over two fixture cards, the window in memory. On each card, folder B holds
// one item and the user-folder list two user folders.
struct TwoCardProgram : ::testing::Test {
    LogCapture log;
    TempDir programDir;
    FixtureCard cards[2];
    FakeMainWindow window;
    AppState state;

    TwoCardProgram();

    std::filesystem::path settingsPath() const { return programDir.path() / "Setting.ini"; }
    void storeSettings(const std::string& lines) { programDir.WriteFile("Setting.ini", "[]\r\n" + lines); }
    std::string selectedNodeText() { return window.tree.NodeText(window.tree.SelectedNode()); }
    std::string drive() { return window.GetComboText(MainWindowControls::kDriveCombo); }
    std::string model() { return window.GetComboText(MainWindowControls::kModelCombo); }
    // OTHER sorts after FIXTURE in the model list.
    static constexpr int kOtherModel = 1;
};
