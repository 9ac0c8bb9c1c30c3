// The two key queues every front end shares: kbdinput (keys waiting to be
// read) and putback_kbdinput (keys set aside during a command). Keys are
// taken from the front; a full kbdinput drops a key with a beep, a full
// put-back queue drops it silently.
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"
#include "core/display/terminal.h"

namespace {

struct KeyQueue {
    KeyCode* keys;
    int count;
};

KeyQueue input{};
KeyQueue putback{};
int capacity = 0;

}  // namespace

bool kbd_init(int size) {
    mem_release(input.keys);
    mem_release(putback.keys);
    input = {static_cast<KeyCode*>(mem_calloc(size_t(size), sizeof(KeyCode))), 0};
    putback = {static_cast<KeyCode*>(mem_calloc(size_t(size), sizeof(KeyCode))), 0};
    capacity = size;
    return input.keys && putback.keys;
}

void kbd_enqueue(KeyCode key) {
    if (input.count >= capacity) {
        term_beep();
        return;
    }
    input.keys[input.count++] = key;
}

void kbd_enqueue_string(const char* text) {
    if (!text) return;
    for (const char* p = text; *p; ++p) kbd_enqueue(KeyCode(static_cast<unsigned char>(*p)));
}

bool kbd_dequeue(KeyCode* out) {
    if (input.count == 0) return false;
    if (!out) return true;
    *out = input.keys[0];
    --input.count;
    std::memmove(input.keys, input.keys + 1, sizeof(KeyCode) * size_t(input.count));
    return true;
}

void kbd_putback(KeyCode key) {
    if (putback.count < capacity) putback.keys[putback.count++] = key;
}

void kbd_replay_putback() {
    if (putback.count == 0) return;
    if (putback.count <= capacity - input.count) {
        std::memcpy(input.keys + input.count, putback.keys,
                    sizeof(KeyCode) * size_t(putback.count));
        input.count += putback.count;
    }
    putback.count = 0;
}

void kbd_set_aside(bool discard) {
    KeyCode key;
    while (kbd_dequeue(&key))
        if (!discard) kbd_putback(key);
}

int kbd_count() {
    return input.count;
}
int kbd_capacity() {
    return capacity;
}
int kbd_putback_count() {
    return putback.count;
}
