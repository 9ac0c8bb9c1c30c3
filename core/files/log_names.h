// Names of incremental logs. The rule takes the file name's last component
// up to its first dot and adds ".%%" and the character after that dot
// (notes.txt -> notes.%%t), so files that differ after that character
// (notes.txt, notes.tex) share it. The second of them gets a name of its
// own that no other file's log can have: its whole name and ".%%"
// (notes.tex.%%). Recovery looks for a file's own name first.
#pragma once

#include <cstddef>

#include "core/text/records.h"

// The rule's name; empty when there is none (no file, a listing, the log
// would be the file itself, or it does not fit).
void log_name_by_rule(const char* file_name, char* out, size_t size);
// The name no other file's log can have; empty when it does not fit.
void own_log_name(const char* file_name, char* out, size_t size);
// The log on disk that holds file_name's unsaved text, if any: the log a
// buffer of this run wrote for it, else its own-name log, else the rule's
// log unless that one belongs to another file of the list.
bool find_file_log(const char* file_name, char* out, size_t size);
// Sets the buffer's log_name for its next log (make_log_name does the
// same); false when no name can be had without writing over a file that is
// not this file's log.
bool choose_log_name(Buffer* bp);
