// The command-name table and changing bindings in place.
#include <gtest/gtest.h>

#include <cstring>

#include "core/command/command_table.h"
#include "core/command/dispatch.h"
#include "core/command/extended.h"
#include "core/command/keymap.h"
#include "core/display/window_cmds.h"
#include "core/edit/motion.h"
#include "core/edit/self_insert.h"
#include "core/editor/main_loop.h"

// Neighbouring names must compare strictly ascending by strcmp, so the table has no duplicates,
// and each name must be found at its own index. With the second argument true, a name that is
// missing gives a nearby index instead of -1. "%" sorts before everything and gives 0, "zzz" gives
// the last index, and "scroll-q" lands on "scroll-other-window".
TEST(CommandTable, SortedUniqueAndFoundByBinarySearch) {
    for (int i = 1; i < command_table_size; ++i)
        EXPECT_LT(std::strcmp(command_table[i - 1].name, command_table[i].name), 0)
            << command_table[i - 1].name << " / " << command_table[i].name;
    for (int i = 0; i < command_table_size; ++i)
        EXPECT_EQ(command_index(command_table[i].name, false), i) << command_table[i].name;
    // "%-crash-check" is the first entry, which is why "%" counts as below the first name.
    EXPECT_EQ(command_index("%-crash-check", false), 0);
    EXPECT_EQ(command_index("%", false), -1);  // below the first name
    EXPECT_EQ(command_index("%", true), 0);
    EXPECT_EQ(command_index("zzz", false), -1);
    EXPECT_EQ(command_index("zzz", true), command_table_size - 1);
    int near = command_index("scroll-q", true);
    EXPECT_STREQ(command_table[near].name, "scroll-other-window");
}

// Prefix map names have entries in the table, yet command_by_name gives null for them.
// command_name_of maps a function pointer back to its table name and gives null for null.
TEST(CommandTable, PrefixNamesHaveNoCommand) {
    for (const char* name : {"c-x 4 prefix", "c-x prefix", "esc prefix", "help"}) {
        EXPECT_GE(command_index(name, false), 0) << name;
        EXPECT_EQ(command_by_name(name), nullptr) << name;
    }
    EXPECT_EQ(command_by_name("next-line"), next_line);
    EXPECT_STREQ(command_name_of(next_line), "next-line");
    EXPECT_EQ(command_name_of(nullptr), nullptr);
}

// lookup_key returns a binding that holds both a function and a prefix map. A prefix key such as
// C-x has a null function and a non-null prefix_map. An unbound key such as C-c gives
// map_fallthrough, not null.
TEST(Keymap, DefaultLookupsAndPrefixes) {
    Keymap* main_map = keymap_by_name("main");
    EXPECT_EQ(lookup_key(main_map, 14).fn, next_line);  // C-n
    EXPECT_EQ(lookup_key(main_map, 'a').fn, self_insert_command);
    EXPECT_EQ(lookup_key(main_map, 3).fn, map_fallthrough);  // C-c
    EXPECT_EQ(lookup_key(main_map, 24).fn, nullptr);         // C-x
    EXPECT_EQ(lookup_key(main_map, 24).prefix_map, keymap_by_name("c-x prefix"));
    EXPECT_EQ(lookup_key(main_map, 261).fn, scroll_down);  // Page-Up
    EXPECT_EQ(lookup_key(keymap_by_name("esc prefix"), 'x').fn, execute_extended_command);
    EXPECT_EQ(lookup_key(keymap_by_name("c-x prefix"), '2').fn, split_window_vertically);
    EXPECT_STREQ(name_of_map(keymap_by_name("blist")), "blist");
    EXPECT_EQ(map_by_name("nonesuch"), nullptr);
}

// Key 3 already lies inside one of main's key ranges, so rebinding it changes that element in
// place, and the element count stays the same.
TEST(Keymap, BindInsideAnElementKeepsTheCount) {
    Keymap* map = keymap_by_name("main");
    int count = map->count;
    EXPECT_EQ(set_binding(map, 3, next_line, nullptr), STATUS_TRUE);
    EXPECT_EQ(map->count, count);
    EXPECT_EQ(lookup_key(map, 3).fn, next_line);
}

// The dired and blist maps read key 261 from the same storage as main, so one set_binding on main
// shows up in all three maps.
TEST(Keymap, SharedArraysChangeTogether) {
    Keymap* main_map = keymap_by_name("main");
    set_binding(main_map, 261, next_line, nullptr);
    EXPECT_EQ(lookup_key(keymap_by_name("dired"), 261).fn, next_line);
    EXPECT_EQ(lookup_key(keymap_by_name("blist"), 261).fn, next_line);
}

// Binding key 10 extends the first element (6..7) up to 10 rather than adding a new one. The new
// gap keys 8 and 9 fall through, and 7 keeps its old command.
TEST(Keymap, NearKeyExtendsAnElementFarKeyAddsOne) {
    Keymap* map = keymap_by_name("c-x 4 prefix");  // elements 6..7 and b..f
    ASSERT_EQ(set_binding(map, 10, next_line, nullptr), STATUS_TRUE);
    EXPECT_EQ(map->count, 2);
    EXPECT_EQ(map->elements[0].last_key, 10);
    EXPECT_EQ(lookup_key(map, 8).fn, map_fallthrough);
    EXPECT_EQ(lookup_key(map, 10).fn, next_line);
    EXPECT_EQ(lookup_key(map, 7).fn, keyboard_quit);

    // 'T' is far from both elements, so a third element is needed. The map moves to a new block
    // that has three more slots. keymap_by_name and the c-x prefix binding for '4' both point at
    // the new block.
    int capacity = map->capacity;
    ASSERT_EQ(set_binding(map, 'T', previous_line, nullptr), STATUS_TRUE);
    EXPECT_EQ(map->count, 2);  // the old block is left as it was
    Keymap* grown = keymap_by_name("c-x 4 prefix");
    EXPECT_NE(grown, map);
    EXPECT_EQ(grown->count, 3);
    EXPECT_EQ(grown->capacity, capacity + 3);
    EXPECT_EQ(lookup_key(grown, 'T').fn, previous_line);
    // The map that leads to it follows the copy.
    EXPECT_EQ(lookup_key(keymap_by_name("c-x prefix"), '4').prefix_map, grown);
}

// Binding a key to a null function with no map gives it a fresh, empty prefix map, and every key
// in that map falls through. Key 3 sits inside an existing element, so the element is split and
// the count rises by one. main is fetched again because it may have moved. Neighbours 1, 7 and 8
// keep their bindings.
TEST(Keymap, SecondPrefixKeySplitsTheElement) {
    Keymap* map = keymap_by_name("main");
    Keymap* help = keymap_by_name("help");
    int count = map->count;
    ASSERT_EQ(set_binding(map, 3, nullptr, nullptr), STATUS_TRUE);
    map = keymap_by_name("main");
    EXPECT_EQ(map->count, count + 1);
    EXPECT_EQ(lookup_key(map, 3).fn, nullptr);
    Keymap* fresh = lookup_key(map, 3).prefix_map;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->count, 0);
    EXPECT_EQ(lookup_key(fresh, 'a').fn, map_fallthrough);
    EXPECT_EQ(lookup_key(map, 8).fn, nullptr);
    EXPECT_EQ(lookup_key(map, 8).prefix_map, help);
    EXPECT_EQ(lookup_key(map, 1).fn, beginning_of_line);
    EXPECT_EQ(lookup_key(map, 7).fn, keyboard_quit);
}

// Five far keys (150 to 190) force main to grow. The prefix_map held by c-x prefix must then lead
// to the new copy. main is fetched again after each binding because each one may move it.
TEST(Keymap, CyclicPrefixMapsStillGrow) {
    // C-x C-a leads back to "main": the maps refer to each other in a cycle.
    Keymap* cx = keymap_by_name("c-x prefix");
    ASSERT_EQ(set_binding(cx, 1, nullptr, keymap_by_name("main")), STATUS_TRUE);
    Keymap* main_map = keymap_by_name("main");
    for (KeyCode key = 150; key < 200; key += 10) {  // enough new elements to grow
        ASSERT_EQ(set_binding(main_map, key, next_line, nullptr), STATUS_TRUE);
        main_map = keymap_by_name("main");
    }
    EXPECT_EQ(lookup_key(keymap_by_name("c-x prefix"), 1).prefix_map, keymap_by_name("main"));
    EXPECT_EQ(lookup_key(keymap_by_name("main"), 170).fn, next_line);
}

// A map whose binding leads to itself must, after growing, lead to its own new copy rather than
// the old block.
TEST(Keymap, AMapLeadingToItselfFollowsItsOwnGrowth) {
    // C-x C-a leads back to "c-x prefix" itself.
    Keymap* cx = keymap_by_name("c-x prefix");
    ASSERT_EQ(set_binding(cx, 1, nullptr, cx), STATUS_TRUE);
    for (KeyCode key = 150; key < 200; key += 10) {  // enough new elements to grow
        cx = keymap_by_name("c-x prefix");
        ASSERT_EQ(set_binding(cx, key, next_line, nullptr), STATUS_TRUE);
    }
    cx = keymap_by_name("c-x prefix");
    ASSERT_EQ(lookup_key(cx, 1).fn, nullptr);
    Keymap* loop = lookup_key(cx, 1).prefix_map;
    EXPECT_EQ(loop, cx);
    EXPECT_EQ(lookup_key(loop, 190).fn, next_line);
}
