// Visible names for the typed characters that a person cannot see, or
// may take for another: what a reason shows in place of the character
// itself, which would be empty quotes or a letter that looks right.
#pragma once

#include <string>
#include <string_view>

namespace formasse {

enum class CharacterKind {
    blank,         // a space of some width: " ", no-break, ideographic...
    invisible,     // no width at all: zero-width space, BOM, soft hyphen...
    control,       // a control character: tab, line end, NUL, U+0001...
    look_alike,    // a letter of another script that looks like a Latin one
    full_width,    // a full-width form that the notation does not convert
    invalid_byte,  // a byte that begins no UTF-8 character
};

struct CharacterName {
    CharacterKind kind;
    // Stands where 「c」 would in a sentence: "ノーブレークスペース（U+00A0）",
    // "「Н」（キリル文字）", "全角の「＋」". UTF-8.
    std::string name;
    // A whole sentence that says what the character is, ending in "。":
    // "「Н」はキリル文字です（ラテン文字の H ではありません）。". UTF-8.
    std::string sentence;
};

// character is the bytes of one typed character, as read_utf8_char
// (utf8_char.h) cuts it: a code point's bytes or one invalid byte. True
// and out filled for a character that needs a name; false for the
// characters a person sees as they are (letters, digits, kana, kanji,
// ordinary punctuation), out untouched.
bool describe_character(std::string_view character, CharacterName& out);

}  // namespace formasse
