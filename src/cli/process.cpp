/*
 * Resets, through their own modules, the process-wide values a run changes; a new one needs its
 * line in restart_process.
 */
#include "cli/process.h"

#include "elements/element_table.h"
#include "elements/records.h"
#include "formula/weigh.h"
#include "os/os.h"
#include "runtime/single_store.h"
#include "runtime/streams.h"
#include "runtime/text_file.h"
#include "text/lead_bytes.h"

namespace formasse {

void start_process() { active_lead_bytes(lead_byte_table.is_lead); }

void restart_process() {
    clear_element_table();
    keep_record_weights(false);
    decimal_places = default_decimal_places;
    weigh_unobserved();
    overflow_ends_formula = false;
    reset_streams();
    close_all_files();
    // Comes before start_process, which may replace these lead bytes with the active code page's.
    lead_byte_table = shift_jis_lead_bytes();
    start_process();
}

}  // namespace formasse
