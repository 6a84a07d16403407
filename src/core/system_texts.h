#pragma once

#include <string>

// Every message and log text of the core. They are written once as UTF-8 in
// system_texts.cpp and handed out as CP932, the encoding of everything the
// core keeps. Several end with one blank, before the path or section that follows.
enum class SystemText {
    AppStart,              // アプリケーション開始
    AppEnd,                // アプリケーション終了
    CurrentFolder,         // カレントフォルダ : (ends with a blank)
    NoModelFile,           // 機種定義ファイルが見つかりませんでした
    NoCardDrive,           // miniSDドライブが見つかりませんでした
    DriveFound,            // ドライブが見つかりました -> %1%  (Boost.Format)
    DriveNotStorable,      // log: the chosen card root, whose name CP932 cannot hold, is not kept in Setting.ini (ends with a blank)
    FreeSpaceSuffix,       // MB空き
    SettingsNotSaved,      // 設定ファイルを保存できませんでした
    UserFolderSection,     // ﾕｰｻﾞｰﾌｫﾙﾀﾞ
    BadHeaderBytes,        // バイト列が間違っています (ends with a blank)
    BadNamePattern,        // a refused printf pattern of a model definition (ends with a blank)
    PathOutsideCard,       // a refused folder value that leaves the card (ends with a blank)
    MgrOpenFailed,         // MGRファイルを開けませんでした
    MgrReadFailed,         // MGRファイルを読み込めませんでした
    MgrAttributeNormalFailed, // MGRファイル属性を変更できませんでした(0)
    MgrDeleteFailed,       // MGRファイルを削除できませんでした
    MgrCreateFailed,       // MGRファイルを作成できませんでした
    MgrWriteFailed,        // MGRファイルに正常に書き込めませんでした
    MgrAttributeHiddenFailed, // MGRファイル属性を変更できませんでした(1)
    MgrHeaderTooShort,     // a fresh MGR image without 32 header bytes (ends with a blank)
    ItemNumberOutOfRange,  // rows a commit cannot place in an MGR file (ends with a blank)
    OpenButton,            // 開く
    CreateFolderButton,    // フォルダ作成
    SystemErrorUnknown,    // システムエラー  (ends with a blank, before the error code)
    MgrPathUnusable,       // a folder whose MGR files have no usable path; the commit skips it (ends with a blank)
    MaxNameLengthDefaulted, // a MAX_FILE_NAME_LENGTH below 1, replaced by 40 (ends with a blank)
    MgrBackupMade,         // the folder's MGR files were copied before a replace (ends with a blank)
    MgrBackupFailed,       // no copy could be made, so nothing was replaced (ends with a blank)
    DiscardChangesQuestion, // question: discard the unsaved changes (yes) or stay (no)
    CommandAborted,        // log: a command ended by an unexpected error (ends with a blank, before its text)
    CommandAbortedMessage, // message: a command ended by an unexpected error
    AnotherCopyRunning,    // message: another copy of the program uses this program folder
    TransferProgressTitle, // miniSDカードへ転送中...
    DropRefusedWhileBusy,  // log: a drop that arrived while a command ran
    NoCardForTransfer,     // message: files were dropped while no card is chosen
    NotEnoughCardSpace,    // message: the dropped files do not fit; %1% MB missing (Boost.Format)
    TransferFailuresHeader, // message: the files named below did not reach the card
    TransferFailedLog,     // log: a file that did not reach the card (ends with a blank, before path and reason)
    FolderFull,            // reason: the folder holds item numbers up to 9999 only
    CopyCancelled,         // reason: the user cancelled the copy before the file arrived
    RewriteOpenFailed,     // reason: the file could not be opened to rewrite it (ends with a blank)
    RewriteReadFailed,     // reason: the file could not be read whole (ends with a blank)
    RewriteWriteFailed,    // reason: the replacement could not be written (ends with a blank)
    BackupNamesUsedUp,     // reason: .000 to .999 beside the file are all taken
    BackupWriteFailed,     // reason: the backup could not be written (ends with a blank)
    MoreFailures,          // the last line of a long failure list: ほか%1%件 (Boost.Format)
    DataFileOpenFailed,    // ファイルを開けませんでした (the path follows directly)
    UserFolderCreateFailed, // log and message: a new user folder could not be made (ends with a blank, before path and reason)
    UserFolderNameEmpty,   // message: a new user folder needs a name
    FileDeleteFailed,      // ファイルを削除できませんでした (ends with a blank, before the path)
    FolderRemovalTitle,    // フォルダ削除中...
    UserFolderHoldsOthers, // log and message: a user folder that is the card or holds the model's folders is kept (ends with a blank)
    SaveProgressTitle,     // miniSDカードからPCへ転送中...
    ChooseFolderTitle,     // フォルダを選択してください
    SaveFailuresHeader,    // message: the files named below did not reach the PC
    SaveFailedLog,         // log: an item that did not reach the PC (ends with a blank, before path and reason)
    CardFolderMissing,     // log and message: a --card folder that does not exist or is no folder (ends with a blank)
    CardRemoved,           // log and message: the card the list showed was taken out; changes wait for it (ends with a blank)
    RemovedCardChangesQuestion, // question: give up the changes that wait for a card taken out (yes) or keep them (no)
    NothingAccepted,       // reason: a dropped file or folder holds no file the folder takes
    UserFolderListFull,    // message: every user-folder number below 10000 is taken, so no folder was made
    DeleteFailuresHeader,  // message: the items named below could not be deleted and were kept
    DeleteCancelled,       // reason: the user cancelled a folder's removal
    DamagedFolderNotWritten, // message: the folder's MGR files did not load whole; shown as read, written only once repaired (ends with a blank, before the folder)
    MgrNamesOverlapDataNames, // log: a folder whose MGR files could overwrite or pass for data files; it is not used (ends with a blank)
    FolderTakesNoFiles,    // message: the folder is not used (its MGR files have no usable names, or it is reached through a link; the log says which), so nothing was transferred (ends with a blank, before the folder)
    TransferTakenBack,     // reason: the file's entry could not be written, so the file was removed from the card again
    TransferNotTakenBack,  // reason: the file's entry could not be written, nor the file removed (ends with a blank, before the system's reason)
    CardInUse,             // log and message: another copy of the program writes to this card; this one writes nothing there (ends with a blank, before the card)
    CardGone,              // log and message: the card chosen is no longer at its place (taken out, or its folder renamed); nothing more is written (ends with a blank, before the card)
    CardGoneReason,        // reason: a file not copied because the card went away
    RefusedLink,           // reason: a symbolic link (junction) where a file was to be, which is never followed
    RefusedFolder,         // reason: a folder where a file was to be
    RefusedFifo,           // reason: a FIFO (named pipe) where a file was to be, never waited on
    RefusedDevice,         // reason: a device where a file was to be, never waited on
    RefusedSpecialFile,    // reason: something else (a socket) where a file was to be
    FolderNotWritable,     // reason: a copy's destination folder takes no file (ends with a blank, before folder and reason)
    NoProgramToOpen,       // reason: the desktop has no program that opens the file, or could not start it
    OpenFailuresHeader,    // message: the items named below could not be opened
    OpenFailedLog,         // log: an item that could not be opened (ends with a blank, before name and reason)
    FolderThroughLink,     // log: a folder reached through a symbolic link on the card; it is not used (ends with a blank)
    SavedAskOpenFolder,    // question: %1% files were saved into the folder %2%; open it? (Boost.Format)
    NoProgramToOpenFolder, // reason: the desktop has no program that opens the folder, or could not start it
    DropRefusedFilesHeader, // message: the dropped files named below are of no extension the folder takes (%1%: its extensions)
    DropWhileBusy,         // message: a drop that arrived while a command ran was not taken
    NameEmpty,             // message: the name dialog keeps an empty name from closing it
    DragFolderNotMade,     // log and message: no temporary folder for the files of a drag out of the list (ends with a blank, before the folder)
    Cp932Refused,          // tip: characters a field refused since CP932 cannot hold them (%1%: the characters, named)
    StatusBarName,         // what a screen reader calls the status bar
    StatusItems,           // status bar: the items of the folder shown (%1%: how many)
    StatusTicked,          // status bar: the items ticked (%1%: how many)
    StatusNothingDone,     // status bar: the last command found nothing to act on, or was cancelled
    StatusRenamed,         // status bar: %1% items renamed
    StatusRenameFailed,    // status bar: a rename failed
    StatusDeleted,         // status bar: %1% items deleted
    StatusDeleteFailed,    // status bar: something could not be deleted
    StatusOpened,          // status bar: %1% items opened
    StatusOpenFailed,      // status bar: something could not be opened
    StatusFolderCreated,   // status bar: a user folder was made
    StatusFolderCreateFailed, // status bar: no user folder was made
    StatusFolderInitialised, // status bar: the folder was emptied
    StatusFolderInitFailed, // status bar: the folder could not be emptied whole
    StatusSaved,           // status bar: %1% items saved to the PC
    StatusSaveFailed,      // status bar: something did not reach the PC
    StatusShuffled,        // status bar: the display order was shuffled
    StatusShuffleFailed,   // status bar: some dates could not be set
    StatusMoved,           // status bar: an item moved one place
    StatusMoveFailed,      // status bar: the move could not set the dates
    StatusTransferred,     // status bar: %1% files put on the card
    StatusTransferFailed,  // status bar: some dropped files did not reach the card
    StatusSeparator,       // status bar: between what a command did and what it could not do
    EjectNoCard,           // message: the eject button with no card chosen
    CardEjected,           // log and message: the card %1% is unmounted and may be pulled (Boost.Format)
    EjectPowerOffFailed,   // log: the card was unmounted but its reader stays powered (ends with a blank, before the system's reason)
    EjectBusy,             // log and message: the card %1% is in use, so the system kept it; %2%: what the system said (Boost.Format)
    EjectNotRemovable,     // log and message: %1% is no drive the system can take out; it was closed all the same (Boost.Format)
    EjectFailed,           // log and message: the card %1% could not be taken out; %2%: the system's reason (Boost.Format)
    UserFoldersNotSaved,   // message: save to PC over the user-folder list, whose rows are folders
    TrashProgressTitle, // title: the files a delete removes are copied into the trash on the PC
    TrashFullAskDelete, // question: the trash on the PC could not take the files (disk full, a failed write); delete them without undo?
    NothingDeleted, // message: the user chose not to delete without undo
    TrashNotWritten, // log: an entry of the trash could not be written (ends with a blank, before its folder)
    UndoProgressTitle, // title: the files of the trash are copied back onto the card
    UndoFailedLog, // log: something that could not be put back (ends with a blank, before name and reason)
    UndoFolderFull, // reason: the folder has no free item number left
    UndoNamesNotWritten, // reason: the names could not be written into the restored user folder's MGR files
    UndoFolderGone, // message: the folder the removal was taken from is no longer on the card (ends with a blank, before the folder)
    NoSuchTrashEntry, // message: the trash holds no entry with the id asked for
    NothingToUndo, // message: the card's trash is empty
    UndoAvailable, // result: what the command removed or renamed can be put back
    StatusUndone,          // status bar: %1% items put back
    StatusUndoFailed,      // status bar: something could not be put back
    PreviewUnplayable,     // preview: the PC has no decoder for the sound or movie
    PreviewDuration,       // preview: %1% the playing time as m:ss (Boost.Format)
    PreviewPictureSize,    // preview: %1% width and %2% height in pixels (Boost.Format)
    MaxImageSizeIgnored,   // log: a MAX_IMAGE_SIZE that is not two positive numbers around an x; pictures are not fitted to a box (ends with a blank)
    MaxDataFileSizeIgnored, // log: a MAX_DATA_FILE_SIZE that is no positive number of bytes; files are not held to a size (ends with a blank)
    FitProgressTitle,      // title: the dropped pictures are fitted to the phone before the copy
    FittedFilesHeader,     // message: the files named below were fitted to the phone on their way to the card
    FittedFileLine,        // message line: %1% the PC file, %2% × %3% pixels and %4% bytes before, %5% × %6% pixels and %7% bytes on the card (Boost.Format)
    FitUnreadable,         // reason: the picture could not be read to be fitted
    FitNotAPicture,        // reason: a file named as a picture whose bytes are none
    FitDamaged,            // reason: a picture whose data does not decode
    FitTooLarge,           // reason: a picture past the decode limits (a decompression bomb among them), not decoded
    FitAnimated,           // reason: an animated GIF larger than the phone's screen
    FitCannotReachBytes,   // reason: no quality brings the picture under %1% bytes (Boost.Format)
    FileTooLargeForPhone,  // reason: a file past the %1% bytes the phone opens (Boost.Format)
    FittedCopyNotWritten,  // reason: the fitted picture could not be written into the temporary folder on the PC (ends with a blank, before the folder)
    DuplicatesHeader,      // message: the dropped files named below hold the bytes of an item already there, so they were not copied
    SameAsItem,            // reason: the file holds the bytes of item %1% (its number) named %2% (Boost.Format)
    SameAsDroppedFile,     // reason: the file holds the bytes of %1%, a file of the same drop copied in its place (Boost.Format)
};

// How many texts there are: the last one's id and one.
inline constexpr int kSystemTextCount = static_cast<int>(SystemText::SameAsDroppedFile) + 1;

// The CP932 bytes of the text; converted once, on first use.
const std::string& Text(SystemText id);
