/*
 * Runs queued keys first, then copies kill_length bytes, so embedded NULs survive.
 */
#include "tests/support/kill_text.h"

#include "core/text/kill_buffer.h"
#include "tests/support/harness.h"

std::string kill_contents() {
    run_until_idle();
    if (kill_length() == 0) return "";
    return std::string(reinterpret_cast<const char*>(kill_text()), size_t(kill_length()));
}
