// The system menu's additions and the optional menu bar. Menu choices never
// run a command here: they queue it by name for the main loop, or open a
// dialog or box first.
#include <cstdio>

#include "core/command/dispatch.h"
#include "core/command/queue_reply.h"
#include "core/display/terminal.h"
#include "win/app/clipboard.h"
#include "win/app/front.h"
#include "win/app/settings.h"
#include "win/core/menu_tables.h"
#include "win/core/window_frame.h"
#include "win/view/grid_terminal.h"

namespace {

// Each entry holds one pop-up from menu_bar_popups, in the same order, so item_text can search
// them for an id.
HMENU menu_bar = nullptr;  // built on first use
HMENU popups[MENU_POPUP_COUNT];
bool menu_bar_shown = false;
// One past the last id that build_popups handed out; menu_bar_command reads ids from
// MENU_FIRST_NAMED up to this value as named items.
int next_menu_id = MENU_FIRST_NAMED;

// The text is converted from the ANSI code page into a buffer of at most 128 wide characters; a
// null text, as a separator has, is passed on as null.
void append(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
    wchar_t wide[128] = L"";
    if (text) MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 128);
    AppendMenuW(menu, flags, id, text ? wide : nullptr);
}

void build_popups() {
    menu_bar = CreateMenu();
    // Ids start from MENU_FIRST_NAMED again on each build, so the same table always gives the same
    // ids: for example, the first two items without a fixed id get MENU_FIRST_NAMED and
    // MENU_FIRST_NAMED+1.
    next_menu_id = MENU_FIRST_NAMED;
    int p = 0;
    for (const MenuPopup& popup : menu_bar_popups()) {
        HMENU menu = CreatePopupMenu();
        popups[p++] = menu;
        for (const MenuBarItem& item : popup.items) {
            // An item with neither a command nor a text becomes a separator.
            if (!item.command && !item.text) {
                append(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const char* text = item.text;
            if (item.command) {
                text = menu_command_text(item.command);
                if (!text) continue;  // not built in this program
            }
            // A fixed id from the table wins; any other item takes the next named id.
            const int id = item.id ? item.id : next_menu_id++;
            append(menu, MF_STRING, UINT_PTR(id), text);
        }
        append(menu_bar, MF_POPUP, UINT_PTR(menu), popup.title);
    }
}

// The text of a named item, from the pop-ups in order.
bool item_text(int id, char* text, int size) {
    for (HMENU popup : popups) {
        wchar_t wide[128];
        // The item's shown text is what menu_bar_command queues as a command name, so a command
        // item shows its command's own text.
        if (GetMenuStringW(popup, UINT(id), wide, 128, MF_BYCOMMAND) > 0)
            return WideCharToMultiByte(CP_ACP, 0, wide, -1, text, size, nullptr, nullptr) > 0;
    }
    return false;
}

}  // namespace

void add_system_menu_items() {
    HMENU menu = GetSystemMenu(front.window, FALSE);
    if (!menu) {
        term_alert("Can't add to system menu!", false);
        return;
    }
    HMENU target = menu;
    HMENU colors = nullptr;
    for (const SystemMenuItem& item : system_menu_items()) {
        switch (item.kind) {
            case MENU_SEPARATOR: append(target, MF_SEPARATOR, 0, nullptr); break;
            case MENU_ITEM: append(target, MF_STRING, UINT_PTR(item.id), item.text); break;
            // Each MENU_POPUP starts a new sub-menu on the system menu itself, and the items after
            // it go there until MENU_POPUP_END.
            case MENU_POPUP:
                colors = CreatePopupMenu();
                append(menu, MF_POPUP, UINT_PTR(colors), item.text);
                target = colors;
                break;
            case MENU_POPUP_END: target = menu; break;
        }
    }
}

void build_menu_bar() {
    if (!menu_bar_shown) {
        SetMenu(front.window, nullptr);
    } else {
        if (!menu_bar) build_popups();
        SetMenu(front.window, menu_bar);
    }
    // Redraws the frame so that adding or removing the bar shows at once.
    DrawMenuBar(front.window);
}

bool window_menu_toggle() {
    menu_bar_shown = !menu_bar_shown;
    build_menu_bar();
    return menu_bar_shown;
}

bool menu_bar_is_shown() {
    return menu_bar_shown;
}

void destroy_menu_bar() {
    if (!menu_bar) return;
    // The bar is detached before DestroyMenu, which also destroys its attached pop-ups, so the
    // window never keeps a destroyed menu.
    SetMenu(front.window, nullptr);
    DestroyMenu(menu_bar);
    menu_bar = nullptr;
    // With menu_bar null, the next toggle builds the pop-ups and ids again.
    menu_bar_shown = false;
}

void menu_bar_command(int id) {
    // The system menu's Colors pop-up is a menu of its own: its choices come
    // as menu commands, not system commands.
    if (id == MENU_TEXT_COLOR || id == MENU_WINDOW_COLOR || id == MENU_TOUCHED_COLOR) {
        choose_color(id);
        return;
    }
    if (id >= MENU_FIRST_NAMED && id <= next_menu_id) {
        char name[128];
        if (item_text(id, name, sizeof name)) queue_command_name(name);
        return;
    }
    // Fixed actions lie from MENU_FIND_FILE to MENU_ABOUT_BAR in steps of ten; any other id is
    // ignored.
    if (id < MENU_FIND_FILE || id > MENU_ABOUT_BAR || id % 10 != 0) return;
    if (id == MENU_ABOUT_BAR) {
        show_about_box();
        return;
    }
    if (id == MENU_COPY_REGION || id == MENU_CUT_REGION) {
        clipboard_copy(id == MENU_CUT_REGION);
        return;
    }
    if (id == MENU_PASTE) {
        clipboard_paste();
        return;
    }
    const MenuBarAction action = menu_bar_action(id);
    if (!action.command) return;
    if (action.open_dialog || action.save_dialog) {
        // The command runs only once the user has chosen a file in the dialog.
        file_dialog_command(action.command, action.save_dialog);
        return;
    }
    queue_command_name(action.command);
    // The reply is queued after the command name.
    if (action.reply) queue_reply(action.reply);
}

bool system_menu_command(int id) {
    switch (id) {
        case MENU_FONT: choose_font(); return true;
        case MENU_ABOUT: show_about_box(); return true;
        case MENU_SAVE_SETTINGS: save_settings(); return true;
        case MENU_TEXT_COLOR:
        case MENU_WINDOW_COLOR:
        case MENU_TOUCHED_COLOR: choose_color(id); return true;
        // The toggle is queued instead of called, because menu choices run no command here.
        case MENU_WINDOW_MENU: queue_command_name("toggle-window-menu"); return true;
        case MENU_SHOOT_ME:
            if (question_box("Shoot me dead now?\n (This is equal to a crash!)",
                             MB_YESNO | MB_ICONSTOP) == IDYES)
                queue_command_name("%-shootme");
            // Returns true even when the user answers No, since the id was still handled.
            return true;
        default: return false;
    }
}
