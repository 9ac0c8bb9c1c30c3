// The alarms command, the alarm file and the check the slow tick runs.
#pragma once

#include "core/base/command.h"

constexpr char ALARM_FILE_NAME[] = "morvax.alr";
constexpr char ALARM_LISTING_NAME[] = "*alarms*";

// [a]dd, [c]ancel, [l]oad or [s]how.
CommandStatus alarms(int flags, int16_t n);
// Reads alarms from a file shown in another window; at start-up name is the
// home directory (null: the current one), the file is morvax.alr in it and
// nothing of the load stays on the screen. A missing file is silent.
CommandStatus alarm_load_file(const char* name, bool at_start_up);
// The start-up's load from the home directory.
void alarm_load_at_start_up(const char* home);
// Starts the popup for every alarm due at the local time now; a start that
// fails ends this check after "Alarm failed: %s".
void alarm_check();
