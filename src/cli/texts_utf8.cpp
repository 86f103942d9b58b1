#include "cli/texts_utf8.h"

#include <algorithm>
#include <cstring>

#include "runtime/streams.h"
#include "text/lead_bytes.h"

namespace formasse {

// Each entry shows its character; texts_utf8_test checks every entry
// against the system's CP932 converter, and texts_test checks that the
// table holds exactly the characters of the texts.
const SjisCharacter text_characters[] = {
    {0x8140, 0x3000},  // 　
    {0x8141, 0x3001},  // 、
    {0x8142, 0x3002},  // 。
    {0x8145, 0x30FB},  // ・
    {0x8146, 0xFF1A},  // ：
    {0x815B, 0x30FC},  // ー
    {0x815E, 0xFF0F},  // ／
    {0x8169, 0xFF08},  // （
    {0x816A, 0xFF09},  // ）
    {0x8175, 0x300C},  // 「
    {0x8176, 0x300D},  // 」
    {0x8181, 0xFF1D},  // ＝
    {0x824F, 0xFF10},  // ０
    {0x8255, 0xFF16},  // ６
    {0x82A0, 0x3042},  // あ
    {0x82A2, 0x3044},  // い
    {0x82A9, 0x304B},  // か
    {0x82AA, 0x304C},  // が
    {0x82AB, 0x304D},  // き
    {0x82B5, 0x3057},  // し
    {0x82B7, 0x3059},  // す
    {0x82B9, 0x305B},  // せ
    {0x82BD, 0x305F},  // た
    {0x82BE, 0x3060},  // だ
    {0x82C4, 0x3066},  // て
    {0x82C5, 0x3067},  // で
    {0x82C8, 0x306A},  // な
    {0x82C9, 0x306B},  // に
    {0x82CC, 0x306E},  // の
    {0x82CD, 0x306F},  // は
    {0x82DC, 0x307E},  // ま
    {0x82DD, 0x307F},  // み
    {0x82DF, 0x3081},  // め
    {0x82E7, 0x3089},  // ら
    {0x82E8, 0x308A},  // り
    {0x82EA, 0x308C},  // れ
    {0x82F0, 0x3092},  // を
    {0x82F1, 0x3093},  // ん
    {0x8340, 0x30A1},  // ァ
    {0x8343, 0x30A4},  // イ
    {0x835E, 0x30BF},  // タ
    {0x8366, 0x30C7},  // デ
    {0x8370, 0x30D1},  // パ
    {0x8374, 0x30D5},  // フ
    {0x8381, 0x30E1},  // メ
    {0x8389, 0x30E9},  // ラ
    {0x838B, 0x30EB},  // ル
    {0x88C0, 0x5B89},  // 安
    {0x88C8, 0x4EE5},  // 以
    {0x88CA, 0x4F4D},  // 位
    {0x88EA, 0x4E00},  // 一
    {0x8970, 0x82F1},  // 英
    {0x89BA, 0x4E0B},  // 下
    {0x89BB, 0x5316},  // 化
    {0x8A70, 0x89D2},  // 角
    {0x8A77, 0x5B66},  // 学
    {0x8ADC, 0x542B},  // 含
    {0x8BE6, 0x533A},  // 区
    {0x8C76, 0x8A08},  // 計
    {0x8C85, 0x6841},  // 桁
    {0x8C8B, 0x7D50},  // 結
    {0x8CB3, 0x5143},  // 元
    {0x8CB4, 0x539F},  // 原
    {0x8D87, 0x5408},  // 合
    {0x8D9E, 0x8FBC},  // 込
    {0x8E5A, 0x7B97},  // 算
    {0x8E71, 0x5B50},  // 子
    {0x8E9A, 0x5B57},  // 字
    {0x8EAE, 0x5F0F},  // 式
    {0x8F6F, 0x51FA},  // 出
    {0x8F80, 0x6E96},  // 準
    {0x8F91, 0x66F8},  // 書
    {0x8FAC, 0x5C0F},  // 小
    {0x8FBB, 0x6676},  // 晶
    {0x8FC8, 0x7701},  // 省
    {0x8FEA, 0x5834},  // 場
    {0x9085, 0x6C34},  // 水
    {0x9094, 0x6570},  // 数
    {0x90B3, 0x6B63},  // 正
    {0x90B8, 0x7CBE},  // 精
    {0x90D8, 0x5207},  // 切
    {0x9166, 0x7D20},  // 素
    {0x91CC, 0x4F53},  // 体
    {0x92E8, 0x5B9A},  // 定
    {0x935F, 0x70B9},  // 点
    {0x9378, 0x5EA6},  // 度
    {0x93AF, 0x540C},  // 同
    {0x93C7, 0x8AAD},  // 読
    {0x93FC, 0x5165},  // 入
    {0x94BC, 0x534A},  // 半
    {0x9557, 0x6A19},  // 標
    {0x9573, 0x4E0D},  // 不
    {0x95AA, 0x5206},  // 分
    {0x97AA, 0x7565},  // 略
    {0x97CA, 0x91CF},  // 量
    {0x97CD, 0x529B},  // 力
};
const std::size_t text_character_count = sizeof text_characters / sizeof text_characters[0];

namespace {

constexpr unsigned short replacement = 0xFFFD;

// Every character of the table lies between U+0800 and U+FFFF, where
// UTF-8 takes three bytes.
void put_utf8(char* out, unsigned short cp) {
    out[0] = static_cast<char>(0xE0 | cp >> 12);
    out[1] = static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
}

unsigned short code_point_of(unsigned short sjis) {
    const SjisCharacter* end = text_characters + text_character_count;
    const SjisCharacter* found = std::lower_bound(
        text_characters, end, sjis,
        [](const SjisCharacter& c, unsigned short code) { return c.sjis < code; });
    return found != end && found->sjis == sjis ? found->code_point : replacement;
}

}  // namespace

std::size_t utf8_from_sjis(const char* text, std::size_t n, char* out, std::size_t room,
                           std::size_t& written) {
    std::size_t i = 0;
    written = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (written + 1 > room) break;
            out[written++] = static_cast<char>(b);
            ++i;
            continue;
        }
        if (written + 3 > room) break;
        if (is_shift_jis_lead(b) && i + 1 < n) {
            const unsigned char trail = static_cast<unsigned char>(text[i + 1]);
            put_utf8(out + written, code_point_of(static_cast<unsigned short>(b << 8 | trail)));
            i += 2;
        } else {
            put_utf8(out + written, replacement);
            ++i;
        }
        written += 3;
    }
    return i;
}

namespace {

// n bytes of text in the form of a stream: as they are, or converted a
// piece at a time, whole characters each, so that no text is too long.
void emit_text(const char* text, std::size_t n, OutputForm form,
               void (*emit)(const char* bytes, std::size_t n)) {
    if (form != OutputForm::utf8) {
        emit(text, n);
        return;
    }
    char shown[240];
    while (n > 0) {
        std::size_t written = 0;
        const std::size_t taken = utf8_from_sjis(text, n, shown, sizeof shown, written);
        emit(shown, written);
        text += taken;
        n -= taken;
    }
}

}  // namespace

void out_text(const char* text) { out_text(text, std::strlen(text)); }

void out_text(const char* text, std::size_t n) { emit_text(text, n, out_form(), out_shown); }

void err_text(const char* text) {
    const std::size_t n = std::strlen(text);
    emit_text(text, n, err_form(), err_collect);
    err_end();
}

}  // namespace formasse
