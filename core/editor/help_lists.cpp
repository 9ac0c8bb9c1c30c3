// describe-bindings and apropos: listings of key maps into "*help*".
//
// A listing walks a map's elements in order and then descends into the
// prefix map of each element that has one. Bindings can make maps lead back
// to themselves, so a map already on the way down from the top is not
// entered again. Lines are built in a growing block, never cut.
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/editor/help_lists.h"
#include "core/command/key_names.h"
#include "core/command/keymap.h"
#include "core/files/buffer_ops.h"
#include "core/text/buffers.h"

namespace {

constexpr const char* HELP_BUFFER = "*help*";
constexpr size_t KEY_COLUMN = 16;      // the name after a key in a binding line
constexpr size_t APROPOS_COLUMN = 32;  // the keys after a name in an apropos line
constexpr int APROPOS_REPLY_SIZE = 32;

// A line of text in a block that grows as needed.
struct LineText {
    char* text = nullptr;
    size_t length = 0;
    size_t capacity = 0;
    bool failed = false;
};

void add(LineText* t, const char* more, size_t n) {
    if (t->failed) return;
    if (t->length + n + 1 > t->capacity) {
        size_t want = (t->length + n + 1) * 2;
        char* grown = static_cast<char*>(mem_realloc(t->text, want));
        if (!grown) {
            report_no_memory(int64_t(want));
            t->failed = true;
            return;
        }
        t->text = grown;
        t->capacity = want;
    }
    std::memcpy(t->text + t->length, more, n);
    t->length += n;
    t->text[t->length] = '\0';
}

void add(LineText* t, const char* more) {
    add(t, more, std::strlen(more));
}

void add_key(LineText* t, int key) {
    char name[32];
    int n = key_to_text(name, sizeof name, KeyCode(key));
    add(t, name, size_t(n));
}

// Blanks up to column, at least one.
void pad(LineText* t, size_t column) {
    do add(t, " ", 1);
    while (t->length < column && !t->failed);
}

void cut(LineText* t, size_t length) {
    if (t->failed || length > t->length) return;
    t->length = length;
    if (t->text) t->text[length] = '\0';
}

// The maps from the top of a listing down to the one being listed.
struct MapPath {
    const Keymap* map;
    const MapPath* up;
};

bool on_path(const Keymap* map, const MapPath* path) {
    for (; path; path = path->up)
        if (path->map == map) return true;
    return false;
}

// The element's prefix key: its first null entry.
int prefix_key_of(const KeymapElement& e) {
    for (int k = e.first_key; k <= e.last_key; ++k)
        if (!e.commands[k - e.first_key]) return k;
    return -1;
}

bool add_line(Buffer* help, const LineText& t) {
    return !t.failed && buffer_add_line(help, t.text ? t.text : "") != nullptr;
}

// The lines of map, each starting with the key text in line[0 .. prefix).
bool list_bindings(Buffer* help, LineText* line, size_t prefix, Keymap* map, const MapPath* up) {
    const MapPath here = {map, up};
    if (!buffer_add_line(help, "")) return false;
    int last = -1;
    for (int i = 0; i < map->count; ++i) {
        const KeymapElement& e = map->elements[i];
        const char* default_name = command_name_of(map->default_command);
        if (map->default_command != map_fallthrough && last + 1 < e.first_key && default_name) {
            cut(line, prefix);
            add_key(line, last + 1);
            if (e.first_key - 1 > last + 1) {
                add(line, " .. ");
                add_key(line, e.first_key - 1);
            }
            pad(line, KEY_COLUMN);
            add(line, default_name);
            if (!add_line(help, *line)) return false;
        }
        last = e.last_key;
        for (int k = e.first_key; k <= e.last_key; ++k) {
            CommandFn fn = e.commands[k - e.first_key];
            if (fn == map_fallthrough) continue;
            const char* name = fn ? command_name_of(fn) : name_of_map(e.prefix_map);
            if (!name) continue;
            cut(line, prefix);
            add_key(line, k);
            pad(line, KEY_COLUMN);
            add(line, name);
            if (!add_line(help, *line)) return false;
        }
    }
    for (int i = 0; i < map->count; ++i) {
        const KeymapElement& e = map->elements[i];
        if (!e.prefix_map || on_path(e.prefix_map, &here)) continue;
        int key = prefix_key_of(e);
        if (key < 0) continue;
        cut(line, prefix);
        add_key(line, key);
        add(line, " ");
        if (line->failed) return false;
        if (!list_bindings(help, line, line->length, e.prefix_map, &here)) return false;
    }
    return true;
}

// What apropos looks for: a command, or for a prefix name the map it names.
struct Wanted {
    CommandFn fn;
    const Keymap* prefix_map;
};

// Appends to line every key of map (and of the maps below it) bound to
// wanted; keys is the key text leading to map.
void list_keys(const Wanted& wanted, LineText* line, bool* any, LineText* keys, size_t prefix,
               Keymap* map, const MapPath* up) {
    const MapPath here = {map, up};
    auto add_found = [&](int first, int second) {
        cut(keys, prefix);
        add_key(keys, first);
        if (second > first) {
            add(keys, " .. ");
            add_key(keys, second);
        }
        if (*any) {
            add(line, ", ");
        } else {
            pad(line, APROPOS_COLUMN);
            *any = true;
        }
        if (!keys->failed)
            add(line, keys->text, keys->length);
        else
            line->failed = true;
    };
    int last = -1;
    for (int i = 0; i < map->count; ++i) {
        const KeymapElement& e = map->elements[i];
        if (wanted.fn && map->default_command == wanted.fn && last + 1 < e.first_key)
            add_found(last + 1, e.first_key - 1);
        last = e.last_key;
        for (int k = e.first_key; k <= e.last_key; ++k) {
            CommandFn fn = e.commands[k - e.first_key];
            bool match = wanted.fn ? fn == wanted.fn
                                   : !fn && e.prefix_map && e.prefix_map == wanted.prefix_map;
            if (match) add_found(k, k);
        }
    }
    for (int i = 0; i < map->count; ++i) {
        const KeymapElement& e = map->elements[i];
        if (!e.prefix_map || on_path(e.prefix_map, &here)) continue;
        int key = prefix_key_of(e);
        if (key < 0) continue;
        cut(keys, prefix);
        add_key(keys, key);
        add(keys, " ");
        if (keys->failed) return;
        list_keys(wanted, line, any, keys, keys->length, e.prefix_map, &here);
    }
}

// "*help*", emptied; null when it cannot be had.
Buffer* fresh_help_buffer() {
    Buffer* help = find_buffer(HELP_BUFFER, true);
    if (!help || clear_buffer(help) != STATUS_TRUE) return nullptr;
    return help;
}

CommandStatus show_help(Buffer* help) {
    help->flags |= BUF_READONLY;
    return status_of(reveal_buffer_at_top(help));
}

}  // namespace

CommandStatus describe_bindings(int, int16_t) {
    Buffer* bp = current_buffer;
    Buffer* help = fresh_help_buffer();
    if (!help) return STATUS_FALSE;
    LineText line;
    bool ok = true;
    for (int i = bp->mode_count; i >= 1 && ok; --i) {
        cut(&line, 0);
        add(&line, "Local keybindings for mode ");
        add(&line, bp->modes[i]->name);
        add(&line, ":");
        ok = add_line(help, line) && list_bindings(help, &line, 0, bp->modes[i]->map, nullptr) &&
             buffer_add_line(help, "") != nullptr;
    }
    Keymap* main_map = keymap_by_name("main");
    ok = ok && main_map && buffer_add_line(help, "Global bindings:") &&
         list_bindings(help, &line, 0, main_map, nullptr);
    mem_release(line.text);
    if (!ok) return STATUS_FALSE;
    return show_help(help);
}

CommandStatus apropos(int, int16_t) {
    char text[APROPOS_REPLY_SIZE];
    CommandStatus s = prompt_read("apropos: ", text, sizeof text, PROMPT_FRESH);
    if (s == STATUS_ABORT) return STATUS_ABORT;
    if (s != STATUS_TRUE) text[0] = '\0';  // an empty reply matches every name
    Buffer* help = fresh_help_buffer();
    if (!help) return STATUS_FALSE;
    Keymap* main_map = keymap_by_name("main");
    if (!main_map) return STATUS_FALSE;
    LineText line;
    LineText keys;
    bool ok = true;
    for (int i = 0; i < command_count() && ok; ++i) {
        CommandName entry = command_entry(i);
        if (!entry.name) {
            echo_message("Internal error! loadfunct");
            ok = false;
            break;
        }
        if (entry.name[0] == '%' || !std::strstr(entry.name, text)) continue;
        cut(&line, 0);
        add(&line, entry.name);
        bool any = false;
        const Wanted wanted = {entry.fn, entry.fn ? nullptr : keymap_by_name(entry.name)};
        if (wanted.fn || wanted.prefix_map)
            list_keys(wanted, &line, &any, &keys, 0, main_map, nullptr);
        ok = add_line(help, line);
    }
    mem_release(line.text);
    mem_release(keys.text);
    if (!ok) return STATUS_FALSE;
    return show_help(help);
}
