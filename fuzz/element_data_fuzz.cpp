// The element data file: the input is the file, placed in memory. It is
// loaded through text-mode reading, every slot is compared with what text
// mode must yield, and every element's line is split and weighed.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "elements/element_table.h"
#include "elements/records.h"
#include "fuzz_support.h"
#include "os/os_web.h"

using formasse_fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char path[] = "ATOMDATA.CSV";
    const char* bytes = reinterpret_cast<const char*>(data);
    formasse::web_place_file(path, bytes, size);

    formasse::clear_element_table();
    formasse::init_symbol_table();
    check(formasse::load_element_records(path), "a regular file failed to load");

    // Kept from run to run with their strings, so that a run allocates
    // little.
    static std::vector<std::string> reads, expected;
    static const std::string none;
    // The header and a read for each element; the table takes no more.
    const std::size_t read_count =
        formasse_fuzz::model_reads(bytes, size, formasse::record_read_limit, reads, formasse::element_count + 1);

    for (int i = 0; i < formasse::element_count; ++i) {
        const char* slot = formasse::element_table.record_slots[i];
        // The header goes to slot 0 and the next read overwrites it.
        const std::size_t read = static_cast<std::size_t>(i) + 1;
        const std::string& want = read < read_count             ? reads[read]
                                  : i == 0 && read_count == 1 ? reads[0]
                                                              : none;
        check(std::memcmp(slot, want.data(), want.size()) == 0 && slot[want.size()] == '\0',
              "a slot differs from what text mode yields");

        char fields[formasse::max_fields][formasse::field_width];
        const int count = formasse::split_fields(slot, &fields[0][0], formasse::field_width,
                                                 formasse::max_fields);
        const std::size_t expected_count =
            formasse_fuzz::model_fields(want, formasse::field_width, formasse::max_fields, expected);
        check(count == static_cast<int>(expected_count), "split_fields counts wrongly");
        for (int k = 0; k < count; ++k) {
            check(expected[static_cast<std::size_t>(k)] == fields[k], "split_fields cuts wrongly");
        }

        try {
            const formasse::RawWeight w = formasse::record_weight(i);
            check(!std::isinf(w.weight), "an infinite weight passed the store");
            if (count < 7) check(w.weight == 0 && !w.no_stable_isotope, "a weight without field 7");
            else {
                check(w.no_stable_isotope == (fields[6][0] == '['), "the bracket flag is wrong");
                // The tool converts plain decimals itself; every text must
                // still give what the C library's strtod gives.
                const double want = std::strtod(fields[6] + (w.no_stable_isotope ? 1 : 0), nullptr);
                check(std::isnan(want) ? std::isnan(w.weight) : w.weight == static_cast<float>(want),
                      "the weight is not strtod's");
            }
        } catch (const formasse_fuzz::OverflowStopped&) {
        }
    }
    return 0;
}
