// How long the GUI thread of the real window goes without serving its event
// loop while a large folder is shown: at start-up, on a folder change, a card
// change, a model change and a sort. A 5 ms timer on the GUI thread ticks
// throughout; the largest gap between two ticks is the longest stall a user
// would feel. Last, a folder of 1 000 photos of 12 MP, JPEGs and PNGs, is
// shown and scrolled to its end, each time until the rows in view have their
// thumbnails, made from a cold thumbnail cache of the bench's own.
#include "app/main_dialog.h"
#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/ini_file.h"
#include "bench_photo_folder.h"
#include "ops/app_state.h"
#include "window/command_runner.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kItemCount = 10000;
constexpr int kSlotsPerMgrFile = 100;
constexpr qint64 kStallLimitMs = 50;
const std::vector<std::string> kSections = {"A", "B"};
// Sorted after A and B in the tree, so the folder changes above never reach it.
const std::string kPictureSection = "P";

std::string ModelText()
{
    const std::string header = "MGR_HEADER=" + std::string(64, '0') + "\r\n";
    std::string text;
    for (const std::string& section : kSections) {
        text += "[" + section + "]\r\nFOLDER=\\" + section + "\r\nMGR_FILE=" + section + "MGR%02d.MGR\r\n"
              + "EXTENTION=jpg\r\nDATA_FILE=" + section + "%04d.jpg\r\n" + header;
    }
    return text + "[" + kPictureSection + "]\r\nFOLDER=\\" + kPictureSection + "\r\nMGR_FILE=" + kPictureSection
         + "MGR%02d.MGR\r\nEXTENTION=jpg/png\r\nDATA_FILE=" + kPictureSection + "%04d.jpg/" + kPictureSection
         + "%04d.png\r\n" + header;
}

// Full MGR files for the items 0 to count - 1, each named by nameOf and given
// its data file by writeData (false: it could not be written).
bool WriteItems(const CIniFile& model, const std::string& section, const fs::path& card, int count,
                const std::function<std::string(int)>& nameOf,
                const std::function<bool(int, const CFolderDef&)>& writeData)
{
    const CFolderDef folder(model, section, card, -1);
    fs::create_directories(folder.GetFolderPath());
    bool written = true;
    for (int index = 0; index * kSlotsPerMgrFile < count; ++index) {
        CMgrFile mgr = CMgrFile::CreateFresh(index, folder.m_header);
        for (int slot = 0; slot < kSlotsPerMgrFile; ++slot) {
            const int number = index * kSlotsPerMgrFile + slot;
            mgr.SetInUse(slot);
            mgr.SetName(slot, nameOf(number), folder.m_maxNameLength);
            written = writeData(number, folder) && written;
        }
        written = mgr.Write(folder.GetMgrFilePath(index)) && written;
    }
    return written;
}

// A 1 KiB data file per item, as a well-used card holds them.
bool WriteFolder(const CIniFile& model, const std::string& section, const fs::path& card)
{
    const std::string data(1024, 'd');
    return WriteItems(
        model, section, card, kItemCount,
        [&](int number) { return section + " item " + std::to_string(kItemCount - number); },
        [&](int number, const CFolderDef& folder) {
            return static_cast<bool>(std::ofstream(folder.GetDataFilePath("jpg", number), std::ios::binary) << data);
        });
}

// 1 000 items whose data files are the bench's 12 MP JPEGs and PNGs, linked
// where the card is on the same disk as they are.
bool WritePictureFolder(const CIniFile& model, const fs::path& card)
{
    return WriteItems(
        model, kPictureSection, card, kBenchPhotoCount, [](int number) { return "photo " + std::to_string(number); },
        [&](int number, const CFolderDef& folder) {
            const fs::path photo = BenchPhotoPath(number);
            const fs::path file = folder.GetDataFilePath(photo.extension().string().substr(1), number);
            std::error_code failed;
            fs::create_hard_link(photo, file, failed);
            if (failed) {
                fs::copy_file(photo, file, failed);
            }
            return !failed;
        });
}

// A program folder with two identical models and two cards, each with two full folders.
struct BenchSetup {
    fs::path root = BenchDiskFolder() / ("quillfern-gui-bench-" + std::to_string(std::random_device{}()));
    fs::path programDir = root / "program";
    std::vector<fs::path> cards = {root / "card1", root / "card2"};

    bool Make() const
    {
        fs::create_directories(programDir / "ini");
        for (const char* name : {"QF-A", "QF-B"}) {
            std::ofstream(programDir / "ini" / (std::string(name) + ".ini"), std::ios::binary) << ModelText();
        }
        CIniFile model;
        if (!model.Load(programDir / "ini" / "QF-A.ini")) {
            return false;
        }
        if (!MakeBenchPhotosOnce()) {
            return false;
        }
        bool made = true;
        for (const fs::path& card : cards) {
            for (const std::string& section : kSections) {
                made = WriteFolder(model, section, card) && made;
            }
            made = WritePictureFolder(model, card) && made;
        }
        return made;
    }
    ~BenchSetup()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

// Ticks every 5 ms on the GUI thread and keeps the largest gap since Reset.
class StallMeter {
public:
    StallMeter()
    {
        // Qt's default coarse timer may shift its timeouts to save wake-ups, which would blur a 5
        // ms tick.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        // The lambda holds this, so the meter must stay where it was built; its QTimer member
        // already rules out copies.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_clock.start();
        m_timer.start();
    }
    void Reset()
    {
        // Starting the gap from now keeps idle time between two scenarios out of the result.
        m_last = m_clock.elapsed();
        m_largest = 0;
    }
    qint64 Largest()
    {
        // A last tick closes the gap still open. If the timer last fired at 100 ms and the thread
        // was blocked until 180 ms, those 80 ms would otherwise be missed.
        Tick();
        return m_largest;
    }

private:
    void Tick()
    {
        const qint64 now = m_clock.elapsed();
        m_largest = std::max(m_largest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_largest = 0;
};

// Starts the step from the event loop, so the meter sees whatever it blocks,
// and serves events until done() holds.
bool RunScenario(StallMeter& meter, const std::function<void()>& step, const std::function<bool()>& done)
{
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    bool finished = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        finished = done();
        // After 60 seconds the loop ends with finished still false, so a scenario that hangs is
        // reported instead of stopping the program.
        if (finished || waited.elapsed() > 60000) {
            loop.quit();
        }
    });
    // Nothing runs until exec() below serves this shot. Polling starts only after the step
    // returns, because done() may still hold from the scenario before. The lambdas use this
    // function's locals by reference, which works because exec() returns before they go out of
    // scope.
    QTimer::singleShot(0, [&] {
        meter.Reset();
        step();
        poll.start(1);
    });
    loop.exec();
    return finished;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    BenchSetup setup;
    if (!setup.Make()) {
        std::fputs("the bench card could not be written\n", stderr);
        return 1;
    }
    // A cold cache of the bench's own, not the user's.
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString((setup.root / "cache").string()));
    StallMeter meter;
    AppState state;
    state.cardFolders = setup.cards;
    CMainDlg dialog(state);
    auto* tree = dialog.findChild<QTreeWidget*>("folderTree");
    auto* list = dialog.findChild<QTableView*>("itemList");
    auto* models = dialog.findChild<QComboBox*>("modelList");
    auto* drives = dialog.findChild<QComboBox*>("driveList");
    const auto idleWithFullList = [&] {
        return !dialog.commandRunner().IsBusy() && list->model()->rowCount() == kItemCount && list->isEnabled();
    };

    struct Result {
        const char* scenario;
        qint64 largestMs = 0;
        bool finished = true;
    };
    std::vector<Result> results;
    const auto rowsInView = [&] {
        const int first = std::max(0, list->rowAt(0));
        const int last = list->rowAt(list->viewport()->height() - 1);
        return std::pair{first, last < 0 ? list->model()->rowCount() - 1 : last};
    };
    // Every row from the first one in view to the last has its thumbnail.
    const auto thumbnailsInView = [&] {
        if (dialog.commandRunner().IsBusy() || list->model()->rowCount() != kBenchPhotoCount) {
            return false;
        }
        const auto [first, last] = rowsInView();
        for (int row = first; row <= last; ++row) {
            if (list->model()->index(row, 0).data(Qt::DecorationRole).isNull()) {
                return false;
            }
        }
        return true;
    };
    const auto record = [&](const char* scenario, const std::function<void()>& step,
                            const std::function<bool()>& done) {
        const bool finished = RunScenario(meter, step, done);
        const qint64 gap = meter.Largest();
        auto found = std::find_if(results.begin(), results.end(),
                                  [&](const Result& result) { return std::string(result.scenario) == scenario; });
        if (found == results.end()) {
            results.push_back({scenario, gap, finished});
        } else {
            found->largestMs = std::max(found->largestMs, gap);
            found->finished = found->finished && finished;
        }
    };

    bool started = false;
    record("start-up", [&] {
        started = dialog.OnInitDialog(setup.programDir);
        dialog.show();
    }, idleWithFullList);
    if (!started) {
        std::fputs("the window did not start\n", stderr);
        return 1;
    }
    for (int run = 0; run < repeats; ++run) {
        record("folder change", [&] { tree->setCurrentItem(tree->topLevelItem(tree->currentItem() == tree->topLevelItem(0) ? 1 : 0)); },
               idleWithFullList);
        record("card change", [&] { drives->setCurrentIndex(1 - drives->currentIndex()); }, idleWithFullList);
        record("model change", [&] { models->setCurrentIndex(1 - models->currentIndex()); }, idleWithFullList);
        record("sort", [&] { emit list->horizontalHeader()->sectionClicked(0); }, idleWithFullList);
    }
    QElapsedTimer thumbnails;
    thumbnails.start();
    record("photo folder", [&] { tree->setCurrentItem(tree->topLevelItem(2)); }, thumbnailsInView);
    const qint64 firstScreenful = thumbnails.elapsed();
    record("photo scroll", [&] { list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum()); },
           thumbnailsInView);

    std::printf("%-14s %12s  %s\n", "scenario", "largest gap", "within 50 ms");
    bool allWithin = true;
    for (const Result& result : results) {
        const bool within = result.finished && result.largestMs <= kStallLimitMs;
        allWithin = allWithin && within;
        std::printf("%-14s %9lld ms  %s%s\n", result.scenario, static_cast<long long>(result.largestMs),
                    within ? "yes" : "no", result.finished ? "" : " (did not finish)");
    }
    const auto [first, last] = rowsInView();
    std::printf("thumbnails of the %d photo rows in view, cold cache: %lld ms\n", last - first + 1,
                static_cast<long long>(firstScreenful));
    return allWithin ? 0 : 2;
}
