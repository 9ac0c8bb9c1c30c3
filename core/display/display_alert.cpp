/*
 * Shows text in the build's alert, or on the echo line.
 */
#include "core/base/messages.h"
#include "core/display/display_build.h"

void display_alert(const char* text) {
    if (display_build.alert)
        display_build.alert(text);
    else
        echo_message("%s", text);
}
