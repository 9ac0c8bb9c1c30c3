// The names of the function keys the window build produces, codes 256-353.
// Code 349, the named-command key, has the empty name.
#include <array>

#include "core/command/key_names.h"

namespace {

// Each name sits at its code minus 256, so inserting, removing or reordering an entry changes the
// name of every later code. Num-Lock is at index 52 (code 308) and FM1 at index 69 (code 325). The
// empty entry is at index 93, which is code 349.
constexpr std::array<const char*, 98> names = {
    "Home", "Down-Arrow", "Up-Arrow", "Left-Arrow", "Right-Arrow", "Page-Up", "Page-Down", "End",
    "Delete", "Insert", "Control-Left", "Control-Right", "Control-PgUp", "Control-PgDn",
    "Control-Home", "Control-End",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "FS1", "FS2", "FS3", "FS4", "FS5", "FS6", "FS7", "FS8", "FS9", "FS10",
    "FC1", "FC2", "FC3", "FC4", "FC5", "FC6", "FC7", "FC8", "FC9", "FC10",
    "F11", "FS11", "FC11", "F12", "FS12", "FC12",
    "Num-Lock", "KP-/", "KP-*", "KP--", "KP-7", "KP-8", "KP-9", "KP-+", "KP-4", "KP-5", "KP-6",
    "KP-1", "KP-2", "KP-3", "KP-Enter", "KP-0", "KP-.",
    "FM1", "FM2", "FM3", "FM4", "FM5", "FM6", "FM7", "FM8", "FM9", "FM10", "FM11", "FM12",
    "FCS1", "FCS2", "FCS3", "FCS4", "FCS5", "FCS6", "FCS7", "FCS8", "FCS9", "FCS10", "FCS11", "FCS12",
    "",
    "KFind", "KSelect", "KSFind", "KSSelect",
};

}  // namespace

// Callers get the base pointer and the count of 98 so they can bound an index before reading.
const char* const* function_key_names = names.data();
int function_key_name_count = static_cast<int>(names.size());
