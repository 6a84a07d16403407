#pragma once

#include "cli/terminal_progress.h"
#include "ops/app_state.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A model and a card opened as the window opens them, with the window's
// controls in memory: the commands run against it unchanged.
class CardView {
public:
    // modelDir: the folder of the model definitions; empty: those the program's files name.
    // progressOut: where long copies show their progress; none, to show none.
    CardView(const std::filesystem::path& programDir, const std::filesystem::path& modelDir,
             std::ostream* progressOut);
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    // The models, in the model list's order (CP932).
    std::vector<std::string> Models();
    // What to tell when there are none (UTF-8).
    std::string NoModelsReason() const;

    // What stands in the way of opening, in plain words (UTF-8); a usage
    // failure is one of the arguments, any other one of the machine or card.
    struct Failure {
        std::string reason;
        bool usage = false;
    };

    // Loads the model (CP932; empty: the first in the list) and builds the
    // folder tree for the card (empty: the first removable card found).
    std::optional<Failure> Open(const std::string& model, const std::filesystem::path& card);

    const AppState& State() const { return m_state; }
    AppState& State() { return m_state; }
    HeadlessWindow& Window() { return m_window; }

    // The folder a command-line argument (CP932) names: a section of the
    // model, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ" alone for the user-folder list, or
    // "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/NAME" or "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#NUMBER" for a user folder.
    TreeNode FindFolder(const std::string& argument);
    // Reads the folder into the list, as choosing its node in the tree does.
    void ShowFolder(TreeNode node);

private:
    AppState m_state;
    CliWindow m_window;
};
