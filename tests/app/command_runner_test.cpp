/*
 * Runs commands through a runner and checks what the rest of the program sees of them: their
 * order, their thread, the switching of the controls and the handling of a throw. Most tests build
 * the runner from a callback that records switches, a fake interaction and a Qt call server; the
 * last two use the main dialog's own runner. Results written by commands are read only once the
 * runner is idle or destroyed, because destroying it first runs whatever is still queued. Waiting
 * with QTRY_VERIFY also keeps this thread's events turning, which a worker waiting for a call to
 * this thread depends on.
 */
#include "app/main_dialog.h"
#include "app/message_box.h"
#include "app/new_name_dialog.h"
#include "app/qt_gui_call_server.h"
#include "app/qt_text.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "window/command_runner.h"

#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The result is unwrapped with value() and no fallback, so only text that CP932 can hold whole
// belongs here.
std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

// A command that throws, and the log text the runner must write for it.
struct AbortCase {
    const char* name;
    std::function<void()> command;
    // Chooses between RunDisabling and RunAlongside, and with that whether the controls are
    // expected to go off and on or to be left alone.
    bool disabling;
    std::string expectedLogText;
    // Where the library words what() itself, only the part we control is compared.
    bool logTextIsFragment = false;
};

// Built on first use and kept for the whole run, so the row names and the reference a test holds
// stay valid. In the case with a character outside CP932, its four UTF-8 bytes are expected as the
// two bytes 81 AC, with the text on both sides intact.
const std::vector<AbortCase>& AbortCases()
{
    static const std::vector<AbortCase> cases = {
        {"out of memory", [] { throw std::bad_alloc(); }, true,
         Text(SystemText::CommandAborted) + std::bad_alloc().what()},
        {"card removed",
         [] {
             // The path goes in as UTF-8 and is looked for in the log as CP932, so this row fails
             // if the message is logged without conversion.
             throw std::filesystem::filesystem_error(
                 "remove", std::filesystem::path(u8"/card/画像/PIC0001.jpg"),
                 std::make_error_code(std::errc::no_such_device));
         },
         true, Cp932("画像/PIC0001.jpg"), true},
        {"text outside CP932", [] { throw std::runtime_error("カード\xF0\x9F\x93\xB7外れ"); }, false,
         Text(SystemText::CommandAborted) + Cp932("カード") + "\x81\xAC" + Cp932("外れ")},
        {"not an std::exception", [] { throw 42; }, false, Text(SystemText::CommandAborted)},
    };
    return cases;
}

// The window's side of a runner under test: every switch of the controls, in order.
class RecordedControls {
public:
    // The callback keeps a pointer to this object, so the object has to outlive the runner; the
    // tests declare it first for that reason.
    std::function<void(bool)> Switch()
    {
        return [this](bool enable) {
            std::lock_guard lock(m_mutex);
            m_calls.push_back(enable);
        };
    }
    // Returns a copy made under the lock, so a caller can compare it while another switch is being
    // recorded.
    std::vector<bool> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    bool enabled() const
    {
        std::lock_guard lock(m_mutex);
        // With no switch recorded the controls count as enabled, their state before any command;
        // after that the last call decides, so false, true reads as enabled.
        return m_calls.empty() || m_calls.back();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<bool> m_calls;
};

} // namespace

class CommandRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void runsCommandsInOrderOnOneWorker();
    void disablesControlsUntilTheCommandEnds();
    void alongsideCommandsLeaveTheControlsAlone();
    void aThrowingCommandIsLoggedAndShownAndTheWorkerGoesOn_data();
    void aThrowingCommandIsLoggedAndShownAndTheWorkerGoesOn();
    void theWindowGetsItsControlsBackAfterAnAbortedCommand();
    void closingTheWindowServesTheCallItsCommandWaitsIn();
};

void CommandRunnerTest::runsCommandsInOrderOnOneWorker()
{
    RecordedControls controls;
    FakeInteraction ui;
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    {
        CommandRunner runner(controls.Switch(), ui, std::make_unique<QtGuiCallServer>());
        for (int i = 0; i < 5; ++i) {
            // The loop variable is copied because the command may run after the loop has moved on;
            // the rest is shared by reference and outlives the runner.
            auto command = [&, i] {
                // Should commands ever run on several threads, the lock keeps the vectors whole,
                // so the comparisons below fail instead of the test racing.
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            };
            // 0, 2 and 4 go in as disabling commands, 1 and 3 as alongside ones, so the expected
            // order also shows that the two kinds do not overtake each other.
            if (i % 2 == 0) {
                runner.RunDisabling(command);
            } else {
                runner.RunAlongside(command);
            }
        }
    } // the destructor lets the queue run dry

    QCOMPARE(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (std::thread::id id : threads) {
        QVERIFY(id == threads.front());
        QVERIFY(id != std::this_thread::get_id());
    }
}

void CommandRunnerTest::disablesControlsUntilTheCommandEnds()
{
    RecordedControls controls;
    FakeInteraction ui;
    CommandRunner runner(controls.Switch(), ui, std::make_unique<QtGuiCallServer>());
    std::promise<void> release;
    // A shared future can be copied into the command, which keeps the lambda copyable; a plain
    // future could only be moved in.
    std::shared_future<void> released = release.get_future().share();

    // The command cannot end before the release, so the two checks that follow do not race with
    // it.
    runner.RunDisabling([released] { released.wait(); });

    QVERIFY(runner.IsBusy());
    QVERIFY(!controls.enabled());
    release.set_value();
    QTRY_VERIFY(!runner.IsBusy());
    QCOMPARE(controls.calls(), (std::vector<bool>{false, true}));
}

void CommandRunnerTest::alongsideCommandsLeaveTheControlsAlone()
{
    RecordedControls controls;
    FakeInteraction ui;
    CommandRunner runner(controls.Switch(), ui, std::make_unique<QtGuiCallServer>());
    std::promise<void> ran;

    runner.RunAlongside([&ran] { ran.set_value(); });

    // This wait processes no events, so the command has to get as far as running without any call
    // served by this thread.
    ran.get_future().wait();
    QTRY_VERIFY(!runner.IsBusy());
    QVERIFY(controls.calls().empty());
}

void CommandRunnerTest::aThrowingCommandIsLoggedAndShownAndTheWorkerGoesOn_data()
{
    // A row carries only the index into the shared list, as int is a type that QFETCH can handle
    // without further registration.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < AbortCases().size(); ++i) {
        QTest::newRow(AbortCases()[i].name) << static_cast<int>(i);
    }
}

void CommandRunnerTest::aThrowingCommandIsLoggedAndShownAndTheWorkerGoesOn()
{
    QFETCH(int, index);
    const AbortCase& abort = AbortCases()[static_cast<std::size_t>(index)];
    LogCapture log;
    RecordedControls controls;
    FakeInteraction ui;
    // A plain bool is enough, since it is read only after the runner's destructor has finished the
    // queue.
    bool laterCommandRan = false;
    {
        CommandRunner runner(controls.Switch(), ui, std::make_unique<QtGuiCallServer>());
        if (abort.disabling) {
            runner.RunDisabling(abort.command);
        } else {
            runner.RunAlongside(abort.command);
        }
        runner.RunAlongside([&laterCommandRan] { laterCommandRan = true; });
    }

    const std::vector<std::string> texts = log.Texts();
    // Exactly one entry: the throw is logged once and the command after it adds nothing.
    QCOMPARE(texts.size(), std::size_t{1});
    if (abort.logTextIsFragment) {
        QVERIFY(texts[0].starts_with(Text(SystemText::CommandAborted)));
        QVERIFY(texts[0].find(abort.expectedLogText) != std::string::npos);
    } else {
        QCOMPARE(texts[0], abort.expectedLogText);
    }
    QCOMPARE(ui.messages, std::vector<std::string>{Text(SystemText::CommandAbortedMessage)});
    // A disabling command that throws must still switch the controls back on, exactly once.
    QCOMPARE(controls.calls(), abort.disabling ? (std::vector<bool>{false, true}) : std::vector<bool>{});
    QVERIFY(laterCommandRan);
}

void CommandRunnerTest::theWindowGetsItsControlsBackAfterAnAbortedCommand()
{
    AppState state;
    CMainDlg dialog(state);
    const QPushButton& button = *dialog.findChild<QPushButton*>("deleteButton");
    MessageBox::setNextAnswer(QMessageBox::Ok);

    dialog.commandRunner().RunDisabling([] { throw std::runtime_error("lost"); });

    // The worker's calls wait for this thread, so nothing has been undone yet.
    QVERIFY(!button.isEnabled());
    QTRY_VERIFY(!dialog.commandRunner().IsBusy());
    QCOMPARE(MessageBox::lastText(), FromCp932(Text(SystemText::CommandAbortedMessage)));
    QVERIFY(button.isEnabled());
}

void CommandRunnerTest::closingTheWindowServesTheCallItsCommandWaitsIn()
{
    AppState state;
    // Held by pointer so that the test can destroy the window at a chosen moment, while a command
    // is still waiting.
    auto dialog = std::make_unique<CMainDlg>(state);
    Interaction& ui = dialog->interaction();
    CNewNameDlg::queueAnswer(std::string("typed"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    std::promise<void> started;
    std::optional<std::string> name;
    bool answeredYes = false;

    dialog->commandRunner().RunDisabling([&] {
        started.set_value();
        name = ui.AskName("before", 40);
    });
    dialog->commandRunner().RunAlongside([&] { answeredYes = ui.AskYesNo("go on?"); });
    // From here the worker can only go on once this thread serves its call; it never returns
    // to the event loop before the window is gone.
    started.get_future().wait();
    // The first command is in or just before AskName and the second is still queued. Destroying
    // the window has to serve both questions, or the worker would wait for this thread while this
    // thread waits for the worker.
    dialog.reset();

    QCOMPARE(name, std::optional<std::string>("typed"));
    QVERIFY(answeredYes);
}

QTEST_MAIN(CommandRunnerTest)
#include "command_runner_test.moc"
