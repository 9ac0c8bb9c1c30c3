#include "dos/key_decode.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "core/command/key_names.h"
#include "core/display/cp437.h"
#include "core/text/utf8.h"

// term.h defines short names (lines, columns, ...) as macros: it comes last.
#include <term.h>

namespace {

// The keys with a code, by terminfo name; every other key string of the
// entry is read whole and skipped.
struct NamedKey {
    const char* cap;
    KeyCode key;
};
constexpr NamedKey named_keys[] = {
    {"khome", FKEY_HOME},
    {"ka1", FKEY_HOME},  // the keypad's corners are Home, Page Up, End, Page Down
    {"kcud1", FKEY_DOWN_ARROW},
    {"kcuu1", FKEY_UP_ARROW},
    {"kcub1", FKEY_LEFT_ARROW},
    {"kcuf1", FKEY_RIGHT_ARROW},
    {"kpp", FKEY_PAGE_UP},
    {"ka3", FKEY_PAGE_UP},
    {"knp", FKEY_PAGE_DOWN},
    {"kc3", FKEY_PAGE_DOWN},
    {"kend", FKEY_END},
    {"kc1", FKEY_END},
    {"kdch1", FKEY_DELETE},
    {"kich1", FKEY_INSERT},
    {"kbs", KEY_DEL},
    {"kent", 13},
    {"kLFT5", FKEY_CONTROL_LEFT},
    {"kRIT5", FKEY_CONTROL_RIGHT},
    {"kPRV5", FKEY_CONTROL_PGUP},
    {"kNXT5", FKEY_CONTROL_PGDN},
    {"kHOM5", FKEY_CONTROL_HOME},
    {"kEND5", FKEY_CONTROL_END},
};

// Terminfo numbers modified F-keys like xterm: F13-F24 are Shift-F1-F12,
// F25-F36 Control, F49-F60 Alt. The code each gives is the DOS keyboard's
// (function_key_code).
struct FunctionKeyBank {
    int first_cap_f;     // n of kfn for F1 with this modifier
    int xterm_modifier;  // the parameter in "CSI 1;mP" and "CSI n;m~"
    KeyModifiers mods;
};
constexpr FunctionKeyBank function_key_banks[] = {
    {1, 1, {}},
    {13, 2, {.shift = true}},
    {25, 5, {.ctrl = true}},
    {49, 3, {.alt = true}},
};

KeyCode bank_key(const FunctionKeyBank& bank, int number) {
    return function_key_code(number, bank.mods, FKEYBOARD_DOS);
}

// The forms xterm (and tmux) send that an entry may leave out: the
// Control-arrow family, cursor keys in normal (not keypad-transmit) mode
// and the other common Home/End forms, for terminals that ignore the keypad
// mode.
constexpr NamedKey xterm_forms[] = {
    {"\033[1;5D", FKEY_CONTROL_LEFT},
    {"\033[1;5C", FKEY_CONTROL_RIGHT},
    {"\033[5;5~", FKEY_CONTROL_PGUP},
    {"\033[6;5~", FKEY_CONTROL_PGDN},
    {"\033[1;5H", FKEY_CONTROL_HOME},
    {"\033[1;5F", FKEY_CONTROL_END},
    {"\033[A", FKEY_UP_ARROW},
    {"\033[B", FKEY_DOWN_ARROW},
    {"\033[C", FKEY_RIGHT_ARROW},
    {"\033[D", FKEY_LEFT_ARROW},
    {"\033[H", FKEY_HOME},
    {"\033OH", FKEY_HOME},
    {"\033[1~", FKEY_HOME},
    {"\033[F", FKEY_END},
    {"\033OF", FKEY_END},
    {"\033[4~", FKEY_END},
};

// Key names outside the standard set that entries give (modified editing
// keys, the keypad): each base with no suffix or a modifier 2-8.
constexpr const char* extended_bases[] = {"kDC",  "kDN",  "kEND", "kHOM", "kIC", "kLFT",
                                          "kNXT", "kPRV", "kRIT", "kUP",  "kBEG"};
constexpr const char* extended_others[] = {"kpADD", "kpCMA", "kpDIV", "kpDOT", "kpMUL",
                                           "kpSUB", "kpZRO", "kxIN",  "kxOUT", "ka2",
                                           "kb1",   "kb3",   "kc2",   "kp5"};

const char* usable(const char* cap_value) {
    if (cap_value == nullptr || cap_value == reinterpret_cast<char*>(-1) || cap_value[0] == '\0')
        return nullptr;
    return cap_value;
}

int code_of_cap(const char* cap) {
    for (const NamedKey& k : named_keys) {
        if (std::strcmp(k.cap, cap) == 0) return k.key;
    }
    int n = 0;
    char tail = 0;
    if (std::sscanf(cap, "kf%d%c", &n, &tail) == 1) {
        for (const FunctionKeyBank& bank : function_key_banks) {
            const int i = n - bank.first_cap_f;
            if (i >= 0 && i < 10) return bank_key(bank, i + 1);
        }
    }
    return -1;
}

void add_cap(KeyTable* table, const char* cap) {
    const char* value = usable(tigetstr(cap));
    if (value != nullptr) key_table_add(table, value, code_of_cap(cap));
}

// Whether the bytes begin a key string of the table (or are one whole).
bool is_prefix_of_entry(const KeyTable& table, std::string_view bytes) {
    for (int i = 0; i < table.count; ++i) {
        const KeyString& e = table.entries[size_t(i)];
        if (e.length >= bytes.size() && std::memcmp(e.bytes, bytes.data(), bytes.size()) == 0)
            return true;
    }
    return false;
}

// A form no key of the entry uses yet: never take a sequence from terminfo.
void add_form(KeyTable* table, std::string_view form, int key) {
    if (is_prefix_of_entry(*table, form)) return;
    for (size_t len = 1; len < form.size(); ++len) {
        for (int i = 0; i < table->count; ++i) {
            const KeyString& e = table->entries[size_t(i)];
            if (e.length == len && std::memcmp(e.bytes, form.data(), len) == 0) return;
        }
    }
    key_table_add(table, form, key);
}

void add_function_key_forms(KeyTable* table) {
    static constexpr int tilde_numbers[] = {15, 17, 18, 19, 20, 21};  // F5-F10
    for (const FunctionKeyBank& bank : function_key_banks) {
        if (bank.xterm_modifier == 1) continue;
        for (int n = 1; n <= 10; ++n) {
            char form[16];
            if (n <= 4) {
                std::snprintf(form, sizeof form, "\033[1;%d%c", bank.xterm_modifier, 'P' + n - 1);
            } else {
                std::snprintf(form, sizeof form, "\033[%d;%d~", tilde_numbers[n - 5],
                              bank.xterm_modifier);
            }
            add_form(table, form, bank_key(bank, n));
        }
    }
}

KeyRead decode_character(const KeyTable& table, const unsigned char* bytes, int count, bool final) {
    const unsigned char byte = bytes[0];
    if (byte < 0x80) return {byte, 1};
    if (table.utf8) {
        char32_t glyph = 0;
        const int length = utf8_decode(bytes, count, &glyph);
        if (length == 0) return final ? KeyRead{-1, 1} : KeyRead{-1, 0};
        if (length < 0) return {-1, 1};
        return {cp437_byte_of(glyph), length};
    }
    // A single-byte locale: the byte the character was typed as.
    const wint_t wc = std::btowc(byte);
    return {wc == WEOF ? -1 : std::wctob(wc), 1};
}

}  // namespace

void key_table_add(KeyTable* table, std::string_view bytes, int key) {
    if (bytes.empty() || bytes.size() >= sizeof(KeyString::bytes)) return;
    // A single control byte stays the character it is.
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 32) return;
    if (table->count >= static_cast<int>(table->entries.size())) return;
    for (int i = 0; i < table->count; ++i) {
        const KeyString& e = table->entries[size_t(i)];
        if (e.length == bytes.size() && std::memcmp(e.bytes, bytes.data(), bytes.size()) == 0)
            return;
    }
    KeyString& e = table->entries[size_t(table->count++)];
    std::memcpy(e.bytes, bytes.data(), bytes.size());
    e.length = uint8_t(bytes.size());
    e.key = int16_t(key);
    table->starts[static_cast<unsigned char>(bytes[0])] = true;
}

void key_table_load(KeyTable* table, bool utf8) {
    *table = KeyTable{};
    table->utf8 = utf8;
    for (int i = 0; strnames[i] != nullptr; ++i) {
        if (strnames[i][0] == 'k') add_cap(table, strnames[i]);
    }
    char cap[16];
    for (const char* base : extended_bases) {
        add_cap(table, base);
        for (int m = 2; m <= 8; ++m) {
            std::snprintf(cap, sizeof cap, "%s%d", base, m);
            add_cap(table, cap);
        }
    }
    for (const char* name : extended_others) add_cap(table, name);
    for (const NamedKey& k : xterm_forms) add_form(table, k.cap, k.key);
    add_function_key_forms(table);
}

KeyRead key_decode(const KeyTable& table, const unsigned char* bytes, int count, bool final) {
    if (!table.starts[bytes[0]]) return decode_character(table, bytes, count, final);
    const KeyString* whole = nullptr;  // the longest key string the bytes begin with
    bool partial = false;              // the bytes are a proper prefix of a key string
    for (int i = 0; i < table.count; ++i) {
        const KeyString& e = table.entries[size_t(i)];
        const int n = e.length < count ? e.length : count;
        if (std::memcmp(e.bytes, bytes, size_t(n)) != 0) continue;
        if (e.length <= count) {
            if (whole == nullptr || e.length > whole->length) whole = &e;
        } else {
            partial = true;
        }
    }
    if (partial && !final) return {-1, 0};
    if (whole != nullptr) return {whole->key, whole->length};
    return decode_character(table, bytes, 1, true);
}
