// What the native tests of the page share: its runs as the script makes
// them, with what each wrote and the JSON it is handed, the user's data
// file placed, and a reader of as much JSON as the page's texts use.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace formasse_page_test {

struct Json {
    enum Kind { null, boolean, number, string, array, object } kind = null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<Json> items;
    std::map<std::string, Json> fields;
    const Json& operator[](const std::string& key) const;
    bool has(const std::string& key) const { return fields.count(key) != 0; }
};

// The value text holds, all of it; throws std::runtime_error on anything
// that is not JSON as the page writes it.
Json parse(const std::string& text);

struct PageRun {
    int status;
    std::string out;
    std::string err;
    std::string working;
    std::string formula;
};

// One run as the page makes it (decimals null: the one-argument run).
PageRun run(const std::string& formula, const char* decimals);

// The user's data file, in use from now on.
void use_data(const std::string& bytes);

}  // namespace formasse_page_test
