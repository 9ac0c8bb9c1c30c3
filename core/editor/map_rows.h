// Key maps written as rows a person reads: a key and the name of the
// command it runs. map_build.cpp turns them into the elements of each map
// at start-up; default_maps.cpp holds the rows of the default maps.
#pragma once

#include <span>
#include <string_view>

#include "core/command/key_names.h"
#include "core/command/keymap.h"

// One binding. `keys` is the key sequence as describe-bindings prints it
// ("C-x C-s"); the row binds its last key in the map it belongs to. The
// command is a name of the command-name table, where the name of a map
// ("c-x prefix") makes the key a prefix key leading to that map; commands
// without a name are given by their function, and a key without a name
// (KEY_MENU_COMMAND) by its code.
struct BindingRow {
    const char* keys;
    KeyCode key;
    const char* command;
    CommandFn unnamed;

    constexpr BindingRow(const char* keys_, const char* command_)
        : keys(keys_), key(-1), command(command_), unnamed(nullptr) {}
    constexpr BindingRow(const char* keys_, CommandFn unnamed_)
        : keys(keys_), key(-1), command(nullptr), unnamed(unnamed_) {}
    constexpr BindingRow(KeyCode key_, CommandFn unnamed_)
        : keys(nullptr), key(key_), command(nullptr), unnamed(unnamed_) {}
};

// One command array: the keys it covers ("NUL .. C-h", or one key) and the
// rows that bind them. Keys of the range that no row binds fall through
// (map_fallthrough).
struct BindingBlock {
    const char* range;
    std::span<const BindingRow> rows;
};

// An element of a map: the command array of a block. Every element naming
// one block uses the same array, so a binding changed in place changes it
// in each. `range` is the keys the element covers when they are not the
// block's own (a one-key block shared by elements over other keys).
struct ElementRows {
    const BindingBlock* block;
    const char* range = nullptr;
};

// A map to build: where it lives, its default command, its elements in
// key order and the room it has for more (at least as many).
struct MapRows {
    Keymap* map;
    CommandFn default_command;
    std::span<const ElementRows> elements;
    KeymapElement* element_room;
    int capacity;
};

// The first and last key of a range text, at full length: "NUL .. C-h",
// "Home .. KSSelect" (every function-key name is read), or one key.
struct KeyRange {
    KeyCode first;
    KeyCode last;
};
constexpr KeyRange parse_range(std::string_view text) {
    constexpr std::string_view to = " .. ";
    const size_t at = text.find(to);
    if (at == std::string_view::npos) {
        const KeyCode key = parse_key_with_names(text, FKEY_ALL_COUNT);
        return {key, key};
    }
    return {parse_key_with_names(text.substr(0, at), FKEY_ALL_COUNT),
            parse_key_with_names(text.substr(at + to.size()), FKEY_ALL_COUNT)};
}

// How many commands the arrays of these maps hold together, each block once.
constexpr int commands_needed(std::span<const MapRows> maps) {
    int total = 0;
    const BindingBlock* counted[128] = {};
    int blocks = 0;
    for (const MapRows& m : maps) {
        for (const ElementRows& e : m.elements) {
            bool seen = false;
            for (int i = 0; i < blocks; ++i) seen = seen || counted[i] == e.block;
            if (seen) continue;
            counted[blocks++] = e.block;
            const KeyRange r = parse_range(e.block->range);
            total += r.last - r.first + 1;
        }
    }
    return total;
}

// Fills the maps from their rows, each block's array taken once from
// `commands`. Function-key ranges end at the build's last function key.
// False when the rows ask for more room than given (never for the data
// commands_needed measured).
bool build_maps(std::span<const MapRows> maps, std::span<CommandFn> commands);

// The key a row binds: its code, or the last key of its sequence.
KeyCode row_key(const BindingRow& row);

// The rows the default maps were built from, and whether building them
// found the room it measured (default_maps.cpp).
std::span<const MapRows> default_maps();
bool default_maps_ready();
