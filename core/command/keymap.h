// Key maps, the table of named maps and the sorted command-name table.
//
// A Keymap has an array of elements in ascending,
// non-overlapping key order. Each element covers a key range with an array
// of commands (possibly shared with other elements and maps); a null entry
// marks the element's single prefix key, whose sub-map is the element's
// prefix map. Keys inside a range that are not really bound hold the map's
// default command. Default maps are static data; a map replaced by a larger
// copy is never freed.
#pragma once

#include <cstdint>

#include "core/base/command.h"
#include "core/text/modes.h"

struct Keymap;

struct KeymapElement {
    KeyCode first_key;
    KeyCode last_key;
    CommandFn* commands;  // last_key - first_key + 1 entries
    Keymap* prefix_map;   // entered through this element's prefix key
};

struct Keymap {
    int16_t count;     // elements in use
    int16_t capacity;  // elements there is room for
    CommandFn default_command;
    KeymapElement* elements;  // `capacity` of them
};

// What the words after a command's name on a command line are.
enum CommandLineArgs : uint8_t {
    ARGS_REPLIES,       // replies to its prompts, in order
    ARGS_GLOBAL_BIND,   // a quoted key sequence and a command: bind in "main"
    ARGS_GLOBAL_UNSET,  // a quoted key sequence: unbind in "main"
    ARGS_LOCAL_BIND,    // the same in the current buffer's top map
    ARGS_LOCAL_UNSET,
    ARGS_MAP_BIND,  // a map's name, a quoted key sequence and a command
};

struct CommandName {
    CommandFn fn;  // null for the four prefix names
    const char* name;
    CommandLineArgs args = ARGS_REPLIES;
};

// What lookup_key found for a key.
struct KeyLookup {
    CommandFn fn;            // the command bound; null for a prefix key
    Keymap* prefix_map;      // a prefix key's map, else null
    KeymapElement* element;  // where the search stopped: the key's element or the
                             // one it would go before (may be one past the last in use)
};
KeyLookup lookup_key(Keymap* map, KeyCode key);
const MapName* map_by_name(const char* name);
Keymap* keymap_by_name(const char* name);
const char* name_of_map(const Keymap* map);

int command_count();
int command_index(const char* name, bool want_position);
CommandFn command_by_name(const char* name);
const char* command_name_of(CommandFn fn);
CommandName command_entry(int index);

// Binds key in map to fn, or (fn null) makes it a prefix key leading to
// prefix_map or to a new empty map. The map may be replaced by a larger copy.
// When bound is given it receives the element that holds the binding.
CommandStatus set_binding(Keymap* map, KeyCode key, CommandFn fn, Keymap* prefix_map,
                          KeymapElement** bound = nullptr);
Keymap* enlarge_map(Keymap* map);

// The map a key sequence starts in for buffer bp: its last mode-list entry.
struct Buffer;
Keymap* top_map_of(const Buffer* bp);

// The default command of "main" and of every other map.
CommandStatus map_fallthrough(int flags, int16_t n);
