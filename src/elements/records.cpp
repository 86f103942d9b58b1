#include "elements/records.h"

#include <cstdlib>
#include <cstring>

#include "elements/data_weight.h"
#include "elements/element_table.h"
#include "text/lead_bytes.h"
#include "os/os.h"
#include "runtime/single_store.h"
#include "runtime/text_file.h"

namespace formasse {

// Each read of a data line, its zero byte included, goes into one slot
// and is copied whole by split_fields.
static_assert(record_read_limit <= record_slot_size, "a read fits its slot");

namespace {

// The weights kept for keep_record_weights, on the heap from the first
// call that keeps: eleven kilobytes that a run keeping nothing (a single
// run) would otherwise have among the static variables it does write,
// putting those a few pages apart.
struct Kept {
    bool weight_known[element_count];
    RawWeight weight[element_count];
    bool text_known[element_count];
    char text[element_count][field_width];
    int rounded_places[element_count];  // -1 for none kept
    Extended rounded[element_count];
};
Kept* kept_room = nullptr;
Kept* kept = nullptr;  // kept_room while keeping, else null

void forget_kept_weights() {
    std::memset(kept->weight_known, 0, sizeof kept->weight_known);
    std::memset(kept->text_known, 0, sizeof kept->text_known);
    for (int& places : kept->rounded_places) places = -1;
}

}  // namespace

void keep_record_weights(bool keep) {
    // Where there is no room for them, nothing is kept: the answers are
    // the same either way.
    if (keep && kept_room == nullptr) kept_room = static_cast<Kept*>(std::malloc(sizeof(Kept)));
    kept = keep ? kept_room : nullptr;
    if (kept != nullptr) forget_kept_weights();
}

bool load_element_records(const char* path) {
    int file = text_open(path);
    if (file < 0) return false;
    if (kept != nullptr) forget_kept_weights();
    // Every slot gets a line, so every page of the table is written;
    // backing them all in one call is cheaper than a page fault for each.
    make_resident(element_table.record_slots, sizeof element_table.record_slots);
    // The header goes into slot 0 and is overwritten by hydrogen's line;
    // a read at the end of the file stores nothing, so a short file leaves
    // its later slots as they were.
    text_read_line(file, element_table.record_slots[0], record_read_limit);
    for (int i = 0; i < element_count; ++i) {
        text_read_line(file, element_table.record_slots[i], record_read_limit);
    }
    // A file that opens but cannot be read is as good as missing: loading
    // part of it would weigh formulas with a table cut short.
    const bool read_whole = !text_read_failed(file);
    close_all_files();
    return read_whole;
}

namespace {

// split_fields in one walk of the record. Dropping the quotes, cutting at
// the first line feed and carriage return and splitting at the commas are
// each a search that pairs a lead byte with the byte after it, and each
// would begin at the record's start or just after a byte that is a
// character of its own: one walk pairs the bytes as all of them would,
// at a quarter of the cost. With only >= 0, field only alone is stored,
// at fields: the lookup of an element's weight needs field 7 and the
// count, and splitting the whole line at every symbol is most of what a
// formula costs. Returns the number of fields there are, at most
// max_count; with only >= 0, at most only + 1.
int split_record(const char* record, char* fields, std::size_t width, int max_count, int only) {
    // As far as a slot's copy holds it.
    const std::size_t n = strnlen(record, record_slot_size - 1);
    int count = 0;
    char* field = (only >= 0 ? only == 0 : max_count > 0) ? fields : nullptr;
    std::size_t used = 0;
    const auto keep = [&](char b) {
        if (field != nullptr && used < width - 1) field[used++] = b;
    };
    const auto end_field = [&] {
        if (field != nullptr) field[used] = '\0';
        ++count;
        used = 0;
        if (only >= 0) {
            field = count == only ? fields : nullptr;
        } else {
            field = count < max_count ? fields + static_cast<std::size_t>(count) * width : nullptr;
        }
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char b = record[i];
        if (is_lead_byte(static_cast<unsigned char>(b))) {
            // A lead byte keeps the byte after it, whatever it is; one with
            // nothing after it ends the record, itself still the field's.
            keep(b);
            if (i + 1 < n) keep(record[++i]);
            continue;
        }
        if (b == '"') continue;
        if (b == '\n' || b == '\r') break;
        if (b == ',') {
            end_field();
            // The field asked for is whole: what follows it changes nothing.
            if (only >= 0 && count > only) return count;
            continue;
        }
        keep(b);
    }
    end_field();
    return count < max_count ? count : max_count;
}

}  // namespace

int split_fields(const char* record, char* fields, int width, int max_count) {
    return split_record(record, fields, static_cast<std::size_t>(width), max_count, -1);
}

int record_field(const char* record, int index, char* field) {
    return split_record(record, field, field_width, max_fields, index);
}

namespace {

RawWeight weight_of_line(int index) {
    const DataWeight w = read_data_weight(element_table.record_slots[index]);
    return {to_single(extend(w.value)), w.no_stable_isotope};
}

}  // namespace

const char* record_weight_text(int index, char* text) {
    if (kept == nullptr) {
        read_data_weight(element_table.record_slots[index], text);
        return text;
    }
    if (kept->text_known[index]) return kept->text[index];
    read_data_weight(element_table.record_slots[index], text);
    std::memcpy(kept->text[index], text, field_width);
    kept->text_known[index] = true;
    return kept->text[index];
}

RawWeight record_weight(int index) {
    if (kept == nullptr) return weight_of_line(index);
    if (kept->weight_known[index]) return kept->weight[index];
    const RawWeight w = weight_of_line(index);
    kept->weight[index] = w;
    kept->weight_known[index] = true;
    return w;
}

RawWeight record_weight_and_text(int index, char* text, const char*& shown) {
    if (kept == nullptr) {
        const DataWeight w = read_data_weight(element_table.record_slots[index], text);
        shown = text;
        return {to_single(extend(w.value)), w.no_stable_isotope};
    }
    shown = record_weight_text(index, text);
    return record_weight(index);
}

bool kept_rounded_weight(int index, int places, Extended& rounded) {
    if (kept == nullptr || kept->rounded_places[index] != places) return false;
    rounded = kept->rounded[index];
    return true;
}

void keep_rounded_weight(int index, int places, Extended rounded) {
    if (kept == nullptr) return;
    kept->rounded[index] = rounded;
    kept->rounded_places[index] = places;
}

}  // namespace formasse
