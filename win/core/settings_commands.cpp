/*
 * Each command opens one dialog: the font chooser, or the colour chooser for text, touched text or
 * the window. It returns STATUS_TRUE whatever the dialog did.
 */
#include "win/core/settings_commands.h"

#include "win/core/font_color.h"

CommandStatus set_font(int, int16_t) {
    choose_font();
    return STATUS_TRUE;
}

CommandStatus set_text_color(int, int16_t) {
    choose_color(COLOR_CHOICE_TEXT);
    return STATUS_TRUE;
}

CommandStatus set_touched_text_color(int, int16_t) {
    choose_color(COLOR_CHOICE_TOUCHED);
    return STATUS_TRUE;
}

CommandStatus set_window_color(int, int16_t) {
    choose_color(COLOR_CHOICE_WINDOW);
    return STATUS_TRUE;
}
