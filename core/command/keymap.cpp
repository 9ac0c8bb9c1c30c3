#include "core/command/keymap.h"

#include <cstdlib>
#include <cstring>

#include "core/command/command_build.h"
#include "core/command/command_table.h"
#include "core/command/dispatch.h"
#include "core/command/echo.h"
#include "core/text/records.h"

KeyLookup lookup_key(Keymap* map, KeyCode key) {
    KeymapElement* e = map->elements;
    KeymapElement* end = map->elements + map->count;
    while (e < end && e->last_key < key) ++e;
    // The element is given even for the named-command key: set_binding works
    // on it. The terminal build answers the named-command key here in every
    // map; the window build binds it in the maps' function-key element.
    if (key == KEY_MENU_COMMAND && !command_build.menu_key_in_maps)
        return {run_named_command, nullptr, e};
    if (e == end || key < e->first_key) return {map->default_command, nullptr, e};
    CommandFn fn = e->commands[key - e->first_key];
    return {fn, fn ? nullptr : e->prefix_map, e};
}

const MapName* map_by_name(const char* name) {
    for (const MapName& entry : map_names)
        if (std::strcmp(entry.name, name) == 0) return &entry;
    return nullptr;
}

Keymap* keymap_by_name(const char* name) {
    const MapName* entry = map_by_name(name);
    return entry ? entry->map : nullptr;
}

const char* name_of_map(const Keymap* map) {
    for (const MapName& entry : map_names)
        if (entry.map == map) return entry.name;
    return nullptr;
}

Keymap* top_map_of(const Buffer* bp) {
    return bp->modes[bp->mode_count]->map;
}

int command_count() {
    return command_table_size;
}

int command_index(const char* name, bool want_position) {
    // Power-of-two probes; strcmp orders bytes as unsigned, shorter first.
    int low = 0;
    for (int step = 128; step >= 1; step >>= 1) {
        int probe = low | step;
        if (probe >= command_table_size) continue;
        int c = std::strcmp(name, command_table[probe].name);
        if (c == 0) return probe;
        if (c > 0) low = probe;
    }
    // Entry 0 is never probed above.
    if (low == 0 && command_table_size > 0 && std::strcmp(name, command_table[0].name) == 0)
        return 0;
    return want_position ? low : -1;
}

CommandFn command_by_name(const char* name) {
    int i = command_index(name, false);
    return i < 0 ? nullptr : command_table[i].fn;
}

const char* command_name_of(CommandFn fn) {
    if (!fn) return nullptr;
    for (int i = 0; i < command_table_size; ++i)
        if (command_table[i].fn == fn) return command_table[i].name;
    return nullptr;
}

CommandName command_entry(int index) {
    if (index < 0 || index >= command_table_size) return {nullptr, nullptr, ARGS_REPLIES};
    return command_table[index];
}
