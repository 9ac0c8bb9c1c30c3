// The key sequences that the random-key driver and the fuzzer type into the
// core — counts, motion, kills, yanks, undo, windows, buffers, prompts
// answered and aborted, macros, filling, modes, help — and a runner that checks the invariants
// after every command.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/base/command.h"

// The text the editor starts with: a few short lines for even variants,
// several screens of lines of every width for odd ones.
std::string start_text(unsigned variant);
// A sequence in the printed notation (text between bars typed as it is)
// and its weight, for drivers that mix in sequences of their own.
struct KeyChoice {
    std::string keys;
    int weight;
};
std::vector<KeyChoice> key_choices();
std::vector<KeyCode> choice_keys(const std::string& choice);
// The sum of the sequences' weights; pick_key_sequence takes a value below it.
int key_sequence_weight_total();
// The keys of the sequence that the weighted value r selects.
std::vector<KeyCode> pick_key_sequence(int r);
// A further check run after each command: false, with the reason in why,
// when it fails.
using ExtraCheck = std::function<bool(char* why, size_t size)>;
// Types the keys and runs loop passes until they are used, checking every
// invariant (and extra, when given) after each command; false, with the
// broken one in why, when one does not hold.
// With pause_every > 0 the keys are typed on the in-memory keyboard with an
// idle pause before every pause_every-th key (counted over all calls), so
// the idle hook runs in prompts, questions and key sequences too.
bool run_checked(const std::vector<KeyCode>& keys, char* why, size_t size,
                 const ExtraCheck& extra = nullptr, int pause_every = 0);
