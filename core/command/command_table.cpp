// The command-name table: every command users can name, sorted in byte
// order for binary search. Names are the commands' own; several names may
// share one function. The four prefix names have no function.
#include "core/command/command_table.h"

#include "core/command/dispatch.h"
#include "core/command/extended.h"
#include "core/command/macro.h"
#include "core/command/main_loop.h"
#include "core/display/redisplay.h"
#include "core/display/window_cmds.h"
#include "core/edit/basic.h"
#include "core/edit/motion.h"
#include "core/edit/words.h"
#include "core/text/kill_buffer.h"
#include "core/text/undo.h"

// Each entry pairs a command function with the name users type. Entries stay in strict byte order
// as strcmp compares names. '%' and '-' sort before every letter, and '4' sorts before 'p'. So
// "c-x 4 prefix" precedes "c-x prefix", and both come after "c-indent-on" and before
// "call-last-kbd-macro". Names sharing a prefix therefore form one run. For "scroll-one" that run
// is scroll-one-line-down and scroll-one-line-up, so completing with TAB adds "-line-" and
// completing with SPC adds only "-". The four null-function names are the same as the prefix-map
// names in map_names.
const CommandName command_table[] = {
    {crash_check, "%-crash-check"},
    {shootme, "%-shootme"},
    {zzzzz, "%-zzzzz"},
    {backward_char, "backward-char"},
    {backward_kill_word, "backward-kill-word"},
    {backward_word, "backward-word"},
    {beginning_of_buffer, "beginning-of-buffer"},
    {beginning_of_line, "beginning-of-line"},
    {c_indent_off, "c-indent-off"},
    {c_indent_on, "c-indent-on"},
    {nullptr, "c-x 4 prefix"},
    {nullptr, "c-x prefix"},
    {call_last_kbd_macro, "call-last-kbd-macro"},
    {capitalize_word, "capitalize-word"},
    {copy_region_as_kill, "copy-region-as-kill"},
    {delete_backward_char, "delete-backward-char"},
    {delete_blank_lines, "delete-blank-lines"},
    {delete_char, "delete-char"},
    {delete_horizontal_space, "delete-horizontal-space"},
    {delete_other_windows, "delete-other-windows"},
    {delete_window, "delete-window"},
    {digit_argument, "digit-argument"},
    {downcase_region, "downcase-region"},
    {downcase_word, "downcase-word"},
    {end_kbd_macro, "end-kbd-macro"},
    {end_of_buffer, "end-of-buffer"},
    {end_of_line, "end-of-line"},
    {enlarge_window, "enlarge-window"},
    {nullptr, "esc prefix"},
    {exchange_point_and_mark, "exchange-point-and-mark"},
    {execute_extended_command, "execute-extended-command"},
    {forward_char, "forward-char"},
    {forward_word, "forward-word"},
    {goto_line, "goto-line"},
    {hard_tab, "hard-tab"},
    {nullptr, "help"},
    {insert_chars, "insert-chars"},
    {just_one_space, "just-one-space"},
    {keyboard_quit, "keyboard-quit"},
    {kill_line, "kill-line"},
    {kill_region, "kill-region"},
    {kill_word, "kill-word"},
    {negative_argument, "negative-argument"},
    {newline, "newline"},
    {newline_and_indent, "newline-and-indent"},
    {next_line, "next-line"},
    {open_line, "open-line"},
    {other_window, "other-window"},
    {previous_line, "previous-line"},
    {previous_window, "previous-window"},
    {quoted_insert, "quoted-insert"},
    {recenter, "recenter"},
    {redraw_display, "redraw-display"},
    {save_buffers_kill_tedrix, "save-buffers-kill-tedrix"},
    {scroll_down, "scroll-down"},
    {scroll_one_line_down, "scroll-one-line-down"},
    {scroll_one_line_up, "scroll-one-line-up"},
    {scroll_other_window, "scroll-other-window"},
    {scroll_up, "scroll-up"},
    {self_insert_command, "self-insert-command"},
    {set_mark_command, "set-mark-command"},
    {shrink_window, "shrink-window"},
    {split_window_vertically, "split-window-vertically"},
    {start_kbd_macro, "start-kbd-macro"},
    {tedrix_version, "tedrix-version"},
    {toggle_show_touched_lines, "toggle-show-touched-lines"},
    {transpose_chars, "transpose-chars"},
    {undo_last_undoable, "undo-last-undoable"},
    {universal_argument, "universal-argument"},
    {upcase_region, "upcase-region"},
    {upcase_word, "upcase-word"},
    {what_cursor_position, "what-cursor-position"},
    {what_line, "what-line"},
    {yank, "yank"},
};
// The count comes from the array itself, so adding or removing an entry needs no edit here. With
// the 74 entries above it is 74. The division yields a size_t, which is then narrowed to int.
const int command_table_size = int(sizeof(command_table) / sizeof(command_table[0]));
