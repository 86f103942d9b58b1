// Writes one of the tests' files to standard output, for the fuzz seeds of
// fuzz/make_corpus.sh and the install step of CI:
//   data [n]               the classic element data, the header and the
//                          first n elements (all 109 when not given)
//   settings line11 [more] a settings file (settings_file)
//   copper_sulfate         what "formasse CuSO4.5H2O 3" with the shipped
//                          data writes to a pipe (expected.h)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/expected.h"
#include "support/test_support.h"

int main(int argc, char** argv) {
    std::string file;
    if (argc >= 2 && std::strcmp(argv[1], "data") == 0) {
        const int lines = argc > 2 ? std::atoi(argv[2]) : 109;
        file = formasse_test::element_data(formasse_test::classic_weights, lines);
    } else if (argc >= 3 && std::strcmp(argv[1], "settings") == 0) {
        file = formasse_test::settings_file(argv[2], argc > 3 ? argv[3] : "");
    } else if (argc == 2 && std::strcmp(argv[1], "copper_sulfate") == 0) {
        file = formasse_test::console(formasse_test::message::copper_sulfate());
    } else {
        std::fputs("usage: formasse_test_files data [n] | settings line11 [more] | copper_sulfate\n", stderr);
        return 2;
    }
    return std::fwrite(file.data(), 1, file.size(), stdout) == file.size() ? 0 : 1;
}
