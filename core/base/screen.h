// The size of the screen the windows tile, echo line included. The front end
// sets it when the terminal opens and when it is resized.
#pragma once

#include <cstdint>

extern int16_t screen_rows;
extern int16_t screen_cols;
