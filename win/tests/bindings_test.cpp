// The window build's default bindings: the function-key element reaches
// KSSelect in "main", "dired" and "blist", the named-command key is bound in
// the maps, and the front end's key names cover 256-353.
#include <gtest/gtest.h>

#include "core/command/dispatch.h"
#include "core/command/key_names.h"
#include "core/command/keymap.h"
#include "core/edit/motion.h"
#include "tests/support/harness.h"

TEST(WindowBindings, FunctionKeysReachKSSelectInEveryMapThatHasThem) {
    start_editor();
    for (const char* map : {"main", "dired", "blist"}) {
        EXPECT_EQ(binding_of(map, {256}), beginning_of_line) << map;
        EXPECT_EQ(binding_of(map, {261}), scroll_down) << map;
        EXPECT_EQ(binding_of(map, {KEY_MENU_COMMAND}), run_named_command) << map;
        for (KeyCode key : {302, 317, 336, 348, 350, 353})
            EXPECT_EQ(binding_of(map, {key}), map_fallthrough) << map << " " << key;
    }
    Keymap* main_map = keymap_by_name("main");
    const KeymapElement& last = main_map->elements[main_map->count - 1];
    EXPECT_EQ(last.first_key, 256);
    EXPECT_EQ(last.last_key, 353);
}

// The named-command key is a binding like any other here: rebinding it in
// the maps is what the key reader then finds.
TEST(WindowBindings, NamedCommandKeyIsLookedUpInTheMaps) {
    start_editor();
    Keymap* main_map = keymap_by_name("main");
    const KeyLookup found = lookup_key(main_map, KEY_MENU_COMMAND);
    EXPECT_EQ(found.fn, run_named_command);
    EXPECT_EQ(found.element->last_key, 353);
    // A map without a function-key element leaves it to its default.
    EXPECT_EQ(lookup_key(keymap_by_name("c-x prefix"), KEY_MENU_COMMAND).fn, map_fallthrough);
}

// C-z is shell-window here: the interpreter in a window of its own, not
// the terminal build's shell-command.
TEST(WindowBindings, CtrlZIsShellWindow) {
    start_editor();
    for (const char* map : {"main", "dired", "blist"})
        EXPECT_EQ(binding_of(map, {26}), command_by_name("shell-window")) << map;
    EXPECT_NE(command_by_name("shell-window"), command_by_name("shell-command"));
}

TEST(WindowBindings, QueuedCommandNameRuns) {
    start_editor("one\ntwo");
    queue_command_name("end-of-buffer");
    run_until_idle();
    EXPECT_EQ(dot_line_number(), 2);
    EXPECT_EQ(dot_offset(), 3);
}

// The window names every function key once it is open.
TEST(WindowKeyNames, EveryCodeHasItsNameAndBack) {
    start_editor();
    struct Case {
        KeyCode key;
        const char* name;
    };
    const Case cases[] = {
        {256, "Home"}, {271, "Control-End"}, {272, "F1"},       {301, "FC10"},     {302, "F11"},
        {307, "FC12"}, {308, "Num-Lock"},    {317, "KP-5"},     {322, "KP-Enter"}, {324, "KP-."},
        {325, "FM1"},  {336, "FM12"},        {337, "FCS1"},     {339, "FCS3"},     {348, "FCS12"},
        {349, ""},     {350, "KFind"},       {353, "KSSelect"},
    };
    char text[32];
    for (const Case& c : cases) {
        key_to_text(text, sizeof text, c.key);
        EXPECT_STREQ(text, c.name) << c.key;
        EXPECT_EQ(key_by_name(c.name), c.key) << c.name;
    }
    for (int key = 256; key <= 353; ++key) {
        key_to_text(text, sizeof text, KeyCode(key));
        EXPECT_EQ(key_by_name(text), key) << key;
    }
    key_to_text(text, sizeof text, 354);
    EXPECT_STREQ(text, "0542");
}
