// The default key maps, as rows: each block is one command array and the
// keys it binds, each map the list of blocks its elements use, in key order.
// Keys inside a block's range that no row binds fall through
// (map_fallthrough). Maps that name the same block share its array: a
// binding changed in place changes every map that shares it. The maps are
// built from these rows when the program loads (map_build.cpp).
#include <array>
#include <iterator>

#include "core/command/command_build.h"
#include "core/command/dispatch.h"
#include "core/edit/basic.h"
#include "core/edit/brackets.h"
#include "core/edit/self_insert.h"
#include "core/editor/buffer_cmds.h"
#include "core/editor/map_rows.h"

namespace {

// "main": the global map.
const BindingRow main_nul_to_ch_rows[] = {
    {"NUL", "set-mark-command"}, {"C-a", "beginning-of-line"},
    {"C-b", "backward-char"},    {"C-d", "delete-char"},
    {"C-e", "end-of-line"},      {"C-f", "forward-char"},
    {"C-g", "keyboard-quit"},    {"C-h", "help"},
};
// Keys NUL through C-h form one element; C-c has no row, so its entry falls through. C-h names the
// "help" map, which makes it this element's prefix key.
constexpr BindingBlock main_nul_to_ch = {"NUL .. C-h", main_nul_to_ch_rows};
// TAB is bound to tab_command directly: a row can give a function instead of a command name.
const BindingRow main_tab_rows[] = {{"TAB", tab_command}};
constexpr BindingBlock main_tab = {"TAB", main_tab_rows};
// Every key from LFD to C-z has a row, so nothing in this element falls through; RET is C-m. C-x
// names the "c-x prefix" map rather than a command.
const BindingRow main_lfd_to_cz_rows[] = {
    {"LFD", "newline-and-indent"},
    {"C-k", "kill-line"},
    {"C-l", "recenter"},
    {"RET", "newline"},
    {"C-n", "next-line"},
    {"C-o", "open-line"},
    {"C-p", "previous-line"},
    {"C-q", "quoted-insert"},
    {"C-r", "isearch-backward"},
    {"C-s", "isearch-forward"},
    {"C-t", "transpose-chars"},
    {"C-u", "universal-argument"},
    {"C-v", "scroll-up"},
    {"C-w", "kill-region"},
    {"C-x", "c-x prefix"},
    {"C-y", "yank"},
    {"C-z", command_build.cz_command},  // shell-window or shell-command
};
constexpr BindingBlock main_lfd_to_cz = {"LFD .. C-z", main_lfd_to_cz_rows};
const BindingRow main_esc_rows[] = {{"ESC", "esc prefix"}};
// An element carries a single prefix_map, and C-x already holds the previous one, so ESC, a second
// prefix key, needs its own block. The four keys after ESC up to C-_ have no rows and fall
// through.
constexpr BindingBlock main_esc = {"ESC .. C-_", main_esc_rows};
const BindingRow main_del_rows[] = {{"DEL", "delete-backward-char"}};
// DEL is a separate block because SPC through ~ lie between C-_ and DEL. No element covers those
// keys, so they go to the main map's default command, self_insert_command.
constexpr BindingBlock main_del = {"DEL", main_del_rows};
// "dired" and "blist" use this array too. The terminal build's element ends
// at FC10, where the named-command key lies beyond it.
const BindingRow function_keys_rows[] = {
    {"Home", "beginning-of-line"},
    {"Down-Arrow", "next-line"},
    {"Up-Arrow", "previous-line"},
    {"Left-Arrow", "backward-char"},
    {"Right-Arrow", "forward-char"},
    {"Page-Up", "scroll-down"},
    {"Page-Down", "scroll-up"},
    {"End", "end-of-line"},
    {"Delete", "delete-char"},
    {"Insert", "open-line"},
    {"Control-Left", "backward-word"},
    {"Control-Right", "forward-word"},
    {"Control-PgUp", "beginning-of-buffer"},
    {"Control-PgDn", "end-of-buffer"},
    {"Control-Home", "backward-paragraph"},
    {"Control-End", "forward-paragraph"},
    {KEY_MENU_COMMAND, run_named_command},
};
// main, dired and blist all list this block, so changing one of its bindings in place changes it
// in all three maps.
constexpr BindingBlock function_keys = {"Home .. KSSelect", function_keys_rows};

// "fill", "indent", "C", "overwrite": the modes.
const BindingRow fill_spc_rows[] = {{"SPC", "insert-with-wrap"}};
// This is the fill map's only element. Keys outside it get the map's default, map_fallthrough,
// like every map except main.
constexpr BindingBlock fill_spc = {"SPC", fill_spc_rows};
// These two rows swap the main map's LFD and RET bindings.
const BindingRow indent_lfd_to_ret_rows[] = {{"LFD", "newline"}, {"RET", "newline-and-indent"}};
// The range LFD .. RET also holds C-k and C-l, which have no rows and fall through.
constexpr BindingBlock indent_lfd_to_ret = {"LFD .. RET", indent_lfd_to_ret_rows};
// One array for all three brackets: the row's key is the first element's.
const BindingRow c_close_bracket_rows[] = {{")", close_bracket}};
constexpr BindingBlock c_close_bracket = {")", c_close_bracket_rows};

// "esc prefix", entered by ESC.
const BindingRow esc_cg_rows[] = {{"ESC C-g", "keyboard-quit"}};
// Rows spell the whole sequence, "ESC C-g", while the block's range names keys inside the esc
// prefix map only.
constexpr BindingBlock esc_cg = {"C-g", esc_cg_rows};
const BindingRow esc_cv_rows[] = {{"ESC C-v", "scroll-other-window"}};
constexpr BindingBlock esc_cv = {"C-v", esc_cv_rows};
const BindingRow esc_spc_rows[] = {{"ESC SPC", "just-one-space"}};
constexpr BindingBlock esc_spc = {"SPC", esc_spc_rows};
const BindingRow esc_percent_rows[] = {{"ESC %", "query-replace"}};
constexpr BindingBlock esc_percent = {"%", esc_percent_rows};
const BindingRow esc_minus_to_gt_rows[] = {
    {"ESC -", "negative-argument"}, {"ESC 0", "digit-argument"}, {"ESC 1", "digit-argument"},
    {"ESC 2", "digit-argument"},    {"ESC 3", "digit-argument"}, {"ESC 4", "digit-argument"},
    {"ESC 5", "digit-argument"},    {"ESC 6", "digit-argument"}, {"ESC 7", "digit-argument"},
    {"ESC 8", "digit-argument"},    {"ESC 9", "digit-argument"}, {"ESC <", "beginning-of-buffer"},
    {"ESC >", "end-of-buffer"},
};
// In - .. >, the keys . / : ; and = have no rows and fall through; all ten digits run
// digit-argument.
constexpr BindingBlock esc_minus_to_gt = {"- .. >", esc_minus_to_gt_rows};
const BindingRow esc_bracket_to_f_rows[] = {
    {"ESC [", "backward-paragraph"}, {"ESC \\", "delete-horizontal-space"},
    {"ESC ]", "forward-paragraph"},  {"ESC b", "backward-word"},
    {"ESC c", "capitalize-word"},    {"ESC d", "kill-word"},
    {"ESC f", "forward-word"},
};
// From [ to f, the keys ^ _ ` a and e fall through.
constexpr BindingBlock esc_bracket_to_f = {"[ .. f", esc_bracket_to_f_rows};
const BindingRow esc_l_to_x_rows[] = {
    {"ESC l", "downcase-word"},       {"ESC q", "fill-paragraph"},
    {"ESC r", "search-backward"},     {"ESC s", "search-forward"},
    {"ESC u", "upcase-word"},         {"ESC v", "scroll-down"},
    {"ESC w", "copy-region-as-kill"}, {"ESC x", "execute-extended-command"},
};
// Inside l .. x, the keys m, n, o, p and t fall through.
constexpr BindingBlock esc_l_to_x = {"l .. x", esc_l_to_x_rows};
const BindingRow esc_tilde_to_del_rows[] = {
    {"ESC ~", "toggle-modified-state"},
    {"ESC DEL", "backward-kill-word"},
};
// ~ and DEL are adjacent, so this block has no unbound key.
constexpr BindingBlock esc_tilde_to_del = {"~ .. DEL", esc_tilde_to_del_rows};

// "c-x prefix", entered by C-x.
const BindingRow cx_cb_to_cg_rows[] = {
    {"C-x C-b", "list-buffers"},
    {"C-x C-c", "save-buffers-kill-tedrix"},
    {"C-x C-f", "find-file"},
    {"C-x C-g", "keyboard-quit"},
};
// C-d and C-e fall through inside C-b .. C-g.
constexpr BindingBlock cx_cb_to_cg = {"C-b .. C-g", cx_cb_to_cg_rows};
const BindingRow cx_cl_to_cx_rows[] = {
    {"C-x C-l", "downcase-region"}, {"C-x C-o", "delete-blank-lines"},
    {"C-x C-s", "save-buffer"},     {"C-x C-u", "upcase-region"},
    {"C-x C-w", "write-file"},      {"C-x C-x", "exchange-point-and-mark"},
};
constexpr BindingBlock cx_cl_to_cx = {"C-l .. C-x", cx_cl_to_cx_rows};
const BindingRow cx_parens_rows[] = {{"C-x (", "start-kbd-macro"}, {"C-x )", "end-kbd-macro"}};
constexpr BindingBlock cx_parens = {"( .. )", cx_parens_rows};
const BindingRow cx_0_to_4_rows[] = {
    {"C-x 0", "delete-window"},
    {"C-x 1", "delete-other-windows"},
    {"C-x 2", "split-window-vertically"},
    {"C-x 4", "c-x 4 prefix"},
};
// C-x 3 has no row and falls through. C-x 4 names the "c-x 4 prefix" map, which is this element's
// prefix.
constexpr BindingBlock cx_0_to_4 = {"0 .. 4", cx_0_to_4_rows};
const BindingRow cx_equals_rows[] = {{"C-x =", "what-cursor-position"}};
constexpr BindingBlock cx_equals = {"=", cx_equals_rows};
const BindingRow cx_caret_to_s_rows[] = {
    {"C-x ^", "enlarge-window"},      {"C-x b", "switch-to-buffer"}, {"C-x d", "dired"},
    {"C-x e", "call-last-kbd-macro"}, {"C-x f", "set-fill-column"},  {"C-x i", "insert-file"},
    {"C-x k", "kill-buffer"},         {"C-x o", "other-window"},     {"C-x s", "save-some-buffers"},
};
// The range ^ through s holds 22 keys and only nine are bound, so the other thirteen fall through.
constexpr BindingBlock cx_caret_to_s = {"^ .. s", cx_caret_to_s_rows};

// "c-x 4 prefix", entered by C-x 4.
const BindingRow cx4_cf_to_cg_rows[] = {
    {"C-x 4 C-f", "find-file-other-window"},
    {"C-x 4 C-g", "keyboard-quit"},
};
constexpr BindingBlock cx4_cf_to_cg = {"C-f .. C-g", cx4_cf_to_cg_rows};
const BindingRow cx4_b_to_f_rows[] = {
    {"C-x 4 b", "switch-to-buffer-other-window"},
    {"C-x 4 f", "find-file-other-window"},
};
// c, d and e fall through.
constexpr BindingBlock cx4_b_to_f = {"b .. f", cx4_b_to_f_rows};

// "help", entered by C-h.
const BindingRow help_cg_to_ch_rows[] = {{"C-h C-g", "keyboard-quit"}, {"C-h C-h", "help-help"}};
// C-h alone in the main map enters this map; C-h C-h then runs help-help.
constexpr BindingBlock help_cg_to_ch = {"C-g .. C-h", help_cg_to_ch_rows};
const BindingRow help_a_to_c_rows[] = {
    {"C-h a", "apropos"},
    {"C-h b", "describe-bindings"},
    {"C-h c", "describe-key-briefly"},
};
constexpr BindingBlock help_a_to_c = {"a .. c", help_a_to_c_rows};

// "dired" and "blist": the listings' maps share their control keys and DEL.
const BindingRow list_nul_to_ch_rows[] = {
    {"NUL", "set-mark-command"},
    {"C-a", "beginning-of-line"},
    {"C-b", "backward-char"},
    {"C-e", "end-of-line"},
    {"C-f", "forward-char"},
    {"C-g", "keyboard-quit"},
    {"C-h", "help"},
};
// Unlike main's block over the same range, this one has no C-d row, so both C-c and C-d fall
// through in dired and blist.
constexpr BindingBlock list_nul_to_ch = {"NUL .. C-h", list_nul_to_ch_rows};
// RET moves to the next line here instead of inserting one. C-o, C-q, C-t and C-w fall through.
const BindingRow list_cl_to_cx_rows[] = {
    {"C-l", "recenter"},           {"RET", "next-line"},        {"C-n", "next-line"},
    {"C-p", "previous-line"},      {"C-r", "isearch-backward"}, {"C-s", "isearch-forward"},
    {"C-u", "universal-argument"}, {"C-v", "scroll-up"},        {"C-x", "c-x prefix"},
};
constexpr BindingBlock list_cl_to_cx = {"C-l .. C-x", list_cl_to_cx_rows};
const BindingRow list_cz_to_spc_rows[] = {
    {"C-z", command_build.cz_command},
    {"ESC", "esc prefix"},
    {"SPC", "next-line"},
};
// ESC is this shared element's prefix key; the four keys between ESC and SPC fall through.
constexpr BindingBlock list_cz_to_spc = {"C-z .. SPC", list_cz_to_spc_rows};
// apropos skips command names that begin with "%", so these never appear in its listing. c and d
// fall through.
const BindingRow dired_c_to_f_rows[] = {{"e", "%-dired-find-file"}, {"f", "%-dired-find-file"}};
constexpr BindingBlock dired_c_to_f = {"c .. f", dired_c_to_f_rows};
const BindingRow dired_n_to_x_rows[] = {
    {"n", "next-line"},
    {"p", "previous-line"},
    {"v", "%-dired-view"},
};
// The eight other keys from n to x fall through.
constexpr BindingBlock dired_n_to_x = {"n .. x", dired_n_to_x_rows};
// DEL does nothing in a listing.
constexpr BindingBlock list_del = {"DEL", {}};
const BindingRow blist_k_to_u_rows[] = {
    {"k", blist_kill}, {"n", "next-line"}, {"p", "previous-line"},
    {"s", blist_save}, {"u", blist_show},
};
// These three act on the buffer whose name is under the cursor and then rebuild the list
// (blist_save and blist_kill only on success). l, m, o, q, r and t fall through.
constexpr BindingBlock blist_k_to_u = {"k .. u", blist_k_to_u_rows};

// The elements of each map, in key order.
constexpr ElementRows main_elements[] = {{&main_nul_to_ch}, {&main_tab}, {&main_lfd_to_cz},
                                         {&main_esc},       {&main_del}, {&function_keys}};
constexpr ElementRows fill_elements[] = {{&fill_spc}};
constexpr ElementRows indent_elements[] = {{&indent_lfd_to_ret}};
// Three one-key elements share c_close_bracket's array. The second string overrides the block's
// key, so ")" (41), "]" (93) and "}" (125) each get an element without covering the keys between
// them.
constexpr ElementRows c_elements[] = {
    {&c_close_bracket}, {&c_close_bracket, "]"}, {&c_close_bracket, "}"}};
// The elements are in key order. A gap between two of them, such as & through , before -, goes to
// the map's default, map_fallthrough.
constexpr ElementRows esc_elements[] = {{&esc_cg},      {&esc_cv},          {&esc_spc},
                                        {&esc_percent}, {&esc_minus_to_gt}, {&esc_bracket_to_f},
                                        {&esc_l_to_x},  {&esc_tilde_to_del}};
constexpr ElementRows cx_elements[] = {{&cx_cb_to_cg}, {&cx_cl_to_cx}, {&cx_parens},
                                       {&cx_0_to_4},   {&cx_equals},   {&cx_caret_to_s}};
constexpr ElementRows cx4_elements[] = {{&cx4_cf_to_cg}, {&cx4_b_to_f}};
constexpr ElementRows help_elements[] = {{&help_cg_to_ch}, {&help_a_to_c}};
constexpr ElementRows dired_elements[] = {{&list_nul_to_ch}, {&list_cl_to_cx}, {&list_cz_to_spc},
                                          {&dired_c_to_f},   {&dired_n_to_x},  {&list_del},
                                          {&function_keys}};
// Between list_cz_to_spc, which ends at SPC, and blist_k_to_u, which starts at k, the keys !
// through j go to the blist map's default, map_fallthrough.
constexpr ElementRows blist_elements[] = {{&list_nul_to_ch}, {&list_cl_to_cx}, {&list_cz_to_spc},
                                          {&blist_k_to_u},   {&list_del},      {&function_keys}};

// The maps and the room for their elements; filled when the program loads.
Keymap main_map, fill_map, indent_map, c_map, overwrite_map, esc_map, cx_map, cx4_map, help_map,
    dired_map, blist_map;
// Storage for one map's elements, handed to build_maps. An N of 0 still gets one slot, since C++
// has no zero-length arrays.
template <std::size_t N>
struct ElementRoom {
    KeymapElement elements[N == 0 ? 1 : N];
};
// Each room is sized from its own rows array. rows_of takes ElementRoom<N> for the same N, so a
// room that does not match its elements fails to compile.
ElementRoom<std::size(main_elements)> main_room;
ElementRoom<std::size(fill_elements)> fill_room;
ElementRoom<std::size(indent_elements)> indent_room;
ElementRoom<std::size(c_elements)> c_room;
// Overwrite has no element rows; this still gives it one slot.
ElementRoom<0> overwrite_room;
ElementRoom<std::size(esc_elements)> esc_room;
ElementRoom<std::size(cx_elements)> cx_room;
ElementRoom<std::size(cx4_elements)> cx4_room;
ElementRoom<std::size(help_elements)> help_room;
ElementRoom<std::size(dired_elements)> dired_room;
ElementRoom<std::size(blist_elements)> blist_room;

// A map with room for exactly its elements.
template <std::size_t N>
constexpr MapRows rows_of(Keymap& map, CommandFn default_command, const ElementRows (&elements)[N],
                          ElementRoom<N>& room) {
    // N serves both as the number of element rows and as the room's size.
    return {&map, default_command, elements, room.elements, int(N)};
}

// Only main defaults to self_insert_command; every other map defaults to map_fallthrough. The
// overwrite row is written out by hand because rows_of needs an array reference, and a zero-length
// array cannot exist.
constexpr MapRows default_map_rows[] = {
    rows_of(main_map, self_insert_command, main_elements, main_room),
    rows_of(fill_map, map_fallthrough, fill_elements, fill_room),
    rows_of(indent_map, map_fallthrough, indent_elements, indent_room),
    rows_of(c_map, map_fallthrough, c_elements, c_room),
    // No elements, room for one.
    {&overwrite_map, map_fallthrough, {}, overwrite_room.elements, 1},
    rows_of(esc_map, map_fallthrough, esc_elements, esc_room),
    rows_of(cx_map, map_fallthrough, cx_elements, cx_room),
    rows_of(cx4_map, map_fallthrough, cx4_elements, cx4_room),
    rows_of(help_map, map_fallthrough, help_elements, help_room),
    rows_of(dired_map, map_fallthrough, dired_elements, dired_room),
    rows_of(blist_map, map_fallthrough, blist_elements, blist_room),
};

// Storage that build_maps fills, sized at compile time by commands_needed over all the rows.
std::array<CommandFn, commands_needed(default_map_rows)> default_map_commands;

// The map-name table is constant data, so the rows can name maps while the
// maps are built; the command-name table is constant data too.
const bool default_maps_built = build_maps(default_map_rows, default_map_commands);

}  // namespace

// These are the names that rows and callers use to find maps, such as "c-x prefix" in a row,
// "blist" in list_buffers and "main" in describe-bindings and apropos. The C mode's name is the
// capital "C".
MapName map_names[MAP_NAME_COUNT] = {
    {&main_map, "main"},     {&fill_map, "fill"},           {&indent_map, "indent"},
    {&c_map, "C"},           {&overwrite_map, "overwrite"}, {&esc_map, "esc prefix"},
    {&cx_map, "c-x prefix"}, {&cx4_map, "c-x 4 prefix"},    {&help_map, "help"},
    {&dired_map, "dired"},   {&blist_map, "blist"},
};

// The rows the maps were built from, for callers that need them after load.
std::span<const MapRows> default_maps() {
    return default_map_rows;
}

// Reports whether build_maps succeeded. Until this file's static initialization has run it reads
// false, since a static bool starts zeroed.
bool default_maps_ready() {
    return default_maps_built;
}
