/*
 * Composes the Japanese sentences shown beside a run's output, as UTF-8 strings. Fixed sentences
 * are constants, the others are joined from their arguments. Words quoted from the command-line
 * tool pass through tool_text_utf8, so they follow cli/texts.h when it changes.
 */
#include "page_words.h"

#include <cstring>
#include <vector>

#include "cli/text_characters.h"
#include "cli/texts.h"
#include "elements/element_table.h"
#include "text/sjis_utf8.h"

namespace formasse {

std::string tool_text_utf8(const char* text) {
    const std::size_t n = std::strlen(text);
    // A one-byte half-width katakana takes three bytes in UTF-8, hence 3 * n; the extra byte keeps
    // the buffer from being empty when n is 0.
    std::vector<char> out(3 * n + 1);
    std::size_t written = 0;
    utf8_from_sjis(text_characters, text_character_count, text, n, out.data(), out.size(), written);
    return std::string(out.data(), written);
}

std::string notice_words(const std::string& typed, const std::string& formula) {
    return "「" + typed + "」を「" + formula + "」として計算しました。";
}

const char overflow_words[] = "数が大きすぎて計算できません（個数・係数か原子量が、単精度で表せる範囲を超えました）。";

const char shipped_data_words[] = "同梱の元素データに戻しました。";

std::string utf8_data_words(bool bom, std::size_t replaced) {
    return std::string("UTF-8 の CSV") + (bom ? "（BOM 付き）" : "") +
           "なので、コマンド版と同じ Shift_JIS の形に直して読み込みました" +
           (replaced > 0 ? "（Shift_JIS にない " + std::to_string(replaced) + " 文字は「?」にしました）" : "") + "。";
}

// Both strings are replaced. The encoding's warning comes first and the one for no readable weight
// is appended to it; when only some weights are read, the remark goes into text instead, and
// warning stays as the encoding left it.
void data_report_words(std::size_t elements, const char* encoding, std::string& text, std::string& warning) {
    const std::string invalid = "「" + tool_text_utf8(texts::invalid_formula) + "」";
    text = std::to_string(element_count) + " 元素の行のうち " + std::to_string(elements) + " 行の原子量を読み取りました。";
    warning.clear();
    if (std::strcmp(encoding, "utf-16") == 0) {
        warning = "このファイルは UTF-16 で保存されているようです。Shift_JIS の CSV で保存し直してください。";
    } else if (std::strcmp(encoding, "utf-8") == 0) {
        warning = "このファイルは UTF-8 で保存されているようです（表計算ソフトの「CSV UTF-8」など）。"
                  "元素データのファイルは Shift_JIS の CSV です。";
    } else if (std::strcmp(encoding, "binary") == 0) {
        warning = "このファイルは文字のファイル（CSV）ではないようです。";
    }
    if (elements == 0) {
        warning += "原子量の読める行がないので、どの化学式も" + invalid + "になります。";
    } else if (elements < static_cast<std::size_t>(element_count)) {
        text += "残りの元素を含む化学式は" + invalid + "になります。";
    }
}

}  // namespace formasse
