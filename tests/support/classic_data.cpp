// Writes the tests' classic element data (test_support.h) to standard
// output: the header and the first n elements (109 when not given), for
// the fuzz seeds of fuzz/make_corpus.sh.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/test_support.h"

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 109;
    const std::string data = formasse_test::element_data(formasse_test::classic_weights, lines);
    return std::fwrite(data.data(), 1, data.size(), stdout) == data.size() ? 0 : 1;
}
