#pragma once

#include "fake_interaction.h"
#include "fixture_card.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A program folder with two models (FIXTURE, and OTHER with one folder C)
// over two fixture cards, the user's answers in memory. On each card, folder B holds
// one item and the user-folder list two user folders.
struct TwoCardProgram : ::testing::Test {
    LogCapture log;
    TempDir programDir;
    FixtureCard cards[2];
    FakeInteraction ui;
    AppState state;

    TwoCardProgram();

    std::filesystem::path settingsPath() const { return programDir.path() / "Setting.ini"; }
    void storeSettings(const std::string& lines) { programDir.WriteFile("Setting.ini", "[]\r\n" + lines); }
    std::filesystem::path drive() const { return state.card.path; }
    const std::string& model() const { return state.model; }
    // OTHER sorts after FIXTURE in the model list.
    static constexpr int kOtherModel = 1;
};

// Folder B of one card shown, as Setting.ini left it, the other card listed
// beside it; the MGR file of B as it was read.
struct FolderBShown : TwoCardProgram {
    std::filesystem::path shownCard;
    std::filesystem::path otherCard;
    std::filesystem::path mgrFile;
    std::string mgrBytes;

    FolderBShown();

    // The one item of B gets a new name that has not reached the card.
    void RenameTheItem();
};
