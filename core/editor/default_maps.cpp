// The default key maps, as element tables: one block per map, read top to
// bottom. Keys inside an element's range that are not bound hold the map's
// default command (map_fallthrough). Some command arrays are shared between
// maps: a binding changed in place changes every map that shares it.
#include <array>
#include <cstddef>
#include <iterator>

#include "core/command/command_build.h"
#include "core/command/dispatch.h"
#include "core/command/extended.h"
#include "core/command/help.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"
#include "core/command/shell.h"
#include "core/display/redisplay.h"
#include "core/display/window_cmds.h"
#include "core/edit/basic.h"
#include "core/edit/brackets.h"
#include "core/edit/isearch.h"
#include "core/edit/motion.h"
#include "core/edit/paragraph.h"
#include "core/edit/query_replace.h"
#include "core/edit/region_cmds.h"
#include "core/edit/search.h"
#include "core/edit/self_insert.h"
#include "core/edit/words.h"
#include "core/editor/buffer_cmds.h"
#include "core/editor/help_lists.h"
#include "core/editor/main_loop.h"
#include "core/files/dired.h"
#include "core/files/save.h"
#include "core/files/visit.h"
#include "core/text/kill_buffer.h"
#include "core/text/undo.h"

namespace {

constexpr CommandFn F = map_fallthrough;
constexpr CommandFn PREFIX = nullptr;

// A map with every element of `elements` in use.
template <std::size_t N>
constexpr Keymap map_of(KeymapElement (&elements)[N], CommandFn default_command) {
    return {int16_t(N), int16_t(N), default_command, elements};
}

// "main"
CommandFn main_nul_to_ch[] = {set_mark_command, beginning_of_line, backward_char,
                              F /* C-c */,      delete_char,       end_of_line,
                              forward_char,     keyboard_quit,     PREFIX /* C-h */};
CommandFn main_tab[] = {tab_command};
CommandFn main_lfd_to_cz[] = {newline_and_indent,
                              kill_line,
                              recenter,
                              newline,
                              next_line,
                              open_line,
                              previous_line,
                              quoted_insert,
                              isearch_backward,
                              isearch_forward,
                              transpose_chars,
                              universal_argument,
                              scroll_up,
                              kill_region,
                              PREFIX /* C-x */,
                              yank,
                              command_build.cz_command};
CommandFn main_esc_to_cus[] = {PREFIX /* ESC */, F, F, F, F};
CommandFn main_del[] = {delete_backward_char};
// The function keys by name; the others fall through. The array covers every
// function-key code; the terminal build's element ends at FC10, the window
// build's at KSSelect, with the named-command key bound.
struct FunctionKeyBinding {
    KeyCode key;
    CommandFn command;
};
constexpr FunctionKeyBinding function_key_bindings[] = {
    {FKEY_HOME, beginning_of_line},
    {FKEY_DOWN_ARROW, next_line},
    {FKEY_UP_ARROW, previous_line},
    {FKEY_LEFT_ARROW, backward_char},
    {FKEY_RIGHT_ARROW, forward_char},
    {FKEY_PAGE_UP, scroll_down},
    {FKEY_PAGE_DOWN, scroll_up},
    {FKEY_END, end_of_line},
    {FKEY_DELETE, delete_char},
    {FKEY_INSERT, open_line},
    {FKEY_CONTROL_LEFT, backward_word},
    {FKEY_CONTROL_RIGHT, forward_word},
    {FKEY_CONTROL_PGUP, beginning_of_buffer},
    {FKEY_CONTROL_PGDN, end_of_buffer},
    {FKEY_CONTROL_HOME, backward_paragraph},
    {FKEY_CONTROL_END, forward_paragraph},
    {KEY_MENU_COMMAND, run_named_command},
};

constexpr std::array<CommandFn, FKEY_ALL_COUNT> function_key_commands() {
    std::array<CommandFn, FKEY_ALL_COUNT> commands{};
    for (CommandFn& command : commands) command = F;
    for (const FunctionKeyBinding& b : function_key_bindings)
        commands[std::size_t(b.key - KEY_FN_FIRST)] = b.command;
    return commands;
}
std::array<CommandFn, FKEY_ALL_COUNT> function_keys = function_key_commands();

// "fill", "indent", "C"
CommandFn fill_spc[] = {insert_with_wrap};
CommandFn indent_lfd_to_ret[] = {newline, F, F, newline_and_indent};
CommandFn c_close_bracket[] = {close_bracket};

// "esc prefix"
CommandFn esc_cg[] = {keyboard_quit};
CommandFn esc_cv[] = {scroll_other_window};
CommandFn esc_spc[] = {just_one_space};
CommandFn esc_percent[] = {query_replace};
CommandFn esc_minus_to_gt[] = {
    negative_argument,   F /* . */,      F /* / */,      digit_argument, digit_argument,
    digit_argument,      digit_argument, digit_argument, digit_argument, digit_argument,
    digit_argument,      digit_argument, digit_argument, F /* : */,      F /* ; */,
    beginning_of_buffer, F /* = */,      end_of_buffer};
CommandFn esc_bracket_to_f[] = {backward_paragraph, delete_horizontal_space,
                                forward_paragraph,  F /* ^ */,
                                F /* _ */,          F /* ` */,
                                F /* a */,          backward_word,
                                capitalize_word,    kill_word,
                                F /* e */,          forward_word};
CommandFn esc_l_to_x[] = {downcase_word,
                          F /* m */,
                          F /* n */,
                          F /* o */,
                          F /* p */,
                          fill_paragraph,
                          search_backward,
                          search_forward,
                          F /* t */,
                          upcase_word,
                          scroll_down,
                          copy_region_as_kill,
                          execute_extended_command};
CommandFn esc_tilde_to_del[] = {toggle_modified_state, backward_kill_word};

// "c-x prefix"
CommandFn cx_cb_to_cg[] = {list_buffers, save_buffers_kill_tedrix, F, F, find_file, keyboard_quit};
CommandFn cx_cl_to_cx[] = {downcase_region,
                           F /* RET */,
                           F /* C-n */,
                           delete_blank_lines,
                           F /* C-p */,
                           F /* C-q */,
                           F /* C-r */,
                           save_buffer,
                           F /* C-t */,
                           upcase_region,
                           F /* C-v */,
                           write_file,
                           exchange_point_and_mark};
CommandFn cx_parens[] = {start_kbd_macro, end_kbd_macro};
CommandFn cx_0_to_4[] = {delete_window, delete_other_windows, split_window_vertically, F, PREFIX};
CommandFn cx_equals[] = {what_cursor_position};
CommandFn cx_caret_to_s[] = {enlarge_window,   F /* _ */,        F /* ` */, F /* a */,
                             switch_to_buffer, F /* c */,        dired,     call_last_kbd_macro,
                             set_fill_column,  F /* g */,        F /* h */, insert_file,
                             F /* j */,        kill_buffer,      F /* l */, F /* m */,
                             F /* n */,        other_window,     F /* p */, F /* q */,
                             F /* r */,        save_some_buffers};

// "c-x 4 prefix"
CommandFn cx4_cf_to_cg[] = {find_file_other_window, keyboard_quit};
CommandFn cx4_b_to_f[] = {switch_to_buffer_other_window, F, F, F, find_file_other_window};

// "help"
CommandFn help_cg_to_ch[] = {keyboard_quit, help_help};
CommandFn help_a_to_c[] = {apropos, describe_bindings, describe_key_briefly};

// "dired" and "blist" share their control-key and DEL arrays.
CommandFn list_nul_to_ch[] = {set_mark_command, beginning_of_line, backward_char, F,     F,
                              end_of_line,      forward_char,      keyboard_quit, PREFIX};
CommandFn list_cl_to_cx[] = {recenter,      next_line,          next_line,        F /* C-o */,
                             previous_line, F /* C-q */,        isearch_backward, isearch_forward,
                             F /* C-t */,   universal_argument, scroll_up,        F /* C-w */,
                             PREFIX};
CommandFn list_cz_to_spc[] = {command_build.cz_command, PREFIX /* ESC */, F, F, F, F, next_line};
CommandFn list_del[] = {F};
CommandFn dired_c_to_f[] = {F, F, dired_find_file, dired_find_file};
CommandFn dired_n_to_x[] = {next_line, F, previous_line, F, F, F, F, F, dired_view, F, F};
CommandFn blist_k_to_u[] = {blist_kill, F, F,          next_line, F,         previous_line,
                            F,          F, blist_save, F,         blist_show};

extern Keymap help_map;
extern Keymap cx_map;
extern Keymap cx4_map;
extern Keymap esc_map;

KeymapElement main_elements[] = {
    {ctrl('@'), ctrl('h'), main_nul_to_ch, &help_map},
    {ctrl('i'), ctrl('i'), main_tab, nullptr},
    {ctrl('j'), ctrl('z'), main_lfd_to_cz, &cx_map},
    {KEY_ESC, ctrl('_'), main_esc_to_cus, &esc_map},
    {KEY_DEL, KEY_DEL, main_del, nullptr},
    {KEY_FN_FIRST, command_build.last_function_key, function_keys.data(), nullptr},
};
Keymap main_map = map_of(main_elements, self_insert_command);

KeymapElement fill_elements[] = {{KEY_SPC, KEY_SPC, fill_spc, nullptr}};
Keymap fill_map = map_of(fill_elements, F);

KeymapElement indent_elements[] = {{ctrl('j'), ctrl('m'), indent_lfd_to_ret, nullptr}};
Keymap indent_map = map_of(indent_elements, F);

KeymapElement c_elements[] = {
    {')', ')', c_close_bracket, nullptr},
    {']', ']', c_close_bracket, nullptr},
    {'}', '}', c_close_bracket, nullptr},
};
Keymap c_map = map_of(c_elements, F);

KeymapElement overwrite_elements[1] = {};
// Room for one element, none in use.
Keymap overwrite_map = {0, int16_t(std::size(overwrite_elements)), F, overwrite_elements};

KeymapElement esc_elements[] = {
    {ctrl('g'), ctrl('g'), esc_cg, nullptr}, {ctrl('v'), ctrl('v'), esc_cv, nullptr},
    {KEY_SPC, KEY_SPC, esc_spc, nullptr},    {'%', '%', esc_percent, nullptr},
    {'-', '>', esc_minus_to_gt, nullptr},    {'[', 'f', esc_bracket_to_f, nullptr},
    {'l', 'x', esc_l_to_x, nullptr},         {'~', KEY_DEL, esc_tilde_to_del, nullptr},
};
Keymap esc_map = map_of(esc_elements, F);

KeymapElement cx_elements[] = {
    {ctrl('b'), ctrl('g'), cx_cb_to_cg, nullptr},
    {ctrl('l'), ctrl('x'), cx_cl_to_cx, nullptr},
    {'(', ')', cx_parens, nullptr},
    {'0', '4', cx_0_to_4, &cx4_map},
    {'=', '=', cx_equals, nullptr},
    {'^', 's', cx_caret_to_s, nullptr},
};
Keymap cx_map = map_of(cx_elements, F);

KeymapElement cx4_elements[] = {
    {ctrl('f'), ctrl('g'), cx4_cf_to_cg, nullptr},
    {'b', 'f', cx4_b_to_f, nullptr},
};
Keymap cx4_map = map_of(cx4_elements, F);

KeymapElement help_elements[] = {
    {ctrl('g'), ctrl('h'), help_cg_to_ch, nullptr},
    {'a', 'c', help_a_to_c, nullptr},
};
Keymap help_map = map_of(help_elements, F);

KeymapElement dired_elements[] = {
    {ctrl('@'), ctrl('h'), list_nul_to_ch, &help_map},
    {ctrl('l'), ctrl('x'), list_cl_to_cx, &cx_map},
    {ctrl('z'), KEY_SPC, list_cz_to_spc, &esc_map},
    {'c', 'f', dired_c_to_f, nullptr},
    {'n', 'x', dired_n_to_x, nullptr},
    {KEY_DEL, KEY_DEL, list_del, nullptr},
    {KEY_FN_FIRST, command_build.last_function_key, function_keys.data(), nullptr},
};
Keymap dired_map = map_of(dired_elements, F);

KeymapElement blist_elements[] = {
    {ctrl('@'), ctrl('h'), list_nul_to_ch, &help_map},
    {ctrl('l'), ctrl('x'), list_cl_to_cx, &cx_map},
    {ctrl('z'), KEY_SPC, list_cz_to_spc, &esc_map},
    {'k', 'u', blist_k_to_u, nullptr},
    {KEY_DEL, KEY_DEL, list_del, nullptr},
    {KEY_FN_FIRST, command_build.last_function_key, function_keys.data(), nullptr},
};
Keymap blist_map = map_of(blist_elements, F);

}  // namespace

MapName map_names[MAP_NAME_COUNT] = {
    {&main_map, "main"},     {&fill_map, "fill"},           {&indent_map, "indent"},
    {&c_map, "C"},           {&overwrite_map, "overwrite"}, {&esc_map, "esc prefix"},
    {&cx_map, "c-x prefix"}, {&cx4_map, "c-x 4 prefix"},    {&help_map, "help"},
    {&dired_map, "dired"},   {&blist_map, "blist"},
};
