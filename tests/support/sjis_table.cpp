// Shift_JIS (code page 932) for the characters the tests use, without the
// system's converter. A statically linked test program of a cross build has
// none: glibc loads its CP932 converter as a shared module of the target's
// own, which a static program cannot load and a cross toolchain does not
// ship. sjis_table_test.cpp checks every entry against the system's
// converter wherever there is one.
#include "support/sjis_table.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace formasse_test {

namespace {

struct Pair {
    char32_t code;
    unsigned short sjis;
};

// Ascending by code point.
constexpr Pair pairs[] = {
    {0x3000, 0x8140}, {0x3001, 0x8141}, {0x3002, 0x8142}, {0x300C, 0x8175},  // (U+3000) 、 。 「
    {0x300D, 0x8176}, {0x3042, 0x82A0}, {0x3044, 0x82A2}, {0x304B, 0x82A9},  // 」 あ い か
    {0x304C, 0x82AA}, {0x304D, 0x82AB}, {0x3057, 0x82B5}, {0x3059, 0x82B7},  // が き し す
    {0x305B, 0x82B9}, {0x305F, 0x82BD}, {0x3060, 0x82BE}, {0x3066, 0x82C4},  // せ た だ て
    {0x3067, 0x82C5}, {0x306A, 0x82C8}, {0x306B, 0x82C9}, {0x306E, 0x82CC},  // で な に の
    {0x306F, 0x82CD}, {0x307E, 0x82DC}, {0x307F, 0x82DD}, {0x3081, 0x82DF},  // は ま み め
    {0x3089, 0x82E7}, {0x308A, 0x82E8}, {0x308C, 0x82EA}, {0x3092, 0x82F0},  // ら り れ を
    {0x3093, 0x82F1}, {0x30A1, 0x8340}, {0x30A4, 0x8343}, {0x30BD, 0x835C},  // ん ァ イ ソ
    {0x30BF, 0x835E}, {0x30C7, 0x8366}, {0x30D1, 0x8370}, {0x30D5, 0x8374},  // タ デ パ フ
    {0x30E1, 0x8381}, {0x30E9, 0x8389}, {0x30EB, 0x838B}, {0x30FB, 0x8145},  // メ ラ ル ・
    {0x30FC, 0x815B}, {0x4E00, 0x88EA}, {0x4E0B, 0x89BA}, {0x4E0D, 0x9573},  // ー 一 下 不
    {0x4EE5, 0x88C8}, {0x4F4D, 0x88CA}, {0x4F53, 0x91CC}, {0x5143, 0x8CB3},  // 以 位 体 元
    {0x5165, 0x93FC}, {0x51FA, 0x8F6F}, {0x5206, 0x95AA}, {0x5207, 0x90D8},  // 入 出 分 切
    {0x529B, 0x97CD}, {0x5316, 0x89BB}, {0x533A, 0x8BE6}, {0x534A, 0x94BC},  // 力 化 区 半
    {0x539F, 0x8CB4}, {0x5408, 0x8D87}, {0x540C, 0x93AF}, {0x542B, 0x8ADC},  // 原 合 同 含
    {0x5834, 0x8FEA}, {0x5B50, 0x8E71}, {0x5B57, 0x8E9A}, {0x5B66, 0x8A77},  // 場 子 字 学
    {0x5B89, 0x88C0}, {0x5B9A, 0x92E8}, {0x5C0F, 0x8FAC}, {0x5EA6, 0x9378},  // 安 定 小 度
    {0x5F0F, 0x8EAE}, {0x6570, 0x9094}, {0x6676, 0x8FBB}, {0x66F8, 0x8F91},  // 式 数 晶 書
    {0x6841, 0x8C85}, {0x6A19, 0x9557}, {0x6B63, 0x90B3}, {0x6C34, 0x9085},  // 桁 標 正 水
    {0x6E96, 0x8F80}, {0x70B9, 0x935F}, {0x7565, 0x97AA}, {0x7701, 0x8FC8},  // 準 点 略 省
    {0x7B97, 0x8E5A}, {0x7CBE, 0x90B8}, {0x7D20, 0x9166}, {0x7D50, 0x8C8B},  // 算 精 素 結
    {0x82F1, 0x8970}, {0x8868, 0x955C}, {0x89D2, 0x8A70}, {0x8A08, 0x8C76},  // 英 表 角 計
    {0x8AAD, 0x93C7}, {0x8FBC, 0x8D9E}, {0x91CF, 0x97CA}, {0xFF08, 0x8169},  // 読 込 量 （
    {0xFF09, 0x816A}, {0xFF0F, 0x815E}, {0xFF10, 0x824F}, {0xFF16, 0x8255},  // ） ／ ０ ６
    {0xFF1A, 0x8146}, {0xFF1D, 0x8181}, {0xFF20, 0x8197},  // ： ＝ ＠
};

// The next character of a UTF-8 text; throws on a malformed one.
char32_t next_code(const std::string& utf8, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    if (lead < 0x80) return lead;
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || i + static_cast<std::size_t>(more) > utf8.size()) throw std::runtime_error("not UTF-8: " + utf8);
    char32_t code = lead & (0x3F >> more);
    for (; more > 0; --more) {
        const auto c = static_cast<unsigned char>(utf8[i++]);
        if ((c & 0xC0) != 0x80) throw std::runtime_error("not UTF-8: " + utf8);
        code = (code << 6) | (c & 0x3F);
    }
    return code;
}

}  // namespace

std::vector<char32_t> sjis_table_codes() {
    std::vector<char32_t> codes;
    for (const Pair& p : pairs) codes.push_back(p.code);
    return codes;
}

std::string sjis_by_table(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t code = next_code(utf8, i);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code >= 0xFF61 && code <= 0xFF9F) {
            // Half-width katakana: the single bytes A1 to DF.
            out += static_cast<char>(code - 0xFF61 + 0xA1);
        } else {
            const Pair* p = std::lower_bound(std::begin(pairs), std::end(pairs), code,
                                             [](const Pair& a, char32_t c) { return a.code < c; });
            if (p == std::end(pairs) || p->code != code) {
                throw std::runtime_error("not in the tests' Shift_JIS table: " + utf8);
            }
            out += static_cast<char>(p->sjis >> 8);
            out += static_cast<char>(p->sjis & 0xFF);
        }
    }
    return out;
}

}  // namespace formasse_test
