/*
 * Pins down which characters describe_character names and which it declines, in two tables of
 * literal rows with a checking loop under each. Rows of the first must come back with the given
 * kind and, where a row spells them out, the exact Japanese name and sentence. Rows of the second
 * must be declined with the output left as it was. A change of wording, or a character moved from
 * one group to the other, therefore needs a change to its row here.
 */
#include "text/character_names.h"

#include <gtest/gtest.h>

#include <string>

namespace formasse {
namespace {

using std::string_literals::operator""s;

// Several rows are two ends of a range that shares one wording, such as U+0300 and U+036F, where
// only the code point in the name differs.
TEST(CharacterNames, NamesWhatCannotBeSeenOrIsTakenForAnother) {
    const struct {
        // A std::string because the first row is a NUL: "\0"s has size 1, while the same literal
        // held as a const char* would reach describe_character as an empty view.
        std::string character;
        CharacterKind kind;
        // Null in name or sentence leaves that wording uncompared; the checks at the end of the
        // loop still apply to the row.
        const char* name;
        const char* sentence;
    } cases[] = {
        {"\0"s, CharacterKind::control, "NUL 文字（U+0000）", "見えませんが、ここにNUL 文字（U+0000）があります。"},
        {"\t", CharacterKind::control, "タブ（U+0009）", "見えませんが、ここにタブ（U+0009）があります。"},
        {"\n", CharacterKind::control, "改行（LF、U+000A）", nullptr},
        {"\r", CharacterKind::control, "改行（CR、U+000D）", nullptr},
        {"\x01", CharacterKind::control, "制御文字（U+0001）", nullptr},
        {"\x1F", CharacterKind::control, "制御文字（U+001F）", nullptr},
        {"\x7F", CharacterKind::control, "DEL 文字（U+007F）", nullptr},
        {"\u0085", CharacterKind::control, "制御文字（U+0085）", nullptr},
        {" ", CharacterKind::blank, "半角スペース（U+0020）", "ここに半角スペース（U+0020）という空白があります。"},
        {"\u00A0", CharacterKind::blank, "ノーブレークスペース（U+00A0）", nullptr},
        {"\u3000", CharacterKind::blank, "全角スペース（U+3000）", nullptr},
        {"\u2003", CharacterKind::blank, "幅のある空白（U+2003）", nullptr},
        {"\u202F", CharacterKind::blank, "幅の狭いノーブレークスペース（U+202F）", nullptr},
        {"\u200B", CharacterKind::invisible, "ゼロ幅スペース（U+200B）",
         "見えませんが、ここにゼロ幅スペース（U+200B）があります。"},
        {"\u200D", CharacterKind::invisible, "ゼロ幅接合子（U+200D）", nullptr},
        {"\u2060", CharacterKind::invisible, "ワードジョイナー（U+2060）", nullptr},
        {"\uFEFF", CharacterKind::invisible, "BOM（バイト順マーク、U+FEFF）", nullptr},
        {"\u00AD", CharacterKind::invisible, "ソフトハイフン（U+00AD）", nullptr},
        {"\u200E", CharacterKind::invisible, "文字の向きを決める見えない文字（U+200E）", nullptr},
        {"\u202E", CharacterKind::invisible, "文字の向きを決める見えない文字（U+202E）", nullptr},
        {"\u202A", CharacterKind::invisible, "文字の向きを決める見えない文字（U+202A）", nullptr},
        {"\u2066", CharacterKind::invisible, "文字の向きを決める見えない文字（U+2066）", nullptr},
        {"\u2069", CharacterKind::invisible, "文字の向きを決める見えない文字（U+2069）", nullptr},
        {"\u2061", CharacterKind::invisible, "見えない演算記号（U+2061）", nullptr},
        {"\u2062", CharacterKind::invisible, "見えない演算記号（U+2062）", nullptr},
        {"\u2064", CharacterKind::invisible, "見えない演算記号（U+2064）", nullptr},
        {"\uFE00", CharacterKind::invisible, "異体字セレクタ（U+FE00）", nullptr},
        {"\uFE0F", CharacterKind::invisible, "異体字セレクタ（U+FE0F）", nullptr},
        {"\u0300", CharacterKind::invisible, "前の文字に付く記号（U+0300）", nullptr},
        {"\u0301", CharacterKind::invisible, "前の文字に付く記号（U+0301）", nullptr},
        {"\u036F", CharacterKind::invisible, "前の文字に付く記号（U+036F）", nullptr},
        {"Н", CharacterKind::look_alike, "「Н」（キリル文字）", "「Н」はキリル文字です（ラテン文字の H ではありません）。"},
        {"О", CharacterKind::look_alike, "「О」（キリル文字）", "「О」はキリル文字です（ラテン文字の O ではありません）。"},
        {"с", CharacterKind::look_alike, "「с」（キリル文字）", "「с」はキリル文字です（ラテン文字の c ではありません）。"},
        {"ӏ", CharacterKind::look_alike, "「ӏ」（キリル文字）", "「ӏ」はキリル文字です（ラテン文字の l ではありません）。"},
        {"Ο", CharacterKind::look_alike, "「Ο」（ギリシャ文字）", "「Ο」はギリシャ文字です（ラテン文字の O ではありません）。"},
        {"Η", CharacterKind::look_alike, "「Η」（ギリシャ文字）", nullptr},
        {"ν", CharacterKind::look_alike, nullptr, "「ν」はギリシャ文字です（ラテン文字の v ではありません）。"},
        {"\u212A", CharacterKind::look_alike, nullptr, "「\u212A」はケルビンの記号です（ラテン文字の K ではありません）。"},
        {"Ⅰ", CharacterKind::look_alike, nullptr, "「Ⅰ」はローマ数字です（ラテン文字の I ではありません）。"},
        {"＋", CharacterKind::full_width, "全角の「＋」", "「＋」は全角の文字です。化学式は半角で書きます。"},
        {"｛", CharacterKind::full_width, "全角の「｛」", nullptr},
        {"！", CharacterKind::full_width, "全角の「！」", nullptr},
        {"～", CharacterKind::full_width, "全角の「～」", nullptr},
        {"￥", CharacterKind::full_width, "全角の「￥」", nullptr},
        {"\xE3", CharacterKind::invalid_byte, "UTF-8 として読めないバイト（0xE3）",
         "ここにUTF-8 として読めないバイト（0xE3）があります。"},
        {"\x80", CharacterKind::invalid_byte, "UTF-8 として読めないバイト（0x80）", nullptr},
        {"\xFF", CharacterKind::invalid_byte, "UTF-8 として読めないバイト（0xFF）", nullptr},
    };
    for (const auto& c : cases) {
        CharacterName n;
        // Fatal, unlike the checks below: n starts with no kind set, so after a false return there
        // would be nothing meaningful to compare. The first character declined ends the test, and
        // later rows are not run.
        ASSERT_TRUE(describe_character(c.character, n)) << c.character;
        EXPECT_EQ(n.kind, c.kind) << c.character;
        // Comparing a std::string with a null pointer is undefined, so the test for null has to
        // come first.
        if (c.name != nullptr) {
            EXPECT_EQ(n.name, c.name) << c.character;
        }
        if (c.sentence != nullptr) {
            EXPECT_EQ(n.sentence, c.sentence) << c.character;
        }
        EXPECT_FALSE(n.name.empty()) << c.character;
        // "。" is three bytes in UTF-8, hence the last 3 bytes. A sentence shorter than that would
        // wrap the offset round and make substr throw, which also fails the test.
        EXPECT_EQ(n.sentence.substr(n.sentence.size() - 3), "。") << c.character;
    }
}

// What a person sees as it is has no name, and nor have the full-width
// forms the notation reads as ASCII: a reason about them is about the
// formula, not about how they were typed.
TEST(CharacterNames, LeavesWhatIsSeenAsItIs) {
    // The full-width rows are ones notation_byte converts: "Ｈ" is U+FF28, and less 0xFEE0 that is
    // 0x48, "H". "＋" converts to 0 and so sits in the table above. U+FFFD is a well-formed
    // character here, not an invalid byte.
    const char* const cases[] = {
        "H", "a", "0", "(", "]", ".", "*", "/", "-", "~", "あ", "ア", "ｱ", "漢", "。", "、", "²", "₂", "é",
        "Ж", "Ω", "ω", "・", "Ｈ", "ｈ", "０", "（", "］", "．", "＊", "\uFFFD", "\xF0\x9F\x98\x80",
    };
    for (const char* c : cases) {
        // Filled beforehand so that a write to the name on the false path shows up.
        CharacterName n{CharacterKind::blank, "untouched", "untouched"};
        EXPECT_FALSE(describe_character(c, n)) << c;
        EXPECT_EQ(n.name, "untouched") << c;
    }
    CharacterName n;
    // An empty view holds no character, so the answer is false as well.
    EXPECT_FALSE(describe_character("", n));
}

}  // namespace
}  // namespace formasse
