/*
 * Checks that EjectCard commits waiting changes, lets go of the card and only then asks the system
 * to take it out, and what the state looks like after each answer. FakeCardEjector returns the
 * status a test gives it and records the roots it was asked for and whether the lock was free at
 * that moment. A successful ejection drops the card from the list. After a refusal the card stays
 * listed, and it is opened again only for the statuses under which it is still mounted.
 */
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_card_ejector.h"
#include "fixture_state.h"
#include "core/activity_log.h"
#include "ops/card_writes.h"
#include "ops/drives.h"
#include "ops/eject_card.h"
#include "two_card_program.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::EjectStatus;

// Folder B shown with a rename not yet on the card.
struct EjectCardTest : FolderBShown {
    // Every test starts with the rename uncommitted, so there is something for EjectCard to write
    // first.
    EjectCardTest() { RenameTheItem(); }

    // A log line of the text, the system's words perhaps after it.
    bool logged(const std::string& text) const
    {
        const std::vector<std::string> texts = log.Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& line) { return line.starts_with(CleanLogText(text)); });
    }

    bool listed(const fs::path& root) const { return CardPosition(state, root).has_value(); }

    // Builds the expected message from its format. Some messages have no place for the second
    // argument, and Boost.Format throws on surplus arguments unless its error bits are switched
    // off. "reason" matches the words the refusing ejector is given.
    std::string text(SystemText id) const
    {
        boost::format format(Text(id));
        format.exceptions(boost::io::no_error_bits);
        return boost::str(format % NativePathToCp932Lossy(shownCard) % "reason");
    }
};

TEST_F(EjectCardTest, CommitsThenLetsGoOfTheCardBeforeTheSystemTakesItOut)
{
    FakeCardEjector ejector({EjectStatus::Ejected, {}});

    const Outcome outcome = EjectCard(state, ui, ejector);

    EXPECT_FALSE(outcome.Failed());
    EXPECT_EQ(outcome.messages, std::vector<std::string>{text(SystemText::CardEjected)});
    EXPECT_EQ(ejector.record()->asked, std::vector<fs::path>{shownCard});
    // One entry per request. True means the card had been let go of when the system was asked, so
    // the program itself did not keep it busy.
    EXPECT_EQ(ejector.record()->lockFree, std::vector<bool>{true});
    const std::string written = ReadFileBytes(mgrFile);
    EXPECT_NE(written, mgrBytes);
    // Finding the new name shows that the commit took place, which a mere difference in bytes
    // would not.
    EXPECT_NE(written.find("renamed"), std::string::npos);
    // Gone from the list at once, and nothing is written to it any more.
    EXPECT_TRUE(state.card.path.empty());
    EXPECT_TRUE(state.items.All().empty());
    EXPECT_FALSE(listed(shownCard));
    EXPECT_TRUE(listed(otherCard));
    EXPECT_FALSE(ChosenCardWritable(state));
    EXPECT_TRUE(logged(text(SystemText::CardEjected)));
}

// An answer that does not eject the card, the message it must lead to, and what becomes of the
// view.
struct KeptCase {
    EjectStatus status;
    SystemText message;
    // Whether the card is shown again, still mounted, or stays closed.
    bool shownAgain;
};

class EjectRefusedTest : public EjectCardTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(EjectRefusedTest, SaysWhyAndShowsTheCardOnlyWhileTheSystemKeepsIt)
{
    const KeptCase& expected = GetParam();
    FakeCardEjector ejector({expected.status, "reason"});

    const Outcome outcome = EjectCard(state, ui, ejector);

    EXPECT_TRUE(outcome.Failed());
    ASSERT_FALSE(outcome.messages.empty());
    // Only the first message is compared, so further ones may follow it.
    EXPECT_EQ(outcome.messages.front(), text(expected.message));
    EXPECT_TRUE(logged(text(expected.message)));
    EXPECT_EQ(ejector.record()->lockFree, std::vector<bool>{true});
    // The changes reached the card before it was asked for, whatever the system then said.
    EXPECT_NE(ReadFileBytes(mgrFile).find("renamed"), std::string::npos);
    // Holds for all three answers: even the card that stays closed remains in the list and can be
    // chosen again.
    EXPECT_TRUE(listed(shownCard));
    // The changes are committed by now, so showing the card again must not mark them as waiting.
    EXPECT_FALSE(state.listChanged);
    if (expected.shownAgain) {
        EXPECT_EQ(state.card.path, shownCard);
        EXPECT_EQ(ColumnTexts(state.items, ItemColumn::Name), std::vector<std::string>{"renamed"});
        EXPECT_TRUE(ChosenCardWritable(state));
    } else {
        EXPECT_TRUE(state.card.path.empty());
        EXPECT_TRUE(state.items.All().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Refusals, EjectRefusedTest,
                         ::testing::Values(KeptCase{EjectStatus::Busy, SystemText::EjectBusy, true},
                                           KeptCase{EjectStatus::Failed, SystemText::EjectFailed, true},
                                           KeptCase{EjectStatus::NotRemovable, SystemText::EjectNotRemovable, false}));

TEST_F(EjectCardTest, AsksNothingWithoutACard)
{
    // The fixture has already opened a card, so it is taken away again here.
    SetChosenCard(state, CardRoot{});
    FakeCardEjector ejector({EjectStatus::Ejected, {}});

    const Outcome outcome = EjectCard(state, ui, ejector);

    // Having no card is flagged as refused, and the ejector is not asked at all.
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{Text(SystemText::EjectNoCard)});
    EXPECT_TRUE(ejector.record()->asked.empty());
}

} // namespace
