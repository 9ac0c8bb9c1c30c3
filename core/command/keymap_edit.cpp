// Changing bindings in place: set_binding extends, splits or adds elements,
// and enlarge_map replaces a full map by a larger copy.
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/echo.h"
#include "core/command/keymap.h"

namespace {

// A map replaced by a larger copy is kept, never freed: a caller may still
// hold it for the rest of its command.
Keymap** replaced_maps = nullptr;
int replaced_count = 0;

void keep_replaced(Keymap* map) {
    auto** grown = static_cast<Keymap**>(
        mem_realloc(replaced_maps, sizeof(Keymap*) * size_t(replaced_count + 1)));
    if (!grown) return;  // the map then simply stays where it was
    replaced_maps = grown;
    replaced_maps[replaced_count++] = map;
}

CommandFn* new_commands(int count) {
    auto* array = static_cast<CommandFn*>(mem_alloc(sizeof(CommandFn) * size_t(count)));
    if (!array) echo_message("Out of memory");
    return array;
}

// The maps reachable from the named maps, each once (maps may refer to each
// other in a cycle): malloc'd, with their count; null when memory ran out.
struct MapList {
    Keymap** maps;
    int count;
    int room;
};

bool list_has(const MapList& list, const Keymap* map) {
    for (int i = 0; i < list.count; ++i)
        if (list.maps[i] == map) return true;
    return false;
}

bool list_add(MapList* list, Keymap* map) {
    if (list->count == list->room) {
        const int room = list->room == 0 ? 16 : list->room * 2;
        auto** grown =
            static_cast<Keymap**>(mem_realloc(list->maps, sizeof(Keymap*) * size_t(room)));
        if (!grown) return false;
        list->maps = grown;
        list->room = room;
    }
    list->maps[list->count++] = map;
    return true;
}

// Every map reachable from the named maps; false when memory ran out.
bool reachable_maps(MapList* found) {
    *found = {};
    for (int i = 0; i < MAP_NAME_COUNT; ++i) {
        Keymap* map = map_names[i].map;
        if (map && !list_has(*found, map) && !list_add(found, map)) return false;
    }
    // The list is its own work queue: each map's prefix maps join its end.
    for (int next = 0; next < found->count; ++next) {
        const Keymap* map = found->maps[next];
        for (int i = 0; i < map->count; ++i) {
            Keymap* prefix = map->elements[i].prefix_map;
            if (prefix && !list_has(*found, prefix) && !list_add(found, prefix)) return false;
        }
    }
    return true;
}

// Replaces references to old_map by new_map in the named maps and in every
// map reachable from them, the copy included (it holds the old map's
// elements, which may lead back to it). False, with nothing changed, when
// memory ran out.
bool repoint_prefix_maps(Keymap* old_map, Keymap* new_map) {
    MapList maps;
    if (!reachable_maps(&maps)) {
        mem_release(maps.maps);
        return false;
    }
    for (int i = 0; i < MAP_NAME_COUNT; ++i)
        if (map_names[i].map == old_map) map_names[i].map = new_map;
    for (int m = 0; m <= maps.count; ++m) {
        Keymap* map = m < maps.count ? maps.maps[m] : new_map;
        if (map == old_map) continue;
        for (int i = 0; i < map->count; ++i)
            if (map->elements[i].prefix_map == old_map) map->elements[i].prefix_map = new_map;
    }
    mem_release(maps.maps);
    return true;
}

// Makes room for one more element at index `at`; false when the map cannot grow.
bool open_element(Keymap*& map, int at) {
    if (map->count >= map->capacity) {
        Keymap* bigger = enlarge_map(map);
        if (!bigger) return false;
        map = bigger;
    }
    std::memmove(map->elements + at + 1, map->elements + at,
                 sizeof(KeymapElement) * size_t(map->count - at));
    ++map->count;
    return true;
}

CommandStatus finish_prefix(Keymap* map, KeymapElement* e, KeyCode key, Keymap* prefix_map) {
    if (prefix_map) {
        e->prefix_map = prefix_map;
        return STATUS_TRUE;
    }
    auto* fresh = static_cast<Keymap*>(mem_calloc(1, sizeof(Keymap)));
    auto* elements = static_cast<KeymapElement*>(mem_calloc(4, sizeof(KeymapElement)));
    if (!fresh || !elements) {
        mem_release(fresh);
        mem_release(elements);
        echo_message("Out of memory");
        e->commands[key - e->first_key] = map->default_command;
        return STATUS_FALSE;
    }
    fresh->capacity = 4;
    fresh->default_command = map_fallthrough;
    fresh->elements = elements;
    e->prefix_map = fresh;
    return STATUS_TRUE;
}

}  // namespace

Keymap* enlarge_map(Keymap* map) {
    auto* bigger = static_cast<Keymap*>(mem_alloc(sizeof(Keymap)));
    auto* elements =
        static_cast<KeymapElement*>(mem_calloc(size_t(map->capacity) + 3, sizeof(KeymapElement)));
    if (!bigger || !elements) {
        mem_release(bigger);
        mem_release(elements);
        echo_message("Out of memory");
        return nullptr;
    }
    std::memcpy(elements, map->elements, sizeof(KeymapElement) * size_t(map->count));
    bigger->count = map->count;
    bigger->capacity = int16_t(map->capacity + 3);
    bigger->default_command = map->default_command;
    bigger->elements = elements;
    if (!repoint_prefix_maps(map, bigger)) {
        mem_release(bigger);
        mem_release(elements);
        echo_message("Out of memory");
        return nullptr;
    }
    keep_replaced(map);
    return bigger;
}

namespace {

// Splits element e in two around key, to be made a prefix key beside the
// element's own: the copy that holds key loses the prefix map, the other
// keeps it and its prefix key. The map may be replaced by a larger copy.
// Gives the copy that holds key; null when memory ran out.
KeymapElement* split_element(Keymap*& map, KeymapElement* e, KeyCode key) {
    int i = key - e->first_key;
    bool before = true;  // the element's prefix key lies after key
    for (int k = 0; k < i; ++k) before = before && e->commands[k] != nullptr;
    int index = int(e - map->elements);
    int length = e->last_key - key + (before ? 0 : 1);
    if (map->count >= map->capacity) {
        Keymap* bigger = enlarge_map(map);
        if (!bigger) return nullptr;
        map = bigger;
        e = map->elements + index;
    }
    CommandFn* tail = new_commands(length > 0 ? length : 1);
    if (!tail) return nullptr;
    e->commands[i] = nullptr;
    int from = i + (before ? 1 : 0);
    for (int k = 0; k < length; ++k) tail[k] = e->commands[from + k];
    open_element(map, index);  // room is there now
    KeymapElement* first = map->elements + index;
    KeymapElement* second = first + 1;
    first->last_key = KeyCode(before ? key : key - 1);
    second->first_key = KeyCode(before ? key + 1 : key);
    second->commands = tail;
    KeymapElement* holder = before ? first : second;
    holder->prefix_map = nullptr;
    return holder;
}

// Extends element p up to key, the keys between falling to the default.
bool extend_up(const Keymap* map, KeymapElement* p, KeyCode key, CommandFn fn) {
    int length = key - p->first_key + 1;
    CommandFn* array = new_commands(length);
    if (!array) return false;
    int old_length = p->last_key - p->first_key + 1;
    for (int k = 0; k < old_length; ++k) array[k] = p->commands[k];
    for (int k = old_length; k < length - 1; ++k) array[k] = map->default_command;
    array[length - 1] = fn;
    p->last_key = key;
    p->commands = array;
    return true;
}

// Extends element n down to key, the keys between falling to the default.
bool extend_down(const Keymap* map, KeymapElement* n, KeyCode key, CommandFn fn) {
    int gap = n->first_key - key;
    int length = n->last_key - key + 1;
    CommandFn* array = new_commands(length);
    if (!array) return false;
    array[0] = fn;
    for (int k = 1; k < gap; ++k) array[k] = map->default_command;
    int old_length = n->last_key - n->first_key + 1;
    for (int k = 0; k < old_length; ++k) array[gap + k] = n->commands[k];
    n->first_key = key;
    n->commands = array;
    return true;
}

// Binds a key that lies outside every element (e is the element after it,
// or the end): extends the nearer neighbour within four keys, else adds an
// element of its own. A new prefix key does not join an element that has
// one. Gives the element that holds key; null when memory ran out.
KeymapElement* bind_outside(Keymap*& map, KeymapElement* e, KeyCode key, CommandFn fn) {
    KeymapElement* begin = map->elements;
    KeymapElement* end = map->elements + map->count;
    KeymapElement* p = e > begin ? e - 1 : nullptr;
    KeymapElement* n = e < end ? e : nullptr;
    int gap_p = (!p || (!fn && p->prefix_map)) ? 1000 : key - p->last_key;
    int gap_n = (!n || (!fn && n->prefix_map)) ? 1000 : n->first_key - key;
    if (gap_p <= 4 && gap_n >= gap_p) return extend_up(map, p, key, fn) ? p : nullptr;
    if (gap_n <= 4) return extend_down(map, n, key, fn) ? n : nullptr;
    int index = int(e - begin);
    CommandFn* array = new_commands(1);
    if (!array) return nullptr;
    if (!open_element(map, index)) {
        mem_release(array);
        return nullptr;
    }
    array[0] = fn;
    KeymapElement* added = map->elements + index;
    *added = {key, key, array, nullptr};
    return added;
}

}  // namespace

CommandStatus set_binding(Keymap* map, KeyCode key, CommandFn fn, Keymap* prefix_map,
                          KeymapElement** bound) {
    // A key bound to its own map leads to the map as it is after any
    // enlargement below, not to the copy left behind.
    Keymap* const entry_map = map;
    auto own = [&](Keymap* prefix) { return prefix == entry_map ? map : prefix; };
    KeymapElement* unused;
    if (!bound) bound = &unused;
    KeymapElement* e = lookup_key(map, key).element;
    *bound = e;
    bool inside = e < map->elements + map->count && e->first_key <= key;
    if (inside) {
        int i = key - e->first_key;
        if (e->commands[i] == fn && (fn || !prefix_map || prefix_map == e->prefix_map))
            return STATUS_TRUE;
        if (!fn && e->prefix_map && e->commands[i] != nullptr) {
            // The element already has another prefix key.
            KeymapElement* holder = split_element(map, e, key);
            if (!holder) return STATUS_FALSE;
            *bound = holder;
            return finish_prefix(map, holder, key, own(prefix_map));
        }
        if (e->commands[i] == nullptr) e->prefix_map = nullptr;
        e->commands[i] = fn;
        if (fn) return STATUS_TRUE;
        return finish_prefix(map, e, key, own(prefix_map));
    }
    KeymapElement* holder = bind_outside(map, e, key, fn);
    if (!holder) return STATUS_FALSE;
    *bound = holder;
    if (fn) return STATUS_TRUE;
    return finish_prefix(map, holder, key, own(prefix_map));
}
