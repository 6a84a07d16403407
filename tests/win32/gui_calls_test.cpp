/*
 * Checks that code on a worker thread can have a call run on the GUI thread and get its result
 * back. One test lets this thread pump messages while the worker waits; the other pumps nothing,
 * so the calls must be served while CommandRunner is being destroyed.
 */
#include "fake_interaction.h"
#include "gui_pump.h"
#include "win32app/gui_calls.h"
#include "win32app/new_name_dialog.h"
#include "win32app/message_box.h"
#include "win32app/window_interaction.h"
#include "window/command_runner.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <thread>

namespace {

TEST(GuiCalls, AWorkersCallRunsOnTheGuiThreadWhileItTakesItsMessages)
{
    GuiCalls calls;
    const DWORD guiThread = ::GetCurrentThreadId();
    DWORD ranOn = 0;
    DWORD worker = 0;
    int answer = 0;
    OnWorker([&] {
        worker = ::GetCurrentThreadId();
        calls.Run([&] { ranOn = ::GetCurrentThreadId(); });
        answer = calls.Run([] { return 42; });
    });
    EXPECT_NE(worker, guiThread);
    EXPECT_EQ(ranOn, guiThread);
    EXPECT_EQ(answer, 42);
    // On the GUI thread itself the call runs at once.
    EXPECT_EQ(calls.Run([] { return ::GetCurrentThreadId(); }), guiThread);
}

TEST(GuiCalls, TheRunnersEndServesTheCallsItsCommandsWaitIn)
{
    GuiCalls calls;
    WindowInteraction ui(calls);
    // The answers are queued first, because the dialogs open during the runner's end, when this
    // thread can no longer set them.
    CNewNameDlg::queueAnswer(std::string("typed"));
    ProgramMessageBox::setNextAnswer(IDYES);
    std::promise<void> started;
    std::optional<std::string> name;
    bool answeredYes = false;
    DWORD askedOn = 0;
    {
        FakeInteraction abortMessages;
        // The inner scope ends the runner, and its destructor has to serve the calls both commands
        // wait in; otherwise the worker and this thread would wait for one another.
        CommandRunner runner([](bool) {}, abortMessages, calls.MakeServer());
        runner.RunDisabling([&] {
            started.set_value();
            name = ui.AskName("before", 40);
            askedOn = calls.Run([] { return ::GetCurrentThreadId(); });
        });
        runner.RunAlongside([&] { answeredYes = ui.AskYesNo("go on?"); });
        // From here the worker can only go on once this thread serves its calls; this thread
        // takes no messages before the runner is gone.
        started.get_future().wait();
    }
    EXPECT_EQ(name, std::optional<std::string>("typed"));
    EXPECT_EQ(CNewNameDlg::takeAskedNames(), std::vector<std::string>{"before"});
    EXPECT_TRUE(answeredYes);
    EXPECT_EQ(ProgramMessageBox::lastText(), L"go on?");
    EXPECT_EQ(askedOn, ::GetCurrentThreadId());
}

} // namespace
