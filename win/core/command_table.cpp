// The window build's command-name table: the terminal build's names
// (core/editor/command_table.cpp) and those only this build has, sorted in
// byte order for binary search. A test compares the two tables, so a command
// added to one and not the other is caught. shell-command, compile and
// alarms are this build's own commands (background shells, alarms); the
// terminal build's versions do not fit a window.
#include "core/command/command_table.h"

#include "core/command/bind.h"
#include "core/command/dispatch.h"
#include "core/command/extended.h"
#include "core/command/help.h"
#include "core/command/macro.h"
#include "core/command/modes.h"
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
#include "core/edit/undo_command.h"
#include "core/edit/words.h"
#include "core/editor/buffer_cmds.h"
#include "core/editor/help_lists.h"
#include "core/editor/main_loop.h"
#include "core/files/dired.h"
#include "core/files/inc_log.h"
#include "core/files/save.h"
#include "core/files/visit.h"
#include "core/text/kill_buffer.h"
#include "core/text/undo.h"
#include "win/core/alarms.h"
#include "win/core/mouse_command.h"
#include "win/core/settings_commands.h"
#include "win/core/shell_commands.h"
#include "win/core/window_commands.h"

const CommandName command_table[] = {
    {crash_check, "%-crash-check"},
    {dired_find_file, "%-dired-find-file"},
    {dired_view, "%-dired-view"},
    {efile, "%-efile"},
    {files_command, "%-files"},
    {mouse_command, "%-mouse"},
    {shootme, "%-shootme"},
    {zzzzz, "%-zzzzz"},
    {alarms, "alarms"},
    {apropos, "apropos"},
    {auto_fill_mode, "auto-fill-mode"},
    {auto_indent_mode, "auto-indent-mode"},
    {backward_char, "backward-char"},
    {backward_kill_word, "backward-kill-word"},
    {backward_paragraph, "backward-paragraph"},
    {backward_word, "backward-word"},
    {beginning_of_buffer, "beginning-of-buffer"},
    {beginning_of_line, "beginning-of-line"},
    {blink_match, "blink-match"},
    {cmode, "blink-matching-paren"},
    {c_indent_off, "c-indent-off"},
    {c_indent_on, "c-indent-on"},
    {nullptr, "c-x 4 prefix"},
    {nullptr, "c-x prefix"},
    {call_last_kbd_macro, "call-last-kbd-macro"},
    {capitalize_word, "capitalize-word"},
    {cmode, "cmode"},
    {compile, "compile"},
    {copy_region_as_kill, "copy-region-as-kill"},
    {define_key, "define-key", ARGS_MAP_BIND},
    {delete_backward_char, "delete-backward-char"},
    {delete_blank_lines, "delete-blank-lines"},
    {delete_char, "delete-char"},
    {delete_horizontal_space, "delete-horizontal-space"},
    {delete_other_windows, "delete-other-windows"},
    {delete_window, "delete-window"},
    {describe_bindings, "describe-bindings"},
    {describe_key_briefly, "describe-key-briefly"},
    {digit_argument, "digit-argument"},
    {dired, "dired"},
    {downcase_region, "downcase-region"},
    {downcase_word, "downcase-word"},
    {end_kbd_macro, "end-kbd-macro"},
    {end_of_buffer, "end-of-buffer"},
    {end_of_line, "end-of-line"},
    {enlarge_window, "enlarge-window"},
    {nullptr, "esc prefix"},
    {eval_expression, "eval-expression"},
    {exchange_point_and_mark, "exchange-point-and-mark"},
    {execute_extended_command, "execute-extended-command"},
    {fill_paragraph, "fill-paragraph"},
    {find_file, "find-file"},
    {find_file_other_window, "find-file-other-window"},
    {forward_char, "forward-char"},
    {forward_paragraph, "forward-paragraph"},
    {forward_word, "forward-word"},
    {global_set_key, "global-set-key", ARGS_GLOBAL_BIND},
    {global_unset_key, "global-unset-key", ARGS_GLOBAL_UNSET},
    {goto_line, "goto-line"},
    {goto_match, "goto-match"},
    {hard_tab, "hard-tab"},
    {nullptr, "help"},
    {help_help, "help-help"},
    {insert_buffer, "insert-buffer"},
    {insert_chars, "insert-chars"},
    {insert_file, "insert-file"},
    {insert_with_wrap, "insert-with-wrap"},
    {isearch_backward, "isearch-backward"},
    {isearch_forward, "isearch-forward"},
    {just_one_space, "just-one-space"},
    {keyboard_quit, "keyboard-quit"},
    {kill_buffer, "kill-buffer"},
    {kill_line, "kill-line"},
    {kill_paragraph, "kill-paragraph"},
    {kill_region, "kill-region"},
    {kill_word, "kill-word"},
    {list_buffers, "list-buffers"},
    {load_buffer, "load-buffer"},
    {load_file_command, "load-file"},
    {local_set_key, "local-set-key", ARGS_LOCAL_BIND},
    {local_unset_key, "local-unset-key", ARGS_LOCAL_UNSET},
    {compile, "make"},
    {make_backup_files, "make-backup-files"},
    {negative_argument, "negative-argument"},
    {newline, "newline"},
    {newline_and_indent, "newline-and-indent"},
    {next_error, "next-error"},
    {next_line, "next-line"},
    {open_line, "open-line"},
    {other_window, "other-window"},
    {overwrite_mode, "overwrite-mode"},
    {previous_line, "previous-line"},
    {previous_window, "previous-window"},
    {query_replace, "query-replace"},
    {quoted_insert, "quoted-insert"},
    {recenter, "recenter"},
    {redraw_display, "redraw-display"},
    {reread_file, "reread-file"},
    {revert_to_incremental, "revert-to-incremental"},
    {save_buffer, "save-buffer"},
    {save_buffers_kill_tedrix, "save-buffers-kill-tedrix"},
    {save_some_buffers, "save-some-buffers"},
    {scroll_down, "scroll-down"},
    {scroll_one_line_down, "scroll-one-line-down"},
    {scroll_one_line_up, "scroll-one-line-up"},
    {scroll_other_window, "scroll-other-window"},
    {scroll_up, "scroll-up"},
    {search_again, "search-again"},
    {search_backward, "search-backward"},
    {search_forward, "search-forward"},
    {self_insert_command, "self-insert-command"},
    {set_window_color, "set-bg-color"},
    {set_default_mode, "set-default-mode"},
    {set_text_color, "set-fg-color"},
    {set_touched_text_color, "set-fg2-color"},
    {set_fill_column, "set-fill-column"},
    {set_font, "set-font"},
    {set_mark_command, "set-mark-command"},
    {set_text_color, "set-text-color"},
    {set_touched_text_color, "set-touched-text-color"},
    {set_window_color, "set-window-color"},
    {set_window_size, "set-window-size"},
    {shell_command, "shell-command"},
    {shell_window, "shell-window"},
    {show_filename, "show-filename"},
    {shrink_window, "shrink-window"},
    {split_window_vertically, "split-window-vertically"},
    {start_kbd_macro, "start-kbd-macro"},
    {switch_to_buffer, "switch-to-buffer"},
    {switch_to_buffer_other_window, "switch-to-buffer-other-window"},
    {tedrix_version, "tedrix-version"},
    {toggle_check_file_timestamp, "toggle-check-file-timestamp"},
    {toggle_just_write_newline, "toggle-just-write-newline"},
    {toggle_modified_state, "toggle-modified-state"},
    {toggle_read_only, "toggle-read-only"},
    {toggle_show_touched_lines, "toggle-show-touched-lines"},
    {toggle_window_menu, "toggle-window-menu"},
    {transpose_chars, "transpose-chars"},
    {undo_last_undoable, "undo-last-undoable"},
    {universal_argument, "universal-argument"},
    {upcase_region, "upcase-region"},
    {upcase_word, "upcase-word"},
    {view_file, "view-file"},
    {what_cursor_position, "what-cursor-position"},
    {what_line, "what-line"},
    {win_exec, "win-exec"},
    {write_file, "write-file"},
    {yank, "yank"},
};
const int command_table_size = int(sizeof(command_table) / sizeof(command_table[0]));
