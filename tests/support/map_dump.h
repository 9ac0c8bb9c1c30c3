// The default key maps as text, element by element, and the help listings
// a user reads them through: what the golden files under tests/golden hold,
// so that a change to how the maps are written shows as a difference here.
#pragma once

#include <string>

// Every named map in table order: its count, capacity and default, then
// each element's keys, prefix map, the array it shares with an element
// listed before it, and every key in its range bound to something other
// than map_fallthrough.
std::string dump_default_maps();

// describe-bindings with the three modes "C", "fill" and "indent" on, then
// apropos of every name: the listings as the *help* buffer holds them.
// Starts the editor.
std::string dump_help_listings();

// The golden file's text (path below the source tree); empty when missing.
std::string read_golden(const char* path);
