// Writes one of the tests' files to standard output, for the fuzz seeds of
// fuzz/make_corpus.sh:
//   data [n]               the classic element data, the header and the
//                          first n elements (all 109 when not given)
//   settings line11 [more] a settings file (settings_file)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/test_support.h"

int main(int argc, char** argv) {
    std::string file;
    if (argc >= 2 && std::strcmp(argv[1], "data") == 0) {
        const int lines = argc > 2 ? std::atoi(argv[2]) : 109;
        file = formasse_test::element_data(formasse_test::classic_weights, lines);
    } else if (argc >= 3 && std::strcmp(argv[1], "settings") == 0) {
        file = formasse_test::settings_file(argv[2], argc > 3 ? argv[3] : "");
    } else {
        std::fputs("usage: formasse_test_files data [n] | settings line11 [more]\n", stderr);
        return 2;
    }
    return std::fwrite(file.data(), 1, file.size(), stdout) == file.size() ? 0 : 1;
}
