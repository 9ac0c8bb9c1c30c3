// The default key maps, as element tables: one block per map, read top to
// bottom. Keys inside an element's range that are not bound hold the map's
// default command (map_fallthrough). Some command arrays are shared between
// maps: a binding changed in place changes every map that shares it.
#include "core/command/dispatch.h"
#include "core/command/extended.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"
#include "core/command/main_loop.h"
#include "core/display/redisplay.h"
#include "core/display/window_cmds.h"
#include "core/edit/basic.h"
#include "core/edit/isearch.h"
#include "core/edit/motion.h"
#include "core/edit/query_replace.h"
#include "core/edit/search.h"
#include "core/edit/words.h"
#include "core/files/dired.h"
#include "core/files/save.h"
#include "core/files/visit.h"
#include "core/text/buffer_cmds.h"
#include "core/text/kill_buffer.h"
#include "core/text/undo.h"

namespace {

// A slot holding F sends the key to map_fallthrough. That function first retries an upper-case
// last key in lower case, then tries the sequence in the next map down the current buffer's mode
// list. Main's C-c and most slots of the mode maps take this path.
constexpr CommandFn F = map_fallthrough;
// A null slot marks a prefix key. The dispatcher follows the prefix map named by that slot's
// element and reads another key. If the element names no map, the key falls through as if it held
// F.
constexpr CommandFn PREFIX = nullptr;

// "main"
CommandFn main_nul_to_ch[] = {
    set_mark_command, beginning_of_line, backward_char, F /* C-c */, delete_char,
    end_of_line, forward_char, keyboard_quit, PREFIX /* C-h */};
CommandFn main_tab[] = {tab_command};
CommandFn main_lfd_to_cz[] = {
    newline_and_indent, kill_line, recenter, newline, next_line, open_line, previous_line,
    quoted_insert, isearch_backward, isearch_forward, transpose_chars, universal_argument,
    scroll_up, kill_region, PREFIX /* C-x */, yank, F /* C-z */};
// This element covers keys 27 to 31, but only ESC (27) is bound, as the prefix into the esc_map
// its element names.
CommandFn main_esc_to_cus[] = {PREFIX /* ESC */, F, F, F, F};
CommandFn main_del[] = {delete_backward_char};
// These are keys 256 to 301, 46 slots in all: sixteen cursor and editing keys, then three rows of
// ten F slots. Main, dired and blist all point at this one array.
CommandFn function_keys[] = {
    beginning_of_line, next_line, previous_line, backward_char, forward_char, scroll_down,
    scroll_up, end_of_line, delete_char, open_line, backward_word, forward_word,
    beginning_of_buffer, end_of_buffer, F /* Control-Home */, F /* Control-End */,
    F, F, F, F, F, F, F, F, F, F,   // F1 .. F10
    F, F, F, F, F, F, F, F, F, F,   // FS1 .. FS10
    F, F, F, F, F, F, F, F, F, F};  // FC1 .. FC10

// "fill", "indent", "C"
CommandFn fill_spc[] = {F /* SPC */};
// These are keys 10 to 13, and they swap main's pair: LFD runs newline and RET runs
// newline_and_indent.
CommandFn indent_lfd_to_ret[] = {newline, F, F, newline_and_indent};
// One array serves all three one-key elements of c_map, so ')', ']' and '}' all fall through.
CommandFn c_close_bracket[] = {F};

// "esc prefix"
CommandFn esc_cg[] = {keyboard_quit};
CommandFn esc_cv[] = {scroll_other_window};
CommandFn esc_spc[] = {just_one_space};
CommandFn esc_percent[] = {query_replace};
// These are keys '-' to '>', 18 slots. As the slot comments show, a key's slot is its code minus
// the element's low key. So ESC 5 reads slot 53 - 45 = 8, which is digit_argument.
CommandFn esc_minus_to_gt[] = {
    negative_argument, F /* . */, F /* / */, digit_argument, digit_argument, digit_argument,
    digit_argument, digit_argument, digit_argument, digit_argument, digit_argument,
    digit_argument, digit_argument, F /* : */, F /* ; */, beginning_of_buffer, F /* = */,
    end_of_buffer};
// These are keys '[' to 'f', 12 slots. ESC d reads slot 100 - 91 = 9, which is kill_word.
CommandFn esc_bracket_to_f[] = {
    F /* [ */, delete_horizontal_space, F /* ] */, F /* ^ */, F /* _ */, F /* ` */, F /* a */,
    backward_word, capitalize_word, kill_word, F /* e */, forward_word};
CommandFn esc_l_to_x[] = {
    downcase_word, F /* m */, F /* n */, F /* o */, F /* p */, F /* q */, search_backward,
    search_forward, F /* t */, upcase_word, scroll_down, copy_region_as_kill,
    execute_extended_command};
CommandFn esc_tilde_to_del[] = {toggle_modified_state, backward_kill_word};

// "c-x prefix"
CommandFn cx_cb_to_cg[] = {list_buffers, save_buffers_kill_tedrix, F, F, find_file, keyboard_quit};
// These are keys 12 to 24 (C-l to C-x). C-x C-s reads slot 19 - 12 = 7, which is save_buffer.
CommandFn cx_cl_to_cx[] = {
    downcase_region, F /* RET */, F /* C-n */, delete_blank_lines, F /* C-p */, F /* C-q */,
    F /* C-r */, save_buffer, F /* C-t */, upcase_region, F /* C-v */, write_file,
    exchange_point_and_mark};
CommandFn cx_parens[] = {start_kbd_macro, end_kbd_macro};
// The '4' slot holds PREFIX and its element names cx4_map, so C-x 4 leads into that map. The '3'
// slot falls through.
CommandFn cx_0_to_4[] = {delete_window, delete_other_windows, split_window_vertically, F, PREFIX};
CommandFn cx_equals[] = {what_cursor_position};
// These are keys '^' to 's', 22 slots. C-x o reads slot 111 - 94 = 17, which is other_window.
CommandFn cx_caret_to_s[] = {
    enlarge_window, F /* _ */, F /* ` */, F /* a */, switch_to_buffer, F /* c */, dired, call_last_kbd_macro,
    F /* f */, F /* g */, F /* h */, insert_file, F /* j */, kill_buffer, F /* l */, F /* m */,
    F /* n */, other_window, F /* p */, F /* q */, F /* r */, save_some_buffers};

// "c-x 4 prefix"
CommandFn cx4_cf_to_cg[] = {find_file_other_window, keyboard_quit};
CommandFn cx4_b_to_f[] = {switch_to_buffer_other_window, F, F, F, find_file_other_window};

// "help"
CommandFn help_cg_to_ch[] = {keyboard_quit, F /* C-h */};
CommandFn help_a_to_c[] = {F /* a */, F /* b */, F /* c */};

// "dired" and "blist" share their control-key and DEL arrays.
CommandFn list_nul_to_ch[] = {
    set_mark_command, beginning_of_line, backward_char, F, F, end_of_line, forward_char,
    keyboard_quit, PREFIX};
// This array is shared by dired and blist. RET and C-n both run next_line, and C-x stays a prefix
// through the cx_map named by each list element.
CommandFn list_cl_to_cx[] = {
    recenter, next_line, next_line, F /* C-o */, previous_line, F /* C-q */, isearch_backward,
    isearch_forward, F /* C-t */, universal_argument, scroll_up, F /* C-w */, PREFIX};
CommandFn list_cz_to_spc[] = {F /* C-z */, PREFIX /* ESC */, F, F, F, F, next_line};
CommandFn list_del[] = {F};
CommandFn dired_c_to_f[] = {F, F, dired_find_file, dired_find_file};
// 'n' and 'p' move by lines and 'v' runs dired_view. The other eight slots fall through.
CommandFn dired_n_to_x[] = {
    next_line, F, previous_line, F, F, F, F, F, dired_view, F, F};
CommandFn blist_k_to_u[] = {
    blist_kill, F, F, next_line, F, previous_line, F, F, blist_save, F, blist_show};

// These are forward declarations, because element tables defined earlier point at maps defined
// further down. The maps stay inside this unnamed namespace.
extern Keymap help_map;
extern Keymap cx_map;
extern Keymap cx4_map;
extern Keymap esc_map;

// Elements are listed in ascending, non-overlapping key order, as in every map here. C-h, C-x and
// ESC lead to help_map, cx_map and esc_map.
KeymapElement main_elements[] = {
    {0, 8, main_nul_to_ch, &help_map},
    {9, 9, main_tab, nullptr},
    {10, 26, main_lfd_to_cz, &cx_map},
    {27, 31, main_esc_to_cus, &esc_map},
    {127, 127, main_del, nullptr},
    {256, 301, function_keys, nullptr},
};
// The two counts equal the six elements listed. The third member is self_insert_command here,
// while every other map has F.
Keymap main_map = {6, 6, self_insert_command, main_elements};

KeymapElement fill_elements[] = {{32, 32, fill_spc, nullptr}};
Keymap fill_map = {1, 1, F, fill_elements};

KeymapElement indent_elements[] = {{10, 13, indent_lfd_to_ret, nullptr}};
Keymap indent_map = {1, 1, F, indent_elements};

KeymapElement c_elements[] = {
    {')', ')', c_close_bracket, nullptr},
    {']', ']', c_close_bracket, nullptr},
    {'}', '}', c_close_bracket, nullptr},
};
Keymap c_map = {3, 3, F, c_elements};

// This is a single zero-filled element, matching the counts 0 and 1 given to overwrite_map.
KeymapElement overwrite_elements[1] = {};
Keymap overwrite_map = {0, 1, F, overwrite_elements};

KeymapElement esc_elements[] = {
    {7, 7, esc_cg, nullptr},
    {22, 22, esc_cv, nullptr},
    {32, 32, esc_spc, nullptr},
    {'%', '%', esc_percent, nullptr},
    {'-', '>', esc_minus_to_gt, nullptr},
    {'[', 'f', esc_bracket_to_f, nullptr},
    {'l', 'x', esc_l_to_x, nullptr},
    {'~', 127, esc_tilde_to_del, nullptr},
};
Keymap esc_map = {8, 8, F, esc_elements};

// Only the '0' to '4' element carries a map, cx4_map, reached through its '4' slot.
KeymapElement cx_elements[] = {
    {2, 7, cx_cb_to_cg, nullptr},
    {12, 24, cx_cl_to_cx, nullptr},
    {'(', ')', cx_parens, nullptr},
    {'0', '4', cx_0_to_4, &cx4_map},
    {'=', '=', cx_equals, nullptr},
    {'^', 's', cx_caret_to_s, nullptr},
};
Keymap cx_map = {6, 6, F, cx_elements};

KeymapElement cx4_elements[] = {
    {6, 7, cx4_cf_to_cg, nullptr},
    {'b', 'f', cx4_b_to_f, nullptr},
};
Keymap cx4_map = {2, 2, F, cx4_elements};

KeymapElement help_elements[] = {
    {7, 8, help_cg_to_ch, nullptr},
    {'a', 'c', help_a_to_c, nullptr},
};
Keymap help_map = {2, 2, F, help_elements};

// Dired and blist differ only in their letter elements. Their control, ESC-to-SPC, DEL and
// function-key arrays are the same objects, so changing one slot changes both maps, and a change
// to function_keys changes main too.
KeymapElement dired_elements[] = {
    {0, 8, list_nul_to_ch, &help_map},
    {12, 24, list_cl_to_cx, &cx_map},
    {26, 32, list_cz_to_spc, &esc_map},
    {'c', 'f', dired_c_to_f, nullptr},
    {'n', 'x', dired_n_to_x, nullptr},
    {127, 127, list_del, nullptr},
    {256, 301, function_keys, nullptr},
};
Keymap dired_map = {7, 7, F, dired_elements};

KeymapElement blist_elements[] = {
    {0, 8, list_nul_to_ch, &help_map},
    {12, 24, list_cl_to_cx, &cx_map},
    {26, 32, list_cz_to_spc, &esc_map},
    {'k', 'u', blist_k_to_u, nullptr},
    {127, 127, list_del, nullptr},
    {256, 301, function_keys, nullptr},
};
Keymap blist_map = {6, 6, F, blist_elements};

}  // namespace

// Other files cannot name the maps in the unnamed namespace, so this list is how they are reached
// by name. The four prefix names match the null-function entries of the command table.
MapName map_names[MAP_NAME_COUNT] = {
    {&main_map, "main"},
    {&fill_map, "fill"},
    {&indent_map, "indent"},
    {&c_map, "C"},
    {&overwrite_map, "overwrite"},
    {&esc_map, "esc prefix"},
    {&cx_map, "c-x prefix"},
    {&cx4_map, "c-x 4 prefix"},
    {&help_map, "help"},
    {&dired_map, "dired"},
    {&blist_map, "blist"},
};
