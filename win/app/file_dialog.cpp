// The open and save dialogs of the File menu: the name chosen becomes the
// reply of the command queued after the dialog, typed as the user would,
// without the current directory the prompt would otherwise offer.
#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/command/queue_reply.h"
#include "win/app/front.h"

namespace {

constexpr int NAME_FIELD = 257;

}  // namespace

void file_dialog_command(const char* command, bool save) {
    // The dialog takes a wildcard name as its first filter.
    char name[NAME_FIELD] = "*.c;*.h;*.txt";
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = nullptr;
    dialog.lpstrFilter = "All files (*.*)\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name;
    dialog.nMaxFile = NAME_FIELD;
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : 0);
    EnableWindow(front.window, FALSE);
    const BOOL chosen = save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    EnableWindow(front.window, TRUE);
    SetActiveWindow(front.window);
    if (!chosen) return;
    prompt_preset_enabled = false;
    queue_command_name(command);
    queue_reply(name);
}
