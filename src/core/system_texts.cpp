/*
 * Holds the program's Japanese messages as UTF-8 literals and hands them out in CP932. Text looks
 * a message up by using its SystemText value as an array index. The first call converts the whole
 * table at once into a second array of the same size, and later calls read from that array.
 * Nothing else writes to it, so after the conversion threads can share the strings without a lock
 * of their own.
 */
#include "core/system_texts.h"

#include "core/cp932.h"

#include <array>
#include <mutex>
#include <string_view>

namespace {

// The position in this list is the message's identity: the entry at index 2 is what Text returns
// for the SystemText whose value is 2. A text added, removed or moved here needs the same change
// in the enumeration. Neighbouring literals inside one entry are joined into a single text.
// Markers such as %1% and %2% are part of the text and Text returns them unfilled, as it does the
// blanks at the end of some entries. Use only characters that CP932 has, because a text that
// cannot be converted comes out empty.
constexpr std::array kUtf8Texts = {
    std::string_view("アプリケーション開始"),
    std::string_view("アプリケーション終了"),
    std::string_view("カレントフォルダ : "),
    std::string_view("機種定義ファイルが見つかりませんでした"),
    std::string_view("miniSDドライブが見つかりませんでした"),
    std::string_view("ドライブが見つかりました -> %1%"),
    std::string_view("ドライブ名を扱えないため設定ファイルに記録しませんでした "),
    std::string_view("MB空き"),
    std::string_view("設定ファイルを保存できませんでした"),
    std::string_view("ﾕｰｻﾞｰﾌｫﾙﾀﾞ"),
    std::string_view("バイト列が間違っています "),
    std::string_view("ファイル名の書式が正しくありません "),
    std::string_view("フォルダ指定がカードの外を指しています "),
    std::string_view("MGRファイルを開けませんでした "),
    std::string_view("MGRファイルを読み込めませんでした "),
    std::string_view("MGRファイル属性を変更できませんでした(0) "),
    std::string_view("MGRファイルを削除できませんでした "),
    std::string_view("MGRファイルを作成できませんでした "),
    std::string_view("MGRファイルに正常に書き込めませんでした "),
    std::string_view("MGRファイル属性を変更できませんでした(1) "),
    std::string_view("MGRヘッダーが32バイトに足りないため書き込みません "),
    std::string_view("管理番号が範囲外の項目はMGRファイルに書き込めません "),
    std::string_view("開く"),
    std::string_view("フォルダ作成"),
    std::string_view("システムエラー "),
    std::string_view("MGRファイルの場所が決まらないため書き込みません "),
    std::string_view("MAX_FILE_NAME_LENGTHが1未満のため40バイトとします "),
    std::string_view("MGRファイルのバックアップを作成しました "),
    std::string_view("MGRファイルのバックアップを作成できないため書き込みません "),
    std::string_view("変更をminiSDカードに書き込めませんでした。"
                     "カードが書き込み禁止になっていないか、空き容量が足りているかを確認してください。\n\n"
                     "変更を破棄して続けますか？\n"
                     "「いいえ」を選ぶと、変更を一覧に残したまま元の表示に戻ります。"),
    std::string_view("予期しないエラーのため処理を中断しました "),
    std::string_view("予期しないエラーのため処理を中断しました。"
                     "カードの内容を確認してから、もう一度お試しください。"),
    std::string_view("Quillfernは既に起動しています。同じフォルダのQuillfernを二つ同時には使えません。"),
    std::string_view("miniSDカードへ転送中..."),
    std::string_view("処理中のためドロップされたファイルを受け付けませんでした"),
    std::string_view("miniSDカードが選ばれていないため転送できません。"
                     "カードを差し込んでから、ドライブ一覧でカードを選んでください。"),
    std::string_view("miniSDカードの空き容量が足りないため、何も転送しませんでした。"
                     "あと%1%MBの空きが必要です。"),
    std::string_view("次のファイルはminiSDカードに転送できませんでした:"),
    std::string_view("ファイルを転送できませんでした "),
    std::string_view("フォルダの項目が上限の10000件に達しています"),
    std::string_view("転送が取り消されました"),
    std::string_view("書き換えのために開けません: "),
    std::string_view("書き換えのために読み込めません: "),
    std::string_view("書き換えを書き込めません: "),
    std::string_view("バックアップファイル名(.000～.999)がすべて使われています"),
    std::string_view("バックアップファイルを作成できません: "),
    std::string_view("ほか%1%件"),
    std::string_view("ファイルを開けませんでした"),
    std::string_view("ユーザーフォルダを作成できませんでした "),
    std::string_view("名前が空のため、ユーザーフォルダを作成しませんでした。"),
    std::string_view("ファイルを削除できませんでした "),
    std::string_view("フォルダ削除中..."),
    std::string_view("カードの他のフォルダを含むため、このユーザーフォルダは削除しません "),
    std::string_view("miniSDカードからPCへ転送中..."),
    std::string_view("フォルダを選択してください"),
    std::string_view("次の項目はPCに保存できませんでした:"),
    std::string_view("ファイルを保存できませんでした "),
    std::string_view("カードとして指定されたフォルダが見つかりませんでした "),
    std::string_view("miniSDカードが取り外されました。書き込んでいない変更は、同じカードを差し込むと一覧に戻ります "),
    std::string_view("取り外されたminiSDカードに、まだ書き込んでいない変更があります。\n\n"
                     "変更を破棄して続けますか？\n"
                     "「いいえ」を選ぶと、変更を残したまま元の表示に戻ります。同じカードを差し込むと一覧に戻ります。"),
    std::string_view("このフォルダに転送できる形式のファイルがありません"),
    std::string_view("ユーザーフォルダが上限の10000件に達しているため、フォルダを作成しませんでした。"),
    std::string_view("次の項目は削除できなかったため、一覧に残しました:"),
    std::string_view("削除が取り消されました"),
    std::string_view("このフォルダのMGRファイルに読めない部分があるため、読めた項目だけを表示しています。"
                     "名前が失われないよう、カードチェック(quillfern-cli check --repair)で修復するまで"
                     "このフォルダは変更しません。フォルダ: "),
    std::string_view("MGRファイル名がデータファイル名と重なるため、このフォルダは使えません "),
    std::string_view("このフォルダは使えないため、何も転送しませんでした(理由はログに記録しました)。フォルダ: "),
    std::string_view("MGRファイルに登録できなかったため、カードから取り除きました"),
    std::string_view("MGRファイルに登録できず、カードから取り除くこともできませんでした: "),
    std::string_view("このminiSDカードには別のQuillfernが書き込んでいるため、このQuillfernからは書き込みません。"
                     "もう一方を終了してから、Quillfernを起動し直すか、ドライブ一覧でカードを選び直してください。"
                     "カード: "),
    std::string_view("miniSDカードが取り外されたか入れ替わったため、これ以上書き込みません。カード: "),
    std::string_view("miniSDカードが取り外されたため転送できませんでした"),
    std::string_view("シンボリックリンクのため扱いません"),
    std::string_view("ファイルではなくフォルダのため扱いません"),
    std::string_view("名前付きパイプ(FIFO)のため扱いません"),
    std::string_view("デバイスのため扱いません"),
    std::string_view("通常のファイルではないため扱いません"),
    std::string_view("書き込み先のフォルダに書き込めません "),
    std::string_view("このファイルを開くプログラムが見つかりませんでした"),
    std::string_view("次の項目は開けませんでした:"),
    std::string_view("項目を開けませんでした "),
    std::string_view("シンボリックリンクを通るフォルダのため、このフォルダは使いません "),
    std::string_view("%1%個のファイルを%2%に保存しました。フォルダを開きますか？"),
    std::string_view("このフォルダを開くプログラムが見つかりませんでした"),
    std::string_view("次のファイルはこのフォルダに転送できません（対応する拡張子: %1%）:"),
    std::string_view("処理中のため、ドロップされたファイルは転送しませんでした。処理が終わってから、もう一度ドロップしてください。"),
    std::string_view("名前が空です。名前を入力してください。"),
    std::string_view("ドラッグしたファイルを置く一時フォルダを作成できませんでした "),
    std::string_view("次の文字はminiSDカードに保存できないため、入力できません: %1%"),
    std::string_view("ステータスバー"),
    std::string_view("項目: %1%件"),
    std::string_view("チェック: %1%件"),
    std::string_view("何も行いませんでした"),
    std::string_view("%1%件の名前を変更しました"),
    std::string_view("名前を変更できない項目がありました"),
    std::string_view("%1%件を削除しました"),
    std::string_view("削除できない項目がありました"),
    std::string_view("%1%件を開きました"),
    std::string_view("開けない項目がありました"),
    std::string_view("フォルダを作成しました"),
    std::string_view("フォルダを作成できませんでした"),
    std::string_view("フォルダを初期化しました"),
    std::string_view("フォルダを初期化できませんでした"),
    std::string_view("%1%件をPCへ保存しました"),
    std::string_view("PCへ保存できない項目がありました"),
    std::string_view("順番をシャッフルしました"),
    std::string_view("日付を変更できない項目がありました"),
    std::string_view("移動しました"),
    std::string_view("移動できませんでした"),
    std::string_view("%1%件のファイルを転送しました"),
    std::string_view("転送できないファイルがありました"),
    std::string_view("。"),
    std::string_view("取り外すminiSDカードが選ばれていません。"),
    std::string_view("%1% のminiSDカードを安全に取り外せます。カードを抜いてください。"),
    std::string_view("カードリーダーの電源を切れませんでした（カードは取り外せます） "),
    std::string_view("%1% は使用中のため取り外せません。使っているプログラムを閉じてから、もう一度取り外してください。\n%2%"),
    std::string_view("%1% は取り外しできるドライブではありません。このソフトではカードを閉じました。"),
    std::string_view("%1% のminiSDカードを取り外せませんでした。\n%2%"),
    std::string_view("ユーザーフォルダはPCへ保存できません。フォルダを開いてから、中のファイルを保存してください。"),
    std::string_view("削除するファイルをごみ箱に保存しています"),
    std::string_view("削除するファイルをPCのごみ箱に保存できませんでした（ディスクがいっぱいか、書き込めません）。元に戻せないまま削除しますか？"),
    std::string_view("何も削除しませんでした。"),
    std::string_view("ごみ箱に書き込めませんでした "),
    std::string_view("元に戻しています"),
    std::string_view("元に戻せませんでした "),
    std::string_view("フォルダに空いている管理番号がありません"),
    std::string_view("MGRファイルに名前を書き込めませんでした"),
    std::string_view("元のフォルダがカードにないため、元に戻せません: "),
    std::string_view("指定された番号はごみ箱にありません"),
    std::string_view("このminiSDカードには元に戻せる操作がありません"),
    std::string_view("「元に戻す」(Ctrl+Z)で元に戻せます"),
    std::string_view("%1%件を元に戻しました"),
    std::string_view("元に戻せない項目がありました"),
    std::string_view("この形式は再生できません"),
    std::string_view("再生時間 %1%"),
    std::string_view("%1% × %2% ピクセル"),
    std::string_view("MAX_IMAGE_SIZEが「幅x高さ」の形でないため画像の大きさを制限しません "),
    std::string_view("MAX_DATA_FILE_SIZEが正しくないためファイルの大きさを制限しません "),
    std::string_view("画像を携帯に合わせています..."),
    std::string_view("次の画像は携帯に合わせて変換してから転送しました:"),
    std::string_view("%1% : %2% × %3% (%4%バイト) → %5% × %6% (%7%バイト)"),
    std::string_view("画像を読み込めないため、携帯に合わせられません"),
    std::string_view("画像の形式ではないため、携帯に合わせられません"),
    std::string_view("画像が壊れているため、携帯に合わせられません"),
    std::string_view("画像が大きすぎるため読み込みません"),
    std::string_view("動くGIFは携帯の画面に合わせられません"),
    std::string_view("携帯で開ける%1%バイト以下にできませんでした"),
    std::string_view("携帯で開ける%1%バイトを超えています"),
    std::string_view("変換した画像をPCの一時フォルダに書き込めませんでした "),
    std::string_view("次のファイルはフォルダに同じ内容の項目があるため転送しませんでした:"),
    std::string_view("%1%「%2%」と同じ内容です"),
    std::string_view("同時に転送する %1% と同じ内容です"),
};
// The array takes its size from the number of entries, so adding a SystemText without a text, or
// the reverse, stops the build here. The check compares counts alone: two entries swapped by
// mistake still compile, and each message then appears in the other's place.
static_assert(kUtf8Texts.size() == static_cast<std::size_t>(kSystemTextCount),
              "one UTF-8 text for every SystemText");

} // namespace

// Returns a reference into a static array, so callers may keep it while the program runs, and no
// text is copied per call. The id must be a real message: the index is not checked, and
// kSystemTextCount itself is already one past the last entry.
const std::string& Text(SystemText id)
{
    // Local to the function, so it is constructed on the first call, even when that call comes
    // from the initialisation of a static object in another source file. The UTF-8 table is
    // constexpr and thus ready by then.
    static std::array<std::string, kUtf8Texts.size()> cp932Texts;
    // Static like the array it guards, so that all calls share one flag; a flag made anew on each
    // call would run the conversion every time.
    static std::once_flag converted;
    // When several threads make the first call together, one converts and the others wait here
    // until it has finished, so no thread sees a half-filled array. If the conversion throws, for
    // instance for lack of memory, the flag stays unset and the next call starts again from the
    // first text, overwriting what was already stored.
    std::call_once(converted, [] {
        // The same index is used on both sides, which keeps the converted texts in SystemText
        // order. The byte lengths differ: the ten half-width katakana characters of "ﾕｰｻﾞｰﾌｫﾙﾀﾞ"
        // take 30 bytes in UTF-8 and 10 in CP932.
        for (std::size_t i = 0; i < kUtf8Texts.size(); ++i) {
            // Our own literals are all inside CP932; a failure here is a typo caught by the tests.
            cp932Texts[i] = Utf8ToCp932(kUtf8Texts[i]).value_or(std::string());
        }
    });
    // Must stay after call_once, which also makes the converting thread's writes visible to this
    // one.
    return cp932Texts[static_cast<std::size_t>(id)];
}
