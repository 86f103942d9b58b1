/*
 * Holds the faces' own wording in UTF-8, which say_utf8 passes on without the conversion that the
 * Shift_JIS texts need. The two usages are whole blocks ending in a line feed. The messages have
 * no line end: say_error puts a name between two of them and adds it, and report_option_fault adds
 * it after the usage hint.
 */
#include "cli/face_texts.h"

namespace formasse {
namespace face_texts {

// Each line fits an 80-column terminal (a Japanese character takes two).
const char list_usage[] =
    "使い方: formasse --list [-d 桁数 | --decimals=桁数] [--json] [ファイル...]\n"
    "\n"
    "化学式を1行に1つずつ、ファイル（「-」は標準入力）から、ファイルがなければ\n"
    "標準入力から読み、1つごとに1行、「化学式<TAB>分子量<TAB>注記」を書きます。\n"
    "入力は UTF-8（BOM 付きも可）、行末は LF か CR LF、空行は読み飛ばします。\n"
    "全角の英数字・括弧、「・」、下付き数字、空白も使えます。出力は UTF-8 と LF。\n"
    "不正な化学式の行は分子量が空で、注記がその理由です。\n"
    "\n"
    "  -d, --decimals 桁数  小数点以下の桁数（0から6まで、省略すると1）\n"
    "  --json               1行に1つの JSON（JSON Lines）で、計算の過程も書きます\n"
    "\n"
    "終了ステータス: 0 すべての行を計算できた、3 桁数が不正（オーバーフローした\n"
    "行）、4 データ・ファイルがない、5 不正な化学式の行がある、6 出力に書けない、\n"
    "7 使い方の誤り、8 読めないファイルがある。行の誤りは最初のものを返します。\n";

// No status 8 here, unlike the list's usage: the formula is an argument, so there is no list file
// to fail.
const char working_usage[] =
    "使い方: formasse --working [-d 桁数 | --decimals=桁数] 化学式\n"
    "\n"
    "化学式の計算の過程を書きます: 元素ごとに丸めた原子量、個数、積と和、\n"
    "括弧と結晶水ごとに丸め直した値、最後に結果の行と同じ分子量。\n"
    "全角の英数字・括弧、「・」、下付き数字、空白も使えます。出力は UTF-8 と LF。\n"
    "\n"
    "  -d, --decimals 桁数  小数点以下の桁数（0から6まで、省略すると1）\n"
    "\n"
    "終了ステータス: 0 計算できた、3 桁数が不正・オーバーフロー、4 データ・\n"
    "ファイルがない、5 化学式が不正、6 出力に書けない、7 使い方の誤り。\n";

const char unknown_option[] = "formasse: 知らないオプションです: ";
const char see_list_usage[] = "使い方は formasse --list --help で表示します。";
const char see_working_usage[] = "使い方は formasse --working --help で表示します。";
const char working_operand_count[] = "formasse: --working には化学式を1つ与えます。";
// Serves both file messages: with unreadable_after, a file x gives "formasse: x: 開けません。".
const char unreadable_before[] = "formasse: ";
const char unreadable_after[] = ": 開けません。";
const char read_failed_after[] = ": 読み込みに失敗しました。";

}  // namespace face_texts
}  // namespace formasse
