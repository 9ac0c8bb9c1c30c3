// Bracket matching: showing or going to the partner of a bracket, and the
// closing-bracket key of C mode. The pairs are ( ), [ ], { } and < >.
#pragma once

#include "core/base/command.h"

// Finds the partner of c (its own previous occurrence for a character that
// is no bracket), walking over line ends and skipping nested pairs.
// With `typed` the character is the last key of keyseq, just inserted before
// dot; the partner is then shown only if it is on screen above dot, else
// named on the echo line. `direction` 1 forward, -1 backward, 0 as the
// character asks. False when there is none.
CommandStatus find_match(int c, bool typed, bool move, int direction);

CommandStatus blink_match(int flags, int16_t n);
CommandStatus goto_match(int flags, int16_t n);
// C mode's ")", "]" and "}": insert the bracket, then show its partner.
CommandStatus close_bracket(int flags, int16_t n);
