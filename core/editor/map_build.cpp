/*
 * Builds the key maps from their rows at start-up. Each distinct block gets its command array
 * once, carved in order from one shared commands span. Later elements naming the same block reuse
 * that array, so a binding changed in place shows in each. fill_block makes every key of a block
 * fall through, then writes each row's command at the key's offset. A row naming a map instead of
 * a command leaves a null entry, and that map becomes the block's prefix map. Element ranges are
 * cut at the build's last function key.
 */
#include <algorithm>
#include <string_view>

#include "core/command/command_build.h"
#include "core/editor/map_rows.h"

namespace {

// A block whose array is built, for the elements that name it later.
struct BuiltBlock {
    const BindingBlock* block;
    CommandFn* commands;
    Keymap* prefix_map;
};

// Fills a block's array: every key falls through but those its rows bind.
// Gives the map a prefix row leads to, or null.
Keymap* fill_block(const BindingBlock& block, KeyRange range, CommandFn* commands) {
    std::fill(commands, commands + (range.last - range.first + 1), map_fallthrough);
    Keymap* prefix_map = nullptr;
    for (const BindingRow& row : block.rows) {
        CommandFn fn = row.unnamed;
        if (row.command) {
            fn = command_by_name(row.command);
            // Only the last row naming a map is kept as the block's prefix map.
            if (!fn) prefix_map = keymap_by_name(row.command);
        }
        // The array starts at range.first, so the key 0x08 in a block starting at 0x00 lands in
        // entry 8.
        commands[row_key(row) - range.first] = fn;
    }
    return prefix_map;
}

}  // namespace

// For "C-x C-s" the text after the last space, "C-s", is parsed. A single key such as "C-s" is
// parsed whole.
KeyCode row_key(const BindingRow& row) {
    if (!row.keys) return row.key;
    const std::string_view keys = row.keys;
    const size_t space = keys.rfind(' ');
    return parse_key(space == std::string_view::npos ? keys : keys.substr(space + 1));
}

bool build_maps(std::span<const MapRows> maps, std::span<CommandFn> commands) {
    // Up to 128 distinct blocks, matched by pointer, the same limit commands_needed counts with.
    BuiltBlock built[128];
    int built_count = 0;
    size_t used = 0;
    for (const MapRows& m : maps) {
        int count = 0;
        for (const ElementRows& e : m.elements) {
            const BuiltBlock* found = nullptr;
            for (int i = 0; i < built_count && !found; ++i)
                if (built[i].block == e.block) found = &built[i];
            if (!found) {
                const KeyRange own = parse_range(e.block->range);
                const size_t size = size_t(own.last - own.first + 1);
                // Fails when the block's array would run past the span, or when a 129th distinct
                // block appears. Maps filled before this point stay filled.
                if (used + size > commands.size() || built_count == int(std::size(built)))
                    return false;
                CommandFn* array = commands.data() + used;
                used += size;
                built[built_count] = {e.block, array, fill_block(*e.block, own, array)};
                found = &built[built_count++];
            }
            KeyRange range = parse_range(e.range ? e.range : e.block->range);
            // Ranges reaching past the build's last function key are cut there. The block's own
            // array keeps its full length.
            range.last = std::min(range.last, command_build.last_function_key);
            m.element_room[count++] = {range.first, range.last, found->commands, found->prefix_map};
        }
        *m.map = {int16_t(count), int16_t(m.capacity), m.default_command, m.element_room};
    }
    return true;
}
