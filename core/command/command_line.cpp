// The startup-file language: one command per line, its name first, then an
// optional count and the command's replies (words, or quoted text with
// escapes). Set-key lines bind a quoted key sequence directly; any other
// command runs in the replay state, its prompts answered by the words.
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/command/bind.h"
#include "core/command/echo.h"
#include "core/command/key_names.h"
#include "core/command/keymap.h"
#include "core/command/macro.h"
#include "core/text/records.h"

namespace {

struct Token {
    const char* start;  // after the opening quote of a quoted token
    int32_t length;
    bool quoted;
};

bool is_separator(char c) {
    return c == ' ' || c == '\t' || c == '(' || c == ')';
}

// Takes the next token from *p; false at the end of the line or a comment.
bool next_token(const char** p, Token* token, bool* line_ends) {
    const char* s = *p;
    if (*line_ends) return false;
    while (*s && is_separator(*s)) ++s;
    if (!*s || *s == ';') return false;
    if (*s == '"') {
        const char* start = ++s;
        while (*s && *s != '"') s += (s[0] == '\\' && s[1]) ? 2 : 1;
        *token = {start, int32_t(s - start), true};
        if (*s) ++s;
    } else {
        const char* start = s;
        while (*s && !is_separator(*s)) ++s;
        *token = {start, int32_t(s - start), false};
        if (token->length > 0 && start[token->length - 1] == ';') {
            --token->length;
            *line_ends = true;
        }
    }
    *p = s;
    return true;
}

// Decodes the escapes of a quoted token into key codes; the count, or -1
// for an unknown key name or more than `room` codes.
int decode_quoted(const Token& token, KeyCode* out, int room) {
    const char* s = token.start;
    const char* end = s + token.length;
    int count = 0;
    while (s < end) {
        int code = static_cast<unsigned char>(*s++);
        if (code == '\\') {
            if (s == end) break;
            int c = static_cast<unsigned char>(*s++);
            switch (c) {
                case 'e':
                case 'E': code = 27; break;
                case 'n':
                case 'N': code = 10; break;
                case 'r':
                case 'R': code = 13; break;
                case 't':
                case 'T': code = 9; break;
                case '^': {
                    if (s == end) return -1;
                    int k = static_cast<unsigned char>(*s++);
                    if (k >= 'a' && k <= 'z') k -= 32;
                    code = k ^ 0x40;
                    break;
                }
                case 'f':
                case 'F':
                case 'k':
                case 'K': {
                    // The name runs to the closing quote.
                    char name[64];
                    size_t length = size_t(end - s);
                    if (length >= sizeof name) return -1;
                    std::memcpy(name, s, length);
                    name[length] = '\0';
                    s = end;
                    code = key_by_name(name);
                    if (code < 0) return -1;
                    break;
                }
                default:
                    if (c >= '0' && c <= '7') {
                        code = c - '0';
                        for (int digits = 1; digits < 3 && s < end && *s >= '0' && *s <= '7';
                             ++digits)
                            code = code * 8 + (*s++ - '0');
                    } else {
                        code = c;
                    }
            }
        }
        if (count >= room) return -1;
        out[count++] = KeyCode(code);
    }
    return count;
}

// A count token: leading blanks, an optional sign, digits.
int16_t count_value(const Token& token) {
    const char* s = token.start;
    const char* end = s + token.length;
    while (s < end && (*s == ' ' || *s == '\t')) ++s;
    bool negative = s < end && *s == '-';
    if (s < end && (*s == '-' || *s == '+')) ++s;
    int64_t value = 0;
    for (; s < end && *s >= '0' && *s <= '9'; ++s)
        if (value <= 32767) value = value * 10 + (*s - '0');
    return saturate_count(negative ? -value : value);
}

enum class Mode { ARGUMENTS, MAP_NAME, KEY, KEY_READ };

// The reply lines of one command line, decoded in place into one block as
// long as the line (decoding never lengthens a token).
struct Replies {
    char* text = nullptr;
    const char** lines = nullptr;
    int32_t* lengths = nullptr;
    int count = 0;
    int32_t used = 0;

    bool init(size_t line_length) {
        size_t slots = line_length / 2 + 2;
        text = static_cast<char*>(mem_alloc(line_length + slots));
        lines = static_cast<const char**>(mem_alloc(slots * sizeof(const char*)));
        lengths = static_cast<int32_t*>(mem_alloc(slots * sizeof(int32_t)));
        if (text && lines && lengths) return true;
        report_no_memory(int64_t(line_length + slots * (sizeof(const char*) + sizeof(int32_t))));
        return false;
    }
    ~Replies() {
        mem_release(text);
        mem_release(lines);
        mem_release(lengths);
    }
    // Adds a line; the text is terminated so the last one can name a command.
    void add(const char* from, int32_t length) {
        char* at = text + used;
        std::memcpy(at, from, size_t(length));
        at[length] = '\0';
        lines[count] = at;
        lengths[count++] = length;
        used += length + 1;
    }
};

bool bad_args() {
    echo_message("Bad args to set key");
    return false;
}

// The text of a token as one reply line (into scratch, at most the token's
// length); false after a message.
bool token_text(const Token& token, char* scratch, int32_t* length) {
    if (!token.quoted) {
        int32_t skip = token.length > 0 && token.start[0] == '\'' ? 1 : 0;
        *length = token.length - skip;
        std::memcpy(scratch, token.start + skip, size_t(*length));
        return true;
    }
    KeyCode codes[256];
    KeyCode* buffer =
        token.length <= 256
            ? codes
            : static_cast<KeyCode*>(mem_alloc(size_t(token.length) * sizeof(KeyCode)));
    if (!buffer) {
        report_no_memory(int64_t(token.length) * int64_t(sizeof(KeyCode)));
        return false;
    }
    int count = decode_quoted(token, buffer, token.length);
    bool ok = count >= 0;
    for (int i = 0; ok && i < count; ++i) {
        ok = buffer[i] >= 0 && buffer[i] <= 255;  // text holds characters only
        scratch[i] = char(buffer[i]);
    }
    if (buffer != codes) mem_release(buffer);
    if (!ok) return bad_args();
    *length = count;
    return true;
}

// The command's name and the count that may follow it.
struct CommandCall {
    char name[128];
    int flags = 0;
    int16_t n = 1;
};

// Reads the name and a count (a word starting with a digit or "-"); false
// for an empty line.
bool read_call(const char** p, bool* line_ends, CommandCall* call) {
    Token token;
    if (!next_token(p, &token, line_ends)) return false;
    int32_t name_length =
        token.length < int32_t(sizeof call->name) ? token.length : int32_t(sizeof call->name) - 1;
    std::memcpy(call->name, token.start, size_t(name_length));
    call->name[name_length] = '\0';
    const char* after_name = *p;
    bool ends_after_name = *line_ends;
    if (next_token(p, &token, line_ends) && !token.quoted &&
        ((token.start[0] >= '0' && token.start[0] <= '9') || token.start[0] == '-')) {
        call->flags = ARG_ANY;
        call->n = count_value(token);
    } else {
        *p = after_name;
        *line_ends = ends_after_name;
    }
    return true;
}

// What the words after the call are, and the map a binding goes into.
struct Words {
    Mode mode = Mode::ARGUMENTS;
    Keymap* map = nullptr;
    KeyCode keys[KEYSEQ_MAX];
    int key_count = 0;
};

Words words_for(CommandLineArgs args) {
    Words words;
    if (args == ARGS_GLOBAL_BIND || args == ARGS_GLOBAL_UNSET) {
        words.map = map_names[MAP_MAIN].map;
        words.mode = Mode::KEY;
    } else if (args == ARGS_LOCAL_BIND || args == ARGS_LOCAL_UNSET) {
        words.map = top_map_of(current_buffer);
        words.mode = Mode::KEY;
    } else if (args == ARGS_MAP_BIND) {
        words.mode = Mode::MAP_NAME;
    }
    return words;
}

// Reads the rest of the line: a map's name and a quoted key sequence as
// the words ask, every other word a reply line. False after a message.
bool read_words(const char** p, bool* line_ends, Words* words, Replies* replies) {
    Token token;
    while (next_token(p, &token, line_ends)) {
        if (words->mode == Mode::KEY) {
            words->key_count = token.quoted ? decode_quoted(token, words->keys, KEYSEQ_MAX) : 0;
            if (words->key_count < 0) return bad_args();
            words->mode = Mode::KEY_READ;
            continue;
        }
        int32_t length = 0;
        char* scratch = replies->text + replies->used;
        if (!token_text(token, scratch, &length)) return false;
        if (words->mode == Mode::MAP_NAME) {
            scratch[length] = '\0';
            const MapName* entry = map_by_name(scratch);
            if (!entry) {
                echo_message("No such mode: %s", scratch);
                return false;
            }
            words->map = entry->map;
            words->mode = Mode::KEY;
            continue;
        }
        replies->add(scratch, length);
    }
    return true;
}

// Runs the command with the replies as the answers to its prompts.
CommandStatus run_with_replies(CommandFn fn, const CommandCall& call, const Replies& replies) {
    if (!macro_push_replies(replies.lines, replies.lengths, replies.count)) return STATUS_FALSE;
    macro_replaying = true;
    CommandStatus status = fn(call.flags, call.n);
    macro_replaying = false;
    macro_pop_replies();
    return status;
}

}  // namespace

CommandStatus run_command_line(const char* line) {
    if (macro_defining || macro_replaying) {
        echo_message("Not inside macro definition.");
        return STATUS_FALSE;
    }
    const char* p = line;
    bool line_ends = false;
    CommandCall call;
    if (!read_call(&p, &line_ends, &call)) return STATUS_TRUE;
    const CommandName entry = command_entry(command_index(call.name, false));
    if (!entry.fn) {
        echo_message("Unknown function: %s", call.name);
        return STATUS_FALSE;
    }
    const bool unset = entry.args == ARGS_GLOBAL_UNSET || entry.args == ARGS_LOCAL_UNSET;
    Words words = words_for(entry.args);
    Replies replies;
    if (!replies.init(std::strlen(line))) return STATUS_FALSE;
    if (!read_words(&p, &line_ends, &words, &replies)) return STATUS_FALSE;

    if (words.mode == Mode::ARGUMENTS) return run_with_replies(entry.fn, call, replies);
    if (words.mode == Mode::KEY_READ && words.key_count > 0 && (unset || replies.count > 0))
        return bind_key_sequence(words.map, unset ? nullptr : replies.lines[replies.count - 1],
                                 words.keys, words.key_count);
    return status_of(bad_args());
}

CommandStatus eval_expression(int, int16_t) {
    char line[256];
    CommandStatus s = prompt_read_simple("Eval: ", line, sizeof line);
    if (s != STATUS_TRUE) return s;
    return run_command_line(line);
}
