/*
 * Renders the default key maps and the help listings as text to compare with golden files.
 * dump_default_maps walks map_names in order. It prints each map's header, then each element's key
 * range, prefix map and bound commands. It records each element's command array so that a later
 * element sharing it names the first holder. dump_help_listings starts the editor, switches modes
 * on, and captures the *help* buffer after describe-bindings and after apropos. read_golden loads
 * a file relative to MORVAX_SOURCE_DIR.
 */
#include "tests/support/map_dump.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/command/dispatch.h"
#include "core/command/key_names.h"
#include "core/command/keymap.h"
#include "core/edit/basic.h"
#include "core/edit/brackets.h"
#include "core/editor/buffer_cmds.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"

namespace {

std::string key_text(KeyCode key) {
    char text[16];
    key_to_text(text, sizeof text, key);
    // An empty name from key_to_text means the key has no printed form; its number in parentheses
    // keeps the listing's keys distinct.
    return text[0] ? text : "(" + std::to_string(key) + ")";
}

// Commands without a name in the table, by what they do.
std::string command_text(CommandFn fn) {
    // A null command marks a prefix. Names from the command table come next, and the comparisons
    // after them label only the unnamed functions this dump knows.
    if (!fn) return "(prefix)";
    if (const char* name = command_name_of(fn)) return name;
    if (fn == map_fallthrough) return "(fallthrough)";
    if (fn == tab_command) return "(tab)";
    if (fn == run_named_command) return "(named command)";
    if (fn == close_bracket) return "(close bracket)";
    if (fn == blist_kill) return "(blist kill)";
    if (fn == blist_save) return "(blist save)";
    if (fn == blist_show) return "(blist show)";
    return "(unknown)";
}

struct SeenArray {
    CommandFn* commands;
    std::string where;
};

}  // namespace

std::string dump_default_maps() {
    std::ostringstream out;
    std::vector<SeenArray> seen;
    for (const MapName& entry : map_names) {
        const Keymap* map = entry.map;
        out << '"' << entry.name << "\": " << map->count << " of " << map->capacity << ", default "
            << command_text(map->default_command) << '\n';
        for (int i = 0; i < map->count; ++i) {
            const KeymapElement& e = map->elements[i];
            const std::string where = std::string(entry.name) + " " + std::to_string(i + 1);
            out << "  " << i + 1 << ": " << key_text(e.first_key) << " .. " << key_text(e.last_key);
            if (e.prefix_map) {
                const char* name = name_of_map(e.prefix_map);
                out << ", prefix map " << (name ? name : "(unnamed)");
            }
            // Only the first earlier element with the same array is named. The current element is
            // recorded even when its array was already seen.
            for (const SeenArray& s : seen)
                if (s.commands == e.commands) {
                    out << ", the array of " << s.where;
                    break;
                }
            seen.push_back({e.commands, where});
            out << '\n';
            // The range is inclusive and commands is indexed from first_key: with first_key 'a',
            // key 'c' reads commands[2].
            for (int key = e.first_key; key <= e.last_key; ++key) {
                const CommandFn fn = e.commands[key - e.first_key];
                if (fn != map_fallthrough)
                    out << "    " << key_text(KeyCode(key)) << ' ' << command_text(fn) << '\n';
            }
        }
    }
    return out.str();
}

std::string dump_help_listings() {
    start_editor();
    type_command("cmode");
    type_command("auto-fill-mode");
    type_command("auto-indent-mode");
    type_keys("C-h b");
    run_until_idle();
    std::string text = "describe-bindings:\n";
    // The listing text is appended only when a *help* buffer exists; otherwise the heading stands
    // alone.
    if (Buffer* help = find_buffer("*help*", false)) text += text_of(help);
    type_keys("C-h a RET");
    run_until_idle();
    text += "\napropos:\n";
    if (Buffer* help = find_buffer("*help*", false)) text += text_of(help);
    return text + '\n';
}

std::string read_golden(const char* path) {
    // A missing file leaves the stream unopened, so streaming its rdbuf writes nothing and the
    // result is empty.
    std::ifstream in(std::string(MORVAX_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
