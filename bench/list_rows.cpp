// The rows of the list benchmark: the real compounds, cycled, each
// followed by a nested formula made at random (no slips), n rows from a
// seed, written one per line to standard output.
//
//     formasse_list_rows N [SEED]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "support/compounds.h"
#include "support/random_formulas.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: formasse_list_rows N [SEED]\n");
        return 2;
    }
    const unsigned long long n = std::strtoull(argv[1], nullptr, 10);
    std::mt19937 rng(argc == 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u);
    std::string piece;
    for (unsigned long long i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            piece += formasse_test::compounds[(i / 2) % formasse_test::compound_count];
        } else {
            piece += formasse_test::random_formula(rng, false);
        }
        piece += '\n';
        if (piece.size() > (1 << 16)) {
            std::fwrite(piece.data(), 1, piece.size(), stdout);
            piece.clear();
        }
    }
    std::fwrite(piece.data(), 1, piece.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
