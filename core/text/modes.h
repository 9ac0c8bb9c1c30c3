// The named key maps a buffer's mode list points into. The maps themselves
// belong to core/command; a buffer only names them, so the record is here.
#pragma once

struct Keymap;

struct MapName {
    Keymap* map;
    const char* name;
};

constexpr int MAP_NAME_COUNT = 11;
enum MapIndex {
    MAP_MAIN,
    MAP_FILL,
    MAP_INDENT,
    MAP_C,
    MAP_OVERWRITE,
    MAP_ESC,
    MAP_CX,
    MAP_CX4,
    MAP_HELP,
    MAP_DIRED,
    MAP_BLIST
};
extern MapName map_names[MAP_NAME_COUNT];
