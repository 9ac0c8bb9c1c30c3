// pelrin: the alarm popup. The editor starts it with an alarm's message as
// the whole command line; it beeps and shows that message in a box until the
// user presses OK. It keeps no state and shares nothing with the editor.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
    // Nothing to say: no sound, no box.
    if (command_line == nullptr || command_line[0] == '\0') return 1;
    MessageBeep(0xFFFFFFFF);
    // The message itself is shown whole, however long; only the caption has
    // a fixed size.
    char caption[260];
    std::snprintf(caption, sizeof caption, "%s%s", "Morvax", " Alarm");
    MessageBoxA(nullptr, command_line, caption, MB_OK | MB_ICONHAND | MB_APPLMODAL);
    return 1;
}
