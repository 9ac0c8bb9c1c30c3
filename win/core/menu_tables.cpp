/*
 * Holds the window's menus as constant tables and answers lookups on them. SYSTEM_ITEMS is a flat
 * list in which MENU_POPUP and MENU_POPUP_END bracket the Colors submenu. POPUPS pairs each
 * menu-bar title with its item array. A named item's shown text comes from menu_command_text.
 * menu_bar_action turns a fixed identifier from 300 to 400 into a command, a reply and dialog
 * flags.
 */
#include "win/core/menu_tables.h"

#include <array>

#include "core/command/keymap.h"

namespace {

constexpr SystemMenuItem SYSTEM_ITEMS[] = {
    {MENU_SEPARATOR, 0, nullptr},
    {MENU_ITEM, MENU_WINDOW_MENU, "Window Men&u"},
    {MENU_ITEM, MENU_FONT, "&Font..."},
    {MENU_POPUP, 0, "C&olors"},
    {MENU_ITEM, MENU_TEXT_COLOR, "&Text Color..."},
    {MENU_ITEM, MENU_TOUCHED_COLOR, "T&ouched Text Color..."},
    {MENU_ITEM, MENU_WINDOW_COLOR, "&Window Color..."},
    {MENU_POPUP_END, 0, nullptr},
    {MENU_ITEM, MENU_SAVE_SETTINGS, "&Save Settings"},
    {MENU_SEPARATOR, 0, nullptr},
    {MENU_ITEM, MENU_ABOUT, "&About..."},
    {MENU_ITEM, MENU_SHOOT_ME, "Shoot Me &Dead!"},
};

// A null command together with a null text marks a separator line in a pop-up.
constexpr MenuBarItem LINE = {nullptr, 0, nullptr};

// Only the items given a fixed identifier here have a case in menu_bar_action, which puts a file
// dialog or a reply before the command; the id-0 items run their command by name.
constexpr MenuBarItem FILE_ITEMS[] = {
    {"find-file", MENU_FIND_FILE, nullptr},
    {"find-file-other-window", MENU_FIND_FILE_OTHER, nullptr},
    {"insert-file", MENU_INSERT_FILE, nullptr},
    {"save-buffer", 0, nullptr},
    {"write-file", MENU_WRITE_FILE, nullptr},
    {"save-some-buffers", 0, nullptr},
    LINE,
    {"revert-to-incremental", MENU_REVERT, nullptr},
    LINE,
    {"save-buffers-kill-tedrix", 0, nullptr},
};

// One item a line, as the pop-up shows them.
// clang-format off
constexpr MenuBarItem EDIT_ITEMS[] = {
    {"search-forward", 0, nullptr},
    {"search-backward", 0, nullptr},
    {"query-replace", 0, nullptr},
    {"set-mark-command", 0, nullptr},
    {"exchange-point-and-mark", 0, nullptr},
    {"kill-region", 0, nullptr},
    {"copy-region-as-kill", 0, nullptr},
    {"yank", 0, nullptr},
    {"start-kbd-macro", 0, nullptr},
    {"end-kbd-macro", 0, nullptr},
    {"call-last-kbd-macro", 0, nullptr},
    {"execute-extended-command", 0, nullptr},
    {nullptr, MENU_CUT_REGION, "Cut Region"},
    {nullptr, MENU_COPY_REGION, "Copy Region"},
    {nullptr, MENU_PASTE, "Paste"},
};

constexpr MenuBarItem WINDOW_ITEMS[] = {
    {"switch-to-buffer", 0, nullptr},
    {"kill-buffer", 0, nullptr},
    {"list-buffers", 0, nullptr},
    {"other-window", 0, nullptr},
    {"previous-window", 0, nullptr},
    {"split-window-vertically", 0, nullptr},
    {"delete-other-windows", 0, nullptr},
};

constexpr MenuBarItem EXECUTE_ITEMS[] = {
    {"win-exec", 0, nullptr},
    {"shell-command", 0, nullptr},
    {"shell-window", 0, nullptr},
    {"compile", 0, nullptr},
    {"next-error", 0, nullptr},
};

// clang-format on

constexpr MenuBarItem HELP_ITEMS[] = {
    {"apropos", MENU_APROPOS, nullptr},
    {nullptr, MENU_ABOUT_BAR, "about..."},
};

// Fewer initialisers than MENU_POPUP_COUNT would still compile and leave an entry with a null
// title; more would not compile.
constexpr std::array<MenuPopup, MENU_POPUP_COUNT> POPUPS = {{
    {"File", FILE_ITEMS},
    {"Edit", EDIT_ITEMS},
    {"Window", WINDOW_ITEMS},
    {"Execute", EXECUTE_ITEMS},
    {"Help", HELP_ITEMS},
}};

}  // namespace

std::span<const SystemMenuItem> system_menu_items() {
    return SYSTEM_ITEMS;
}

std::span<const MenuPopup> menu_bar_popups() {
    return POPUPS;
}

// The text is the name the table gives the function that was found, so an item can show a
// different name than the one it was listed under when both run the same command.
const char* menu_command_text(const char* command) {
    const CommandFn fn = command_by_name(command);
    return fn ? command_name_of(fn) : nullptr;
}

MenuBarAction menu_bar_action(int id) {
    switch (id) {
        // Open dialogs: the chosen file's name becomes the reply to the command.
        case MENU_FIND_FILE: return {"find-file", nullptr, true, false};
        case MENU_FIND_FILE_OTHER: return {"find-file-other-window", nullptr, true, false};
        case MENU_INSERT_FILE: return {"insert-file", nullptr, true, false};
        case MENU_WRITE_FILE: return {"write-file", nullptr, false, true};
        // The File menu's recovery item runs its command, as the named items do.
        case MENU_REVERT: return {"revert-to-incremental", nullptr, false, false};
        // Every command whose name holds an a.
        case MENU_APROPOS: return {"apropos", "a", false, false};
        // Identifiers without a case, such as the region items 360 to 380 and 400, queue nothing.
        default: return {nullptr, nullptr, false, false};
    }
}
