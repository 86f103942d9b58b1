// The texts the page is handed besides the run's output (its JSON): one
// growing buffer each, appended to. Plain code on purpose: every routine
// of the C++ library's strings would come into the page's module.
#pragma once

#include <cstddef>

#include "text/utf8.h"

namespace formasse {

struct PageText {
    char* bytes;  // zero-terminated; null until something is added
    std::size_t size;
    std::size_t room;
};

void text_clear(PageText& t);
void text_add(PageText& t, const char* s, std::size_t n);
void text_add(PageText& t, const char* s);
void text_add_number(PageText& t, std::size_t n);
// s as a JSON string, quotes included; bytes that begin no UTF-8
// character become U+FFFD.
void text_add_json(PageText& t, const char* s, std::size_t n);
// The text so far; "" before anything was added.
const char* text_of(const PageText& t);

}  // namespace formasse
