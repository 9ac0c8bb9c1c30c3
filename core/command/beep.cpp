// The beep every command gives for a failure it reports by sound: the front
// end's own alert, or the DOS screen's message in its place.
#include "core/command/echo.h"
#include "core/display/front_end.h"
#include "core/display/terminal.h"

void term_beep() {
    if (!front_beep()) echo_message("BEEP BEEP!");
}
