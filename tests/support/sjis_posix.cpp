#include <iconv.h>

#include <stdexcept>

#include "support/sjis_table.h"
#include "support/test_support.h"

namespace formasse_test {

// The system's converter where it has one; a statically linked test
// program of a cross build has none and takes the tests' own table.
std::string sjis(const std::string& utf8) {
    static const bool system_converter = [] {
        iconv_t cd = iconv_open("CP932", "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1)) return false;
        iconv_close(cd);
        return true;
    }();
    return system_converter ? from_utf8(utf8, "CP932") : sjis_by_table(utf8);
}

std::string from_utf8(const std::string& utf8, const char* charset) {
    iconv_t cd = iconv_open(charset, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no converter to ") + charset);
    std::string out(utf8.size() * 2 + 1, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t in_left = utf8.size();
    char* to = &out[0];
    size_t to_left = out.size();
    size_t r = iconv(cd, &in, &in_left, &to, &to_left);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) throw std::runtime_error("not convertible: " + utf8);
    out.resize(out.size() - to_left);
    return out;
}

}  // namespace formasse_test
