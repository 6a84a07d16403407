#include "app/command_runner.h"
#include "fake_main_window.h"

#include <QTest>

#include <future>
#include <mutex>
#include <thread>
#include <vector>

class CommandRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void runsCommandsInOrderOnOneWorker();
    void disablesControlsUntilTheCommandEnds();
    void alongsideCommandsLeaveTheControlsAlone();
};

void CommandRunnerTest::runsCommandsInOrderOnOneWorker()
{
    FakeMainWindow window;
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    {
        CommandRunner runner(window);
        for (int i = 0; i < 5; ++i) {
            auto command = [&, i] {
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            };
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
    FakeMainWindow window;
    CommandRunner runner(window);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    runner.RunDisabling([released] { released.wait(); });

    QVERIFY(runner.IsBusy());
    QVERIFY(!window.controlsEnabled());
    release.set_value();
    QTRY_VERIFY(!runner.IsBusy());
    QCOMPARE(window.enableCalls(), (std::vector<bool>{false, true}));
}

void CommandRunnerTest::alongsideCommandsLeaveTheControlsAlone()
{
    FakeMainWindow window;
    CommandRunner runner(window);
    std::promise<void> ran;

    runner.RunAlongside([&ran] { ran.set_value(); });

    ran.get_future().wait();
    QTRY_VERIFY(!runner.IsBusy());
    QVERIFY(window.enableCalls().empty());
}

QTEST_GUILESS_MAIN(CommandRunnerTest)
#include "command_runner_test.moc"
