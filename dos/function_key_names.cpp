// The names of the function keys this front end produces, codes 256-301.
#include <array>

#include "core/command/key_names.h"

namespace {

// Entry i names code 256 + i, so the 46 names cover codes 256 to 301; the FS and FC groups repeat
// the F1-F10 order.
constexpr std::array<const char*, 46> names = {
    "Home",         "Down-Arrow",   "Up-Arrow",     "Left-Arrow",  "Right-Arrow",  "Page-Up",
    "Page-Down",    "End",          "Delete",       "Insert",      "Control-Left", "Control-Right",
    "Control-PgUp", "Control-PgDn", "Control-Home", "Control-End", "F1",           "F2",
    "F3",           "F4",           "F5",           "F6",          "F7",           "F8",
    "F9",           "F10",          "FS1",          "FS2",         "FS3",          "FS4",
    "FS5",          "FS6",          "FS7",          "FS8",         "FS9",          "FS10",
    "FC1",          "FC2",          "FC3",          "FC4",         "FC5",          "FC6",
    "FC7",          "FC8",          "FC9",          "FC10",
};

}  // namespace

// Published as a bare pointer and a count; the array has static storage, so the pointer stays
// valid for the whole run.
const char* const* function_key_names = names.data();
int function_key_name_count = static_cast<int>(names.size());
