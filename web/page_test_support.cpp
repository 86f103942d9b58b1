/*
 * Runs the page's entry points for the native tests and parses the JSON they give into a tree the
 * tests can index. run and use_data wrap the extern "C" calls and copy bytes by size. parse sets
 * one JsonReader on the text; its value calls itself for nested arrays and objects, every step
 * advancing the same index i.
 */
#include "page_test_support.h"

#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "entry.h"

namespace formasse_page_test {

// A missing key gives one shared null value, so lookups can be chained without a check between
// them. has tells a missing key from one that holds null.
const Json& Json::operator[](const std::string& key) const {
    static const Json none;
    auto it = fields.find(key);
    return it != fields.end() ? it->second : none;
}

namespace {

struct JsonReader {
    const std::string& t;
    std::size_t i = 0;
    void blanks() {
        while (i < t.size() && std::strchr(" \t\r\n", t[i]) != nullptr) ++i;
    }
    void expect(char c) {
        blanks();
        if (i >= t.size() || t[i] != c) throw std::runtime_error("JSON: expected " + std::string(1, c) + " at " + std::to_string(i));
        ++i;
    }
    // Blanks may precede the opening quote; afterwards i stands just past the closing one.
    std::string text() {
        expect('"');
        std::string s;
        while (t.at(i) != '"') {
            char c = t[i++];
            if (static_cast<unsigned char>(c) < 0x20) throw std::runtime_error("JSON: raw control character");
            if (c != '\\') {
                s += c;
                continue;
            }
            c = t.at(i++);
            if (c == 'u') {
                // The hex number becomes a UTF-8 character of one to three bytes: 30fb takes the
                // last branch and gives E3 83 BB.
                const unsigned v = static_cast<unsigned>(std::stoul(t.substr(i, 4), nullptr, 16));
                i += 4;
                if (v < 0x80) {
                    s += static_cast<char>(v);
                } else if (v < 0x800) {
                    s += static_cast<char>(0xC0 | (v >> 6));
                    s += static_cast<char>(0x80 | (v & 0x3F));
                } else {
                    s += static_cast<char>(0xE0 | (v >> 12));
                    s += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
                    s += static_cast<char>(0x80 | (v & 0x3F));
                }
            } else {
                // Parallel lists: the place of c in from picks the byte in to, so n, at 5, gives a
                // line feed.
                const char* from = "\"\\/bfnrt";
                const char* to = "\"\\/\b\f\n\r\t";
                const char* p = std::strchr(from, c);
                if (p == nullptr) throw std::runtime_error("JSON: bad escape");
                s += to[p - from];
            }
        }
        ++i;
        return s;
    }
    Json value() {
        blanks();
        Json v;
        const char c = t.at(i);
        if (c == '"') {
            v.kind = Json::string;
            v.s = text();
        } else if (c == '[') {
            v.kind = Json::array;
            ++i;
            blanks();
            if (t.at(i) == ']') {
                ++i;
                return v;
            }
            for (;;) {
                v.items.push_back(value());
                blanks();
                // i has already moved past the separator here, so the next line looks at the same
                // character through i - 1.
                if (t.at(i++) == ']') break;
                if (t[i - 1] != ',') throw std::runtime_error("JSON: expected , in array");
            }
        } else if (c == '{') {
            v.kind = Json::object;
            ++i;
            blanks();
            if (t.at(i) == '}') {
                ++i;
                return v;
            }
            for (;;) {
                const std::string key = text();
                expect(':');
                // Checked before storing, as the assignment would silently replace the first
                // value.
                if (v.fields.count(key) != 0) throw std::runtime_error("JSON: key twice: " + key);
                v.fields[key] = value();
                blanks();
                if (t.at(i++) == '}') break;
                if (t[i - 1] != ',') throw std::runtime_error("JSON: expected , in object");
            }
        } else if (t.compare(i, 4, "null") == 0) {
            // No kind is set, as a new Json is already null.
            i += 4;
        } else if (t.compare(i, 4, "true") == 0 || t.compare(i, 5, "false") == 0) {
            v.kind = Json::boolean;
            v.b = t[i] == 't';
            i += v.b ? 4 : 5;
        } else {
            v.kind = Json::number;
            std::size_t used = 0;
            // Only 32 characters are copied per number, not the rest of the text; used is how many
            // of them stod took, and i moves by that.
            v.n = std::stod(t.substr(i, 32), &used);
            i += used;
        }
        return v;
    }
};

}  // namespace

Json parse(const std::string& text) {
    JsonReader r{text};
    Json v = r.value();
    // Blanks may follow the value, but a second value may not.
    r.blanks();
    if (r.i != text.size()) throw std::runtime_error("JSON: text after the value");
    return v;
}

PageRun run(const std::string& formula, const char* decimals) {
    PageRun r;
    r.formula = formula;
    r.status = formasse_run(formula.data(), formula.size(), decimals);
    // Copied with their sizes, so that a PageRun keeps its texts when another run follows and zero
    // bytes do not cut them.
    r.out.assign(formasse_output(1), formasse_output_size(1));
    r.err.assign(formasse_output(2), formasse_output_size(2));
    r.working.assign(formasse_working(), formasse_working_size());
    return r;
}

void use_data(const std::string& bytes) {
    char* room = formasse_data_room(bytes.size());
    // A failed ASSERT ends this function only; the calling test goes on.
    ASSERT_NE(room, nullptr);
    std::memcpy(room, bytes.data(), bytes.size());
    formasse_use_data(1);
}

}  // namespace formasse_page_test
