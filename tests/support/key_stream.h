// The key sequences that the random-key driver and the fuzzer type into the
// core — counts, motion, kills, yanks, undo, windows, buffers, prompts
// answered and aborted, macros — and a runner that checks the invariants
// after every command.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/command/command.h"

// The text the editor starts with: a few short lines for even variants,
// several screens of lines of every width for odd ones.
std::string start_text(unsigned variant);
// The sum of the sequences' weights; pick_key_sequence takes a value below it.
int key_sequence_weight_total();
// The keys of the sequence that the weighted value r selects.
std::vector<KeyCode> pick_key_sequence(int r);
// Types the keys and runs loop passes until they are used, checking every
// invariant after each command; false, with the broken one in why, when one
// does not hold.
bool run_checked(const std::vector<KeyCode>& keys, char* why, size_t size);
