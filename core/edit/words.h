// Word commands: motion, case change and kills by words.
#pragma once

#include "core/base/command.h"

bool is_word_char();

CommandStatus forward_word(int flags, int16_t n);
CommandStatus backward_word(int flags, int16_t n);
CommandStatus upcase_word(int flags, int16_t n);
CommandStatus downcase_word(int flags, int16_t n);
CommandStatus capitalize_word(int flags, int16_t n);
CommandStatus kill_word(int flags, int16_t n);
CommandStatus backward_kill_word(int flags, int16_t n);
