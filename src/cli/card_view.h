#pragma once

#include "cli/terminal_interaction.h"
#include "ops/app_state.h"
#include "ops/outcome.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A model and a card opened as the window opens them: the commands run on
// its state and put their questions to its interaction.
class CardView {
public:
    // modelDir: the folder of the model definitions; empty: those the program's files name.
    // progressOut: where long copies show their progress; none, to show none.
    CardView(const std::filesystem::path& programDir, const std::filesystem::path& modelDir,
             std::ostream* progressOut);
    CardView(const CardView&) = delete;
    CardView& operator=(const CardView&) = delete;

    // The models, in the model list's order (CP932).
    const std::vector<std::string>& Models();
    // What to tell when there are none (UTF-8).
    std::string NoModelsReason() const;

    // What stands in the way of opening, in plain words (UTF-8); a usage
    // failure is one of the arguments, any other one of the machine or card.
    struct Failure {
        std::string reason;
        bool usage = false;
    };

    // Loads the model (CP932; empty: the first in the list) and builds the
    // folder tree for the card (empty: the first removable card found),
    // claimed for writing (its lock taken first, and refused when another
    // copy holds it) or for reading only.
    std::optional<Failure> Open(const std::string& model, const std::filesystem::path& card,
                                CardClaim::Purpose purpose);

    const AppState& State() const { return m_state; }
    AppState& State() { return m_state; }
    TerminalInteraction& Ui() { return m_ui; }

    // The folder a command-line argument (CP932) names: a section of the
    // model, "ﾕｰｻﾞｰﾌｫﾙﾀﾞ" alone for the user-folder list, or
    // "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/NAME" or "ﾕｰｻﾞｰﾌｫﾙﾀﾞ/#NUMBER" for a user folder (NUMBER
    // as ParseItemNumber reads it; a "#" with anything else is a name).
    std::optional<FolderRef> FindFolder(const std::string& argument) const;
    // Reads the folder's items, as choosing it in the tree does; the outcome
    // says when its management files did not load whole.
    Outcome ShowFolder(const FolderRef& folder);

private:
    AppState m_state;
    TerminalInteraction m_ui;
};
