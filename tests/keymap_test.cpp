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

TEST(CommandTable, SortedUniqueAndFoundByBinarySearch) {
    for (int i = 1; i < command_table_size; ++i)
        EXPECT_LT(std::strcmp(command_table[i - 1].name, command_table[i].name), 0)
            << command_table[i - 1].name << " / " << command_table[i].name;
    for (int i = 0; i < command_table_size; ++i)
        EXPECT_EQ(command_index(command_table[i].name, false), i) << command_table[i].name;
    EXPECT_EQ(command_index("%-crash-check", false), 0);
    EXPECT_EQ(command_index("%", false), -1);  // below the first name
    EXPECT_EQ(command_index("%", true), 0);
    EXPECT_EQ(command_index("zzz", false), -1);
    EXPECT_EQ(command_index("zzz", true), command_table_size - 1);
    int near = command_index("scroll-q", true);
    EXPECT_STREQ(command_table[near].name, "scroll-other-window");
}

TEST(CommandTable, PrefixNamesHaveNoCommand) {
    for (const char* name : {"c-x 4 prefix", "c-x prefix", "esc prefix", "help"}) {
        EXPECT_GE(command_index(name, false), 0) << name;
        EXPECT_EQ(command_by_name(name), nullptr) << name;
    }
    EXPECT_EQ(command_by_name("next-line"), next_line);
    EXPECT_STREQ(command_name_of(next_line), "next-line");
    EXPECT_EQ(command_name_of(nullptr), nullptr);
}

TEST(Keymap, DefaultLookupsAndPrefixes) {
    Keymap* main_map = keymap_by_name("main");
    EXPECT_EQ(lookup_key(main_map, 14), next_line);          // C-n
    EXPECT_EQ(lookup_key(main_map, 'a'), self_insert_command);
    EXPECT_EQ(lookup_key(main_map, 3), map_fallthrough);     // C-c
    EXPECT_EQ(lookup_key(main_map, 24), nullptr);            // C-x
    EXPECT_EQ(last_element->prefix_map, keymap_by_name("c-x prefix"));
    EXPECT_EQ(lookup_key(main_map, 261), scroll_down);       // Page-Up
    EXPECT_EQ(lookup_key(keymap_by_name("esc prefix"), 'x'), execute_extended_command);
    EXPECT_EQ(lookup_key(keymap_by_name("c-x prefix"), '2'), split_window_vertically);
    EXPECT_STREQ(name_of_map(keymap_by_name("blist")), "blist");
    EXPECT_EQ(map_by_name("nonesuch"), nullptr);
}

TEST(Keymap, BindInsideAnElementKeepsTheCount) {
    Keymap* map = keymap_by_name("main");
    int count = map->count;
    lookup_key(map, 3);
    EXPECT_EQ(set_binding(map, 3, next_line, nullptr), STATUS_TRUE);
    EXPECT_EQ(map->count, count);
    EXPECT_EQ(lookup_key(map, 3), next_line);
}

TEST(Keymap, SharedArraysChangeTogether) {
    Keymap* main_map = keymap_by_name("main");
    lookup_key(main_map, 261);
    set_binding(main_map, 261, next_line, nullptr);
    EXPECT_EQ(lookup_key(keymap_by_name("dired"), 261), next_line);
    EXPECT_EQ(lookup_key(keymap_by_name("blist"), 261), next_line);
}

TEST(Keymap, NearKeyExtendsAnElementFarKeyAddsOne) {
    Keymap* map = keymap_by_name("c-x 4 prefix");  // elements 6..7 and b..f
    lookup_key(map, 10);
    ASSERT_EQ(set_binding(map, 10, next_line, nullptr), STATUS_TRUE);
    EXPECT_EQ(map->count, 2);
    EXPECT_EQ(map->elements[0].last_key, 10);
    EXPECT_EQ(lookup_key(map, 8), map_fallthrough);
    EXPECT_EQ(lookup_key(map, 10), next_line);
    EXPECT_EQ(lookup_key(map, 7), keyboard_quit);

    int capacity = map->capacity;
    lookup_key(map, 'T');  // far from every element: a new one, the map grows
    ASSERT_EQ(set_binding(map, 'T', previous_line, nullptr), STATUS_TRUE);
    EXPECT_EQ(map->count, 2);  // the old block is left as it was
    Keymap* grown = keymap_by_name("c-x 4 prefix");
    EXPECT_NE(grown, map);
    EXPECT_EQ(grown->count, 3);
    EXPECT_EQ(grown->capacity, capacity + 3);
    EXPECT_EQ(lookup_key(grown, 'T'), previous_line);
    // The map that leads to it follows the copy.
    lookup_key(keymap_by_name("c-x prefix"), '4');
    EXPECT_EQ(last_element->prefix_map, grown);
}

TEST(Keymap, SecondPrefixKeySplitsTheElement) {
    Keymap* map = keymap_by_name("main");
    Keymap* help = keymap_by_name("help");
    int count = map->count;
    lookup_key(map, 3);  // C-c, in the element whose prefix key is C-h
    ASSERT_EQ(set_binding(map, 3, nullptr, nullptr), STATUS_TRUE);
    map = keymap_by_name("main");
    EXPECT_EQ(map->count, count + 1);
    EXPECT_EQ(lookup_key(map, 3), nullptr);
    Keymap* fresh = last_element->prefix_map;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->count, 0);
    EXPECT_EQ(lookup_key(fresh, 'a'), map_fallthrough);
    EXPECT_EQ(lookup_key(map, 8), nullptr);
    EXPECT_EQ(last_element->prefix_map, help);
    EXPECT_EQ(lookup_key(map, 1), beginning_of_line);
    EXPECT_EQ(lookup_key(map, 7), keyboard_quit);
}

TEST(Keymap, CyclicPrefixMapsStillGrow) {
    // C-x C-a leads back to "main": the maps refer to each other in a cycle.
    Keymap* cx = keymap_by_name("c-x prefix");
    lookup_key(cx, 1);
    ASSERT_EQ(set_binding(cx, 1, nullptr, keymap_by_name("main")), STATUS_TRUE);
    Keymap* main_map = keymap_by_name("main");
    for (KeyCode key = 150; key < 200; key += 10) {  // enough new elements to grow
        lookup_key(main_map, key);
        ASSERT_EQ(set_binding(main_map, key, next_line, nullptr), STATUS_TRUE);
        main_map = keymap_by_name("main");
    }
    lookup_key(keymap_by_name("c-x prefix"), 1);
    EXPECT_EQ(last_element->prefix_map, keymap_by_name("main"));
    EXPECT_EQ(lookup_key(keymap_by_name("main"), 170), next_line);
}

TEST(Keymap, AMapLeadingToItselfFollowsItsOwnGrowth) {
    // C-x C-a leads back to "c-x prefix" itself.
    Keymap* cx = keymap_by_name("c-x prefix");
    lookup_key(cx, 1);
    ASSERT_EQ(set_binding(cx, 1, nullptr, cx), STATUS_TRUE);
    for (KeyCode key = 150; key < 200; key += 10) {  // enough new elements to grow
        cx = keymap_by_name("c-x prefix");
        lookup_key(cx, key);
        ASSERT_EQ(set_binding(cx, key, next_line, nullptr), STATUS_TRUE);
    }
    cx = keymap_by_name("c-x prefix");
    ASSERT_EQ(lookup_key(cx, 1), nullptr);
    Keymap* loop = last_element->prefix_map;
    EXPECT_EQ(loop, cx);
    EXPECT_EQ(lookup_key(loop, 190), next_line);
}
