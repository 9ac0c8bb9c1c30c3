// The size of the screen the windows tile, echo line included: valid from
// term_open on, changed only by term_resize.
#pragma once

#include <cstdint>

extern int16_t screen_rows;
extern int16_t screen_cols;
