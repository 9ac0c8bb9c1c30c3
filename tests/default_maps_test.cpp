// The default maps: their layout and the help listings match the golden
// files (set MORVAX_WRITE_GOLDEN=1 to rewrite them after a change meant to
// show), and a binding changed in an array that maps share changes in each.
// Both builds run these, each against its own golden files (MORVAX_GOLDEN_DIR).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/command/bind.h"
#include "core/command/keymap.h"
#include "core/editor/map_rows.h"
#include "tests/support/harness.h"
#include "tests/support/map_dump.h"

namespace {

void expect_golden(const std::string& actual, const std::string& name) {
    const std::string path = std::string(MORVAX_GOLDEN_DIR) + "/" + name;
    if (std::getenv("MORVAX_WRITE_GOLDEN")) {
        std::ofstream(std::string(MORVAX_SOURCE_DIR) + "/" + path, std::ios::binary) << actual;
    }
    EXPECT_EQ(actual, read_golden(path.c_str())) << path;
}

}  // namespace

TEST(DefaultMaps, LayoutAsTheGoldenFileHasIt) {
    start_editor();
    expect_golden(dump_default_maps(), "default_maps.txt");
}

TEST(DefaultMaps, HelpListingsAsTheGoldenFileHasThem) {
    expect_golden(dump_help_listings(), "help_listings.txt");
}

// Where maps share a command array, binding a key in one rebinds it in the
// others; a map with an array of its own keeps its binding.
TEST(DefaultMaps, SharedArraysRebindTogether) {
    struct Case {
        const char* map;
        const char* keys;
        std::vector<const char*> sharing;     // maps whose binding follows
        const char* apart;                    // a map whose binding does not, or null
        std::vector<const char*> same_array;  // other keys of `map` on the same array
    };
    const Case cases[] = {
        {"main", "Page-Up", {"dired", "blist"}, nullptr, {}},
        {"dired", "C-a", {"blist"}, "main", {}},
        {"blist", "SPC", {"dired"}, "main", {}},
        {"dired", "DEL", {"blist"}, "main", {}},
        {"blist", "RET", {"dired"}, "main", {}},
        {"C", ")", {}, nullptr, {"]", "}"}},
    };
    // Each case binds keys no earlier case touched, and puts the key back.
    start_editor();
    for (const Case& c : cases) {
        const std::vector<KeyCode> keys = parse_keys(c.keys);
        ASSERT_EQ(keys.size(), 1u) << c.keys;
        const CommandFn original = binding_of(c.map, keys);
        const CommandFn before = c.apart ? binding_of(c.apart, keys) : nullptr;
        ASSERT_EQ(
            bind_key_sequence(keymap_by_name(c.map), "what-line", keys.data(), int(keys.size())),
            STATUS_TRUE)
            << c.map << " " << c.keys;
        const CommandFn what_line = command_by_name("what-line");
        EXPECT_EQ(binding_of(c.map, keys), what_line) << c.map << " " << c.keys;
        for (const char* other : c.sharing)
            EXPECT_EQ(binding_of(other, keys), what_line) << c.map << " " << c.keys << " " << other;
        if (c.apart) {
            EXPECT_EQ(binding_of(c.apart, keys), before) << c.apart << " " << c.keys;
        }
        for (const char* other : c.same_array)
            EXPECT_EQ(binding_of(c.map, parse_keys(other)), what_line) << c.keys << " " << other;
        // The maps live for the whole process: later tests in it expect the
        // defaults.
        set_binding(keymap_by_name(c.map), keys[0], original, nullptr);
        EXPECT_EQ(binding_of(c.map, keys), original) << c.map << " " << c.keys;
    }
}

// Every row says what its keys run: a sequence of one key from the row's own
// map, a longer one typed from "main".
TEST(DefaultMaps, EveryRowRunsItsCommand) {
    start_editor();
    ASSERT_TRUE(default_maps_ready());
    int rows = 0;
    for (const MapRows& m : default_maps()) {
        const char* own = name_of_map(m.map);
        for (const ElementRows& e : m.elements) {
            for (const BindingRow& row : e.block->rows) {
                if (!row.keys) continue;  // a key without a name
                const std::vector<KeyCode> keys = parse_keys(row.keys);
                ASSERT_FALSE(keys.empty()) << row.keys;
                const char* start = keys.size() > 1 ? "main" : own;
                const CommandFn expected = row.command ? command_by_name(row.command) : row.unnamed;
                EXPECT_EQ(binding_of(start, keys), expected) << own << ": " << row.keys;
                if (!expected) {
                    Keymap* map = keymap_by_name(start);
                    for (size_t i = 0; i + 1 < keys.size(); ++i)
                        map = lookup_key(map, keys[i]).prefix_map;
                    EXPECT_EQ(lookup_key(map, keys.back()).prefix_map, keymap_by_name(row.command))
                        << own << ": " << row.keys;
                }
                ++rows;
            }
        }
    }
    EXPECT_GT(rows, 100);
}
