// The element data file: reading its lines into the table and taking one
// element's weight out of its line.
#pragma once

#include <cstddef>

#include "numeric/extended.h"

namespace formasse {

// Read limit for one data line: 497 characters and the terminating zero.
constexpr std::size_t record_read_limit = 498;

constexpr int max_fields = 30;
constexpr int field_width = 100;

// Reads the header line and then one line per element into the record
// slots. Returns false, changing nothing, when the file cannot be opened,
// and false when reading it fails part way.
bool load_element_records(const char* path);

// Splits record at its commas into consecutive fields of width bytes in
// fields (room for max_count of them); double quotes are dropped first and
// the record ends at its first line feed or carriage return. A field
// longer than width - 1 bytes is cut to that length; pieces beyond
// max_count are not stored. Returns the number of fields written.
int split_fields(const char* record, char* fields, int width, int max_count);

// Field index (0-based) of record as split_fields(record, ..., field_width,
// max_fields) gives it, into field (field_width bytes of room), which is
// left as it was where the record has no such field. Returns index + 1
// where it has, else the number of fields it has.
int record_field(const char* record, int index, char* field);

struct RawWeight {
    float weight;            // 0 when the line has no usable seventh field
    bool no_stable_isotope;  // the seventh field began with '['
};

// The raw weight of the element at index, from field 7 of its line.
RawWeight record_weight(int index);

// Field 7 of the element's line as the file writes it, as read_data_weight
// gives it: read into text (field_width bytes of room) and returned, or,
// with keep_record_weights set, the text kept at its first reading.
const char* record_weight_text(int index, char* text);

// record_weight and record_weight_text at once, shown set to the text:
// where nothing is kept, one reading of the line gives both.
RawWeight record_weight_and_text(int index, char* text, const char*& shown);

// With keep set, record_weight and record_weight_text take each
// element's weight out of its line once, at its first lookup, and answer
// from what they kept until the next load: a run that weighs many formulas with one table (the list)
// pays for splitting a line once, not at every symbol. The values are the
// same either way. A lookup that stops on an overflow keeps nothing.
// Off as a process starts; turning it on or off forgets what was kept.
void keep_record_weights(bool keep);

// With keep_record_weights set, the element's weight as the evaluator uses
// it at a number of decimal places (rounded, its sign the mark of no
// stable isotope), kept by keep_rounded_weight until the next load:
// rounding is most of what a lookup costs. kept_rounded_weight is false,
// leaving rounded as it was, where nothing is kept for those places;
// keep_rounded_weight keeps nothing when weights are not kept.
bool kept_rounded_weight(int index, int places, Extended& rounded);
void keep_rounded_weight(int index, int places, Extended rounded);

}  // namespace formasse
