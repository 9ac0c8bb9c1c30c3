// undo: reverses the change the current buffer's undo record describes.
#pragma once

#include <cstdint>

#include "core/base/command.h"

CommandStatus undo_last_undoable(int flags, int16_t n);
