/*
 * Checks dragging items out of the list without a real mouse drag. A hook set through
 * FileDrag::setNextDrag takes the data object in place of a drop target, beginDrag sends the
 * list's own notification to the window, and DroppedFiles unpacks the paths the object carries.
 * The tests compare those files with what saving to the PC writes, see which row is offered when
 * no box is ticked, and question a data object made directly, including its reference count.
 */
#include "win32_window.h"
#include "win32app/file_drag.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <map>

namespace {

namespace fs = std::filesystem;

using Files = std::map<fs::path, std::string>;

// What a drop target learns of the data object: the files of its CF_HDROP.
std::vector<fs::path> DroppedFiles(IDataObject& data)
{
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    std::vector<fs::path> files;
    // An object that refuses the format gives an empty list, so a caller sees no files rather than
    // a failure.
    if (data.QueryGetData(&format) != S_OK || data.GetData(&format, &medium) != S_OK) {
        return files;
    }
    auto drop = static_cast<HDROP>(medium.hGlobal);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first call gives the length without the terminating null, so a path of 10 characters
        // gets a buffer of 11; the second call returns 10 and the resize drops the null again.
        std::wstring path(::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        files.emplace_back(path);
    }
    ::ReleaseStgMedium(&medium);
    return files;
}

// The window on a fresh demo card, with what a begin-drag hands to the drop target.
struct DragWindow {
    DemoProgramFolder folder;
    Win32Window window{folder.program, {folder.card}};
    std::vector<fs::path> dropped;
    Files received;
    int drags = 0;

    // The list reports a drag begun on the row, as it does once the mouse moved with the button held.
    void beginDrag(int row)
    {
        FileDrag::setNextDrag([this](IDataObject& data) {
            ++drags;
            dropped = DroppedFiles(data);
            for (const fs::path& file : dropped) {
                // Read while the drag is still on, as a drop target would; keyed by bare name so
                // that it compares with the saved folder.
                received[file.filename()] = ReadFileBytes(file);
            }
        });
        HWND list = window.list();
        NMLISTVIEW begin{};
        begin.hdr.hwndFrom = list;
        begin.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(list));
        begin.hdr.code = LVN_BEGINDRAG;
        begin.iItem = row;
        ::SendMessageW(window.window.handle(), WM_NOTIFY, begin.hdr.idFrom, reinterpret_cast<LPARAM>(&begin));
        // Cleared at once, so a drag that did not start leaves no hook holding this object.
        FileDrag::setNextDrag(nullptr);
    }
    Files savedToPc()
    {
        const fs::path saved = folder.pc / "saved";
        Win32WindowDriver driver(window);
        driver.AnswerFolder(saved);
        driver.AnswerQuestion(false);
        driver.Press(MainButton::SaveToPc);
        return FolderFileBytes(saved);
    }
};

} // namespace

TEST(FileDrag, TheTickedItemsAreOfferedAsFilesNamedAndFilledAsSaveToPcSavesThem)
{
    fs::path dragRoot;
    {
        DragWindow drag;
        ASSERT_TRUE(drag.window.start());
        Win32WindowDriver driver(drag.window);
        driver.Tick(0);
        driver.Tick(2);

        drag.beginDrag(1);
        ASSERT_TRUE(drag.window.waitIdle());

        EXPECT_EQ(drag.drags, 1);
        ASSERT_EQ(drag.dropped.size(), 2u);
        for (const fs::path& file : drag.dropped) {
            EXPECT_TRUE(file.is_absolute()) << file;
        }
        const Files saved = drag.savedToPc();
        EXPECT_EQ(saved.size(), 2u);
        EXPECT_EQ(drag.received, saved);
        // A dragged file lies one folder below the drag root, hence two steps up.
        dragRoot = drag.dropped.front().parent_path().parent_path();
        EXPECT_EQ(dragRoot.filename().wstring().rfind(L"quillfern-drag-", 0), 0u);

        // Let go over the window itself, the items stay as they are on the card.
        const std::vector<std::wstring> names = drag.window.column(0);
        drag.window.drop(drag.dropped);
        ASSERT_TRUE(drag.window.waitIdle());
        EXPECT_EQ(drag.window.column(0), names);
        for (const fs::path& file : drag.dropped) {
            EXPECT_TRUE(fs::is_regular_file(file)) << file;
        }
    }
    // The inner scope has ended the window by now, and the root of the dragged files must have
    // gone with it.
    EXPECT_FALSE(fs::exists(dragRoot));
}

TEST(FileDrag, WithNoneTickedTheSelectedItemIsOfferedAndWithNeitherNoDragStarts)
{
    DragWindow drag;
    ASSERT_TRUE(drag.window.start());
    Win32WindowDriver driver(drag.window);

    drag.beginDrag(0);
    ASSERT_TRUE(drag.window.waitIdle());
    EXPECT_EQ(drag.drags, 0);

    driver.Select(1);
    drag.beginDrag(1);
    ASSERT_TRUE(drag.window.waitIdle());
    ASSERT_EQ(drag.dropped.size(), 1u);
    EXPECT_EQ(drag.dropped[0].stem().wstring(), drag.window.cell(1, 0));
}

TEST(FileDrag, TheDataObjectOffersOnlyFilesAndAFreshBlockEachTime)
{
    const TempDir folder;
    const std::vector<fs::path> files = {folder.WriteFile(u8"一.png", "1"), folder.WriteFile("two.png", "2")};
    IDataObject* data = FileDrag::MakeDataObject(files);

    EXPECT_EQ(DroppedFiles(*data), files);
    // DroppedFiles has released the first block, so a second equal answer shows that the object
    // did not hand out the same memory twice.
    EXPECT_EQ(DroppedFiles(*data), files);
    FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    EXPECT_EQ(data->QueryGetData(&text), DV_E_FORMATETC);
    EXPECT_EQ(data->GetData(&text, &medium), DV_E_FORMATETC);
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    // Room for two, so that a count of 1 proves there is no second format.
    FORMATETC offered[2]{};
    ULONG got = 0;
    formats->Next(2, offered, &got);
    formats->Release();
    ASSERT_EQ(got, 1u);
    EXPECT_EQ(offered[0].cfFormat, CF_HDROP);
    EXPECT_EQ(data->Release(), 0u);
}
