#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_card_ejector.h"
#include "win32_window.h"
#include "win32app/message_box.h"
#include "win32app/win32_text.h"
#include "window/card_ejection.h"

#include <gtest/gtest.h>

#include <windowsx.h>

#include <boost/format.hpp>

namespace {

std::wstring Message(SystemText id, const std::filesystem::path& card, const std::string& reason)
{
    boost::format format(Text(id));
    // A text with one placeholder still gets two arguments here, for which boost::format would
    // otherwise throw too_many_args.
    format.exceptions(boost::io::no_error_bits);
    return FromCp932(boost::str(format % NativePathToCp932Lossy(card) % reason));
}

// The window on a fresh demo card, its ejector a stand-in that answers as the system would.
struct EjectWindow {
    DemoProgramFolder folder;
    Win32Window window{folder.program, {folder.card}};
    std::shared_ptr<const FakeCardEjector::Record> asked;

    explicit EjectWindow(platform::EjectResult answer)
    {
        auto ejector = std::make_unique<FakeCardEjector>(std::move(answer));
        // Taken before the move, since the pointer is empty afterwards; the shared record is how a
        // test still sees the requests.
        asked = ejector->record();
        UseCardEjector(std::move(ejector));
    }

    int drives() const { return ComboBox_GetCount(window.control("driveList")); }

    bool clickEject()
    {
        // Queued before the click, because the box opens while the command runs and needs its
        // answer by then.
        ProgramMessageBox::setNextAnswer(IDOK);
        window.click(MainButton::Eject);
        return window.waitIdle();
    }
};

} // namespace

TEST(Eject, AnEjectedCardLeavesTheListAndTheDriveList)
{
    EjectWindow demo({platform::EjectStatus::Ejected, {}});
    ASSERT_TRUE(demo.window.start());
    ASSERT_GT(demo.window.rows(), 0);
    ASSERT_EQ(demo.drives(), 1);

    ASSERT_TRUE(demo.clickEject());

    EXPECT_EQ(demo.asked->asked, std::vector<std::filesystem::path>{demo.folder.card});
    EXPECT_EQ(demo.asked->lockFree, std::vector<bool>{true});
    EXPECT_EQ(ProgramMessageBox::lastText(), Message(SystemText::CardEjected, demo.folder.card, ""));
    EXPECT_EQ(demo.window.rows(), 0);
    EXPECT_EQ(demo.drives(), 0);
}

TEST(Eject, ACardTheSystemKeepsIsShownAgainWithTheReason)
{
    EjectWindow demo({platform::EjectStatus::Busy, "PNP_VetoOutstandingOpen: Explorer"});
    ASSERT_TRUE(demo.window.start());
    // Read before the eject, so the later comparison shows the same rows in the same order.
    const std::vector<std::wstring> names = demo.window.column(0);

    ASSERT_TRUE(demo.clickEject());

    EXPECT_EQ(ProgramMessageBox::lastText(),
              Message(SystemText::EjectBusy, demo.folder.card, "PNP_VetoOutstandingOpen: Explorer"));
    EXPECT_EQ(demo.window.column(0), names);
    EXPECT_EQ(demo.drives(), 1);
}
