/*
 * Puts into Japanese words what is unusual about one UTF-8 character: its kind, a short name and a
 * full sentence. describe_character decodes the character and tries its tests in a fixed order:
 * unreadable byte, table of names, ranges of control, blank and unseen characters, look-alike
 * letters, full-width forms. The first match fills the result and returns true, so an exact name
 * wins over the range it lies in. When nothing matches it returns false and leaves the result as
 * it was.
 */
#include "text/character_names.h"

#include <cstdio>

#include "text/notation.h"
#include "text/utf8_char.h"

namespace formasse {

namespace {

// The characters with a name of their own, their code beside it; the
// others of their kinds are named by their kind and code.
struct Named {
    char32_t code;
    CharacterKind kind;
    // Already contains the code, so code_text is not added to it.
    const char* name;
};

// Searched before the ranges, so U+0009 is called a tab and not just a control character, and
// U+034F gets its own name although it lies among the combining marks. U+007F is in none of the
// ranges and is recognised only through its entry here.
const Named named[] = {
    {0x0000, CharacterKind::control, "NUL 文字（U+0000）"},
    {0x0009, CharacterKind::control, "タブ（U+0009）"},
    {0x000A, CharacterKind::control, "改行（LF、U+000A）"},
    {0x000D, CharacterKind::control, "改行（CR、U+000D）"},
    {0x007F, CharacterKind::control, "DEL 文字（U+007F）"},
    {0x0020, CharacterKind::blank, "半角スペース（U+0020）"},
    {0x00A0, CharacterKind::blank, "ノーブレークスペース（U+00A0）"},
    {0x202F, CharacterKind::blank, "幅の狭いノーブレークスペース（U+202F）"},
    {0x3000, CharacterKind::blank, "全角スペース（U+3000）"},
    {0x00AD, CharacterKind::invisible, "ソフトハイフン（U+00AD）"},
    {0x034F, CharacterKind::invisible, "見えない結合文字（U+034F）"},
    {0x180E, CharacterKind::invisible, "モンゴル語の母音区切り（U+180E）"},
    {0x200B, CharacterKind::invisible, "ゼロ幅スペース（U+200B）"},
    {0x200C, CharacterKind::invisible, "ゼロ幅非接合子（U+200C）"},
    {0x200D, CharacterKind::invisible, "ゼロ幅接合子（U+200D）"},
    {0x2060, CharacterKind::invisible, "ワードジョイナー（U+2060）"},
    {0xFEFF, CharacterKind::invisible, "BOM（バイト順マーク、U+FEFF）"},
};

// A letter of another script that a reader takes for a Latin one.
struct LookAlike {
    char32_t code;
    // The letter the sentence says this is not.
    char latin;
    const char* script;
};

const char cyrillic[] = "キリル文字";
const char greek[] = "ギリシャ文字";

// Searched from the start by code, so the order is free, but a code listed twice would only use
// its first entry. A Latin letter may recur: both U+0397 and U+041D stand for H. A code that an
// earlier test in describe_character catches would never be reached here.
const LookAlike look_alikes[] = {
    {0x0391, 'A', greek},    {0x0392, 'B', greek},    {0x0395, 'E', greek},    {0x0396, 'Z', greek},
    {0x0397, 'H', greek},    {0x0399, 'I', greek},    {0x039A, 'K', greek},    {0x039C, 'M', greek},
    {0x039D, 'N', greek},    {0x039F, 'O', greek},    {0x03A1, 'P', greek},    {0x03A4, 'T', greek},
    {0x03A5, 'Y', greek},    {0x03A7, 'X', greek},    {0x03BA, 'k', greek},    {0x03BD, 'v', greek},
    {0x03BF, 'o', greek},    {0x03F2, 'c', greek},    {0x03F3, 'j', greek},    {0x03F9, 'C', greek},
    {0x0405, 'S', cyrillic}, {0x0406, 'I', cyrillic}, {0x0408, 'J', cyrillic}, {0x0410, 'A', cyrillic},
    {0x0412, 'B', cyrillic}, {0x0415, 'E', cyrillic}, {0x041A, 'K', cyrillic}, {0x041C, 'M', cyrillic},
    {0x041D, 'H', cyrillic}, {0x041E, 'O', cyrillic}, {0x0420, 'P', cyrillic}, {0x0421, 'C', cyrillic},
    {0x0422, 'T', cyrillic}, {0x0423, 'Y', cyrillic}, {0x0425, 'X', cyrillic}, {0x0430, 'a', cyrillic},
    {0x0435, 'e', cyrillic}, {0x043E, 'o', cyrillic}, {0x0440, 'p', cyrillic}, {0x0441, 'c', cyrillic},
    {0x0443, 'y', cyrillic}, {0x0445, 'x', cyrillic}, {0x0455, 's', cyrillic}, {0x0456, 'i', cyrillic},
    {0x0458, 'j', cyrillic}, {0x04AE, 'Y', cyrillic}, {0x04BB, 'h', cyrillic}, {0x04C0, 'I', cyrillic},
    {0x04CF, 'l', cyrillic}, {0x0501, 'd', cyrillic}, {0x051A, 'Q', cyrillic}, {0x051B, 'q', cyrillic},
    {0x051C, 'W', cyrillic}, {0x051D, 'w', cyrillic},
    {0x212A, 'K', "ケルビンの記号"},
    {0x2160, 'I', "ローマ数字"},      {0x2164, 'V', "ローマ数字"}, {0x2169, 'X', "ローマ数字"},
    {0x216C, 'L', "ローマ数字"},      {0x216D, 'C', "ローマ数字"}, {0x216E, 'D', "ローマ数字"},
    {0x216F, 'M', "ローマ数字"},      {0x2170, 'i', "ローマ数字"}, {0x2174, 'v', "ローマ数字"},
    {0x2179, 'x', "ローマ数字"},      {0x217C, 'l', "ローマ数字"}, {0x217D, 'c', "ローマ数字"},
    {0x217E, 'd', "ローマ数字"},      {0x217F, 'm', "ローマ数字"},
};

// "（U+00A0）", the code as Unicode writes it.
std::string code_text(char32_t code) {
    // At least four hex digits, so 0x9F becomes U+009F. The full-width brackets take three bytes
    // each in UTF-8; even with eight digits the text needs 17 bytes with its zero.
    char text[32];
    std::snprintf(text, sizeof text, "（U+%04X）", static_cast<unsigned>(code));
    return text;
}

std::string quoted(std::string_view character) { return "「" + std::string(character) + "」"; }

// The gap between the two ranges holds the half-width katakana and hangul forms, which are not
// full-width.
bool is_full_width_form(char32_t c) { return (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6); }

// Characters with no width of their own that only steer others: the
// marks of direction, the invisible operators, the variation selectors
// and the marks that sit on the character before.
bool is_unseen(char32_t c) {
    // A range added here needs its own line in unseen_name too, unless it is a mark of direction.
    return c == 0x061C || (c >= 0x200E && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2061 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0x0300 && c <= 0x036F);
}

const char* unseen_name(char32_t c) {
    // Expects a character that is_unseen accepted. What is left after these three ranges, such as
    // U+200E or U+202A, is taken for a mark of direction without a further check.
    if (c >= 0x0300 && c <= 0x036F) return "前の文字に付く記号";
    if (c >= 0x2061 && c <= 0x2064) return "見えない演算記号";
    if (c >= 0xFE00 && c <= 0xFE0F) return "異体字セレクタ";
    return "文字の向きを決める見えない文字";
}

void unseen(CharacterName& out, CharacterKind kind, const std::string& name) {
    out.kind = kind;
    out.name = name;
    // A blank is described as a space that is there; the other kinds, control characters included,
    // get a sentence that first says they cannot be seen.
    out.sentence = kind == CharacterKind::blank ? "ここに" + name + "という空白があります。"
                                                : "見えませんが、ここに" + name + "があります。";
}

}  // namespace

bool describe_character(std::string_view character, CharacterName& out) {
    if (character.empty()) return false;
    // Only the character at the start is decoded, while the messages below quote the whole view,
    // so the caller should pass exactly one character.
    const Utf8Char u = read_utf8_char(character, 0);
    if (!u.valid) {
        char text[64];
        // For an invalid read the code is shown as a byte value. With two digits the text takes 46
        // bytes and a zero; snprintf would cut a longer wording at the buffer's end, perhaps
        // inside a character.
        std::snprintf(text, sizeof text, "UTF-8 として読めないバイト（0x%02X）", static_cast<unsigned>(u.code));
        out.kind = CharacterKind::invalid_byte;
        out.name = text;
        out.sentence = "ここに" + out.name + "があります。";
        return true;
    }
    const char32_t c = u.code;
    for (const Named& n : named) {
        if (n.code == c) {
            unseen(out, n.kind, n.name);
            return true;
        }
    }
    // Tab, LF, CR and NUL have been answered by the table; U+0001, for example, arrives here and
    // becomes 制御文字（U+0001）.
    if (c < 0x20 || (c >= 0x80 && c < 0xA0)) {
        unseen(out, CharacterKind::control, "制御文字" + code_text(c));
        return true;
    }
    // The first range stops at U+200A because U+200B to U+200D have no width and are named in the
    // table.
    if ((c >= 0x2000 && c <= 0x200A) || c == 0x205F || c == 0x1680) {
        unseen(out, CharacterKind::blank, "幅のある空白" + code_text(c));
        return true;
    }
    if (is_unseen(c)) {
        unseen(out, CharacterKind::invisible, unseen_name(c) + code_text(c));
        return true;
    }
    for (const LookAlike& l : look_alikes) {
        if (l.code == c) {
            out.kind = CharacterKind::look_alike;
            // For U+0410 the name is the quoted letter followed by （キリル文字）, and the sentence adds
            // that it is not the Latin A.
            out.name = quoted(character) + "（" + l.script + "）";
            out.sentence = quoted(character) + "は" + l.script + "です（ラテン文字の " + std::string(1, l.latin) +
                           " ではありません）。";
            return true;
        }
    }
    // A full-width form the notation reads as ASCII is never blamed on
    // being full-width.
    if (is_full_width_form(c) && notation_byte(c) == 0) {
        out.kind = CharacterKind::full_width;
        out.name = "全角の" + quoted(character);
        out.sentence = quoted(character) + "は全角の文字です。化学式は半角で書きます。";
        return true;
    }
    // Nothing to remark on, such as a plain ASCII letter or a full-width form that notation_byte
    // maps to a byte.
    return false;
}

}  // namespace formasse
