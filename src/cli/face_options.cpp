/*
 * Turns the arguments into a FaceOptions in one left-to-right pass, with strict_decimals judging
 * each value given to -d. Operands and at_fault point into argv's own strings, so they last only
 * as long as those do. A fault returns at once with whatever was read before it, so fault has to
 * be checked before the rest is used.
 */
#include "cli/face_options.h"

#include <cstring>

namespace formasse {

int strict_decimals(const char* text) {
    if (*text == '\0') return -1;
    int n = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return -1;
        n = n * 10 + (*p - '0');
        // Tested at each digit, so n is at most 6 before a step and 69 after it: no length of text
        // overflows it, and leading zeros still pass.
        if (n > 6) return -1;
    }
    return n;
}

namespace {

bool starts_with(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

FaceOptions read_face_options(int argc, const char* const* argv, int first, bool json_allowed) {
    FaceOptions o;
    bool options_ended = false;
    for (int i = first; i < argc; ++i) {
        const char* arg = argv[i];
        if (options_ended || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
            o.operands.push_back(arg);
            continue;
        }
        // The value of -d: the rest of the argument (-d3, --decimals=3), or
        // the next argument (-d 3, --decimals 3).
        const char* value = nullptr;
        bool takes_next = false;
        if (std::strcmp(arg, "--") == 0) {
            options_ended = true;
            continue;
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            o.help = true;
            continue;
        } else if (json_allowed && std::strcmp(arg, "--json") == 0) {
            o.json = true;
            continue;
        } else if (std::strcmp(arg, "-d") == 0 || std::strcmp(arg, "--decimals") == 0) {
            // Matched before the -d prefix below, which would take a bare -d as having an empty
            // value.
            takes_next = true;
        } else if (starts_with(arg, "--decimals=")) {
            value = arg + std::strlen("--decimals=");
        } else if (starts_with(arg, "-d")) {
            value = arg + 2;
        } else {
            o.fault = OptionFault::unknown_option;
            o.at_fault = arg;
            return o;
        }
        if (takes_next) {
            if (i + 1 >= argc) {
                o.fault = OptionFault::bad_decimals;
                o.at_fault = arg;
                return o;
            }
            // Taken whatever it looks like: in "-d --json" the value is --json, which is refused.
            value = argv[++i];
        }
        o.decimals = strict_decimals(value);
        if (o.decimals < 0) {
            o.fault = OptionFault::bad_decimals;
            o.at_fault = value;
            return o;
        }
    }
    return o;
}

}  // namespace formasse
