// The window's menus as data: the items added to the system menu and the
// menu bar's five pop-ups. win/app builds the platform's menus from these.
#pragma once

#include <span>

// System-menu and menu-bar identifiers with an action of their own.
enum MenuId : int {
    MENU_FONT = 100,
    MENU_ABOUT = 110,
    MENU_SAVE_SETTINGS = 120,
    MENU_WINDOW_MENU = 130,
    MENU_SHOOT_ME = 140,
    MENU_TEXT_COLOR = 200,
    MENU_WINDOW_COLOR = 210,
    MENU_TOUCHED_COLOR = 220,
    MENU_FIND_FILE = 300,
    MENU_FIND_FILE_OTHER = 310,
    MENU_INSERT_FILE = 320,
    MENU_REVERT = 330,
    MENU_WRITE_FILE = 340,
    MENU_COPY_REGION = 360,
    MENU_CUT_REGION = 370,
    MENU_PASTE = 380,
    MENU_APROPOS = 390,
    MENU_ABOUT_BAR = 400,
    MENU_FIRST_NAMED = 500,  // items that run their command by name count up from here
};

enum MenuKind {
    MENU_ITEM,       // text and id
    MENU_SEPARATOR,  // a line
    MENU_POPUP,      // text; the items that follow up to MENU_POPUP_END
    MENU_POPUP_END,
};

struct SystemMenuItem {
    MenuKind kind;
    int id;
    const char* text;
};

// Appended to the window's system menu, in this order.
std::span<const SystemMenuItem> system_menu_items();

// A menu-bar item: a command whose name is its text (id 0: the next free
// identifier from MENU_FIRST_NAMED), a fixed text (command null) or a line.
struct MenuBarItem {
    const char* command;
    int id;
    const char* text;
};

constexpr int MENU_POPUP_COUNT = 5;
struct MenuPopup {
    const char* title;
    std::span<const MenuBarItem> items;
};
// File, Edit, Window, Execute, Help.
std::span<const MenuPopup> menu_bar_popups();

// The text a command's item shows: the first name the command-name table
// gives the command; null when this build has no such command, and the item
// is left out.
const char* menu_command_text(const char* command);

// What a menu-bar identifier from 300 to 400 does besides a dialog or a box.
// The command it queues by name (null: none); reply is the text typed after
// it, then LF (null: none).
struct MenuBarAction {
    const char* command;
    const char* reply;
    bool open_dialog;  // the file dialog comes first; the command gets its answer
    bool save_dialog;
};
MenuBarAction menu_bar_action(int id);
