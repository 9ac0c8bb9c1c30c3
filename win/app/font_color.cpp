// The font and colour dialogs. They change only the running program; the
// settings file keeps what save_settings wrote.
#include "core/command/dispatch.h"
#include "win/app/front.h"
#include "win/app/settings.h"

namespace {

COLORREF* color_of(int which) {
    switch (which) {
        case COLOR_CHOICE_WINDOW: return &front.window_color;
        case COLOR_CHOICE_TOUCHED: return &front.touched_color;
        default: return &front.text_color;
    }
}

}  // namespace

void choose_font() {
    if (front.caret_focus) SendMessageW(front.window, WM_KILLFOCUS, 0, 0);
    // The dialog works on a copy: a cancelled one leaves the request alone.
    LOGFONTW chosen = *current_font_spec();
    CHOOSEFONTW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = front.window;
    dialog.lpLogFont = &chosen;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY;
    dialog.nFontType = SCREEN_FONTTYPE;
    if (ChooseFontW(&dialog)) *current_font_spec() = chosen;
    create_screen_font();
    // The window keeps its pixel size; the grid is re-read for the new cells.
    queue_command_name("redraw-display");
    if (GetFocus() == front.window) SendMessageW(front.window, WM_SETFOCUS, 0, 0);
}

void fill_color_dialog(CHOOSECOLORW* dialog, int which) {
    // Not kept between uses: each dialog starts with white custom colours.
    static COLORREF custom[16];
    for (COLORREF& c : custom) c = RGB(255, 255, 255);
    *dialog = {};
    dialog->lStructSize = sizeof *dialog;
    dialog->hwndOwner = front.window;
    dialog->rgbResult = *color_of(which);
    dialog->lpCustColors = custom;
    dialog->Flags = CC_RGBINIT | CC_FULLOPEN;
}

void choose_color(int which) {
    CHOOSECOLORW dialog;
    fill_color_dialog(&dialog, which);
    EnableWindow(front.window, FALSE);
    const BOOL chosen = ChooseColorW(&dialog);
    EnableWindow(front.window, TRUE);
    SetActiveWindow(front.window);
    if (!chosen) return;
    *color_of(which) = dialog.rgbResult;
    queue_command_name("redraw-display");
}
