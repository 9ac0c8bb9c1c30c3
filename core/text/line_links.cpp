// Links a packed line head cannot hold as a distance (the neighbour is out
// of reach, or the head is a wide line's) and the capacity of a wide line.
// Far links are rare (a neighbour in another chunk, an edited line's new
// record), so they live in one open-addressing table keyed by the line.
#include "core/text/line_links.h"

#include <cstring>

#include "core/base/memory.h"
#include "core/base/messages.h"
#include "core/text/line_record.h"

using namespace line_head;

namespace {

struct FarEntry {
    Line* key;  // null: never used; DELETED: freed
    Line* link[2];
};

Line* const DELETED = reinterpret_cast<Line*>(uintptr_t(1));

FarEntry* table = nullptr;
uint64_t table_size = 0;  // a power of two, or 0
int64_t table_live = 0;
int64_t table_taken = 0;  // live and deleted slots

uint64_t home_of(const Line* lp, uint64_t size) {
    const uint64_t h = (uint64_t(reinterpret_cast<uintptr_t>(lp)) >> 2) * 0x9e3779b97f4a7c15ULL;
    return (h >> 20) & (size - 1);
}

FarEntry* find(const Line* lp) {
    if (!table) return nullptr;
    for (uint64_t i = home_of(lp, table_size);; i = (i + 1) & (table_size - 1)) {
        if (table[i].key == lp) return &table[i];
        if (!table[i].key) return nullptr;
    }
}

bool rehash(uint64_t size) {
    auto* fresh = static_cast<FarEntry*>(mem_calloc(size_t(size), sizeof(FarEntry)));
    if (!fresh) return false;
    for (uint64_t i = 0; i < table_size; ++i) {
        const FarEntry& e = table[i];
        if (!e.key || e.key == DELETED) continue;
        uint64_t j = home_of(e.key, size);
        while (fresh[j].key) j = (j + 1) & (size - 1);
        fresh[j] = e;
    }
    mem_release(table);
    table = fresh;
    table_size = size;
    table_taken = table_live;
    return true;
}

FarEntry* find_or_add(Line* lp) {
    if (FarEntry* e = find(lp)) return e;
    // Grown at half full; a table that cannot grow is still used until it
    // is full, since a link being set cannot fail.
    if (uint64_t(table_taken + 1) * 2 > table_size) {
        const uint64_t size =
            table_size ? (uint64_t(table_live + 1) * 4 > table_size ? table_size * 2 : table_size)
                       : 64;
        if (!rehash(size) && uint64_t(table_taken + 1) >= table_size)
            fatal_error("Out of memory for line links");
    }
    uint64_t i = home_of(lp, table_size);
    while (table[i].key && table[i].key != DELETED) i = (i + 1) & (table_size - 1);
    if (!table[i].key) ++table_taken;
    table[i] = FarEntry{lp, {nullptr, nullptr}};
    ++table_live;
    return &table[i];
}

void erase(FarEntry* e) {
    e->key = DELETED;
    --table_live;
}

Wide read_wide(const Line* lp) {
    Wide w;
    std::memcpy(&w, reinterpret_cast<const unsigned char*>(lp) - WIDE_BYTES, sizeof w);
    return w;
}

int16_t code_of(const Line* lp, int which) {
    return which == 0 ? lp->next.code() : lp->prev.code();
}

void set_code(Line* lp, int which, int16_t code) {
    if (which == 0)
        lp->next.set_code(code);
    else
        lp->prev.set_code(code);
}

}  // namespace

namespace line_head {

Line* far_link(const Line* lp, int which, int16_t code) {
    if (code == LINK_NULL) return nullptr;
    if (code == LINK_WIDE) return read_wide(lp).link[which];
    const FarEntry* e = find(lp);
    if (!e) fatal_error("Lost line link");
    return e->link[which];
}

void set_far_link(Line* lp, int which, Line* target) {
    if (line_is_wide(lp)) {
        std::memcpy(reinterpret_cast<unsigned char*>(lp) - WIDE_BYTES + which * sizeof(Line*),
                    &target, sizeof target);
        return;
    }
    const int64_t diff =
        int64_t(reinterpret_cast<uintptr_t>(target) - reinterpret_cast<uintptr_t>(lp));
    int16_t code = LINK_FAR;
    if (!target)
        code = LINK_NULL;
    else if (!LINKS_ALWAYS_FAR && diff % LINK_STEP == 0 && diff / LINK_STEP > LINK_NULL &&
             diff / LINK_STEP <= INT16_MAX)
        code = int16_t(diff / LINK_STEP);
    const bool was_far = code_of(lp, which) == LINK_FAR;
    if (code != LINK_FAR) {
        if (was_far) {
            FarEntry* e = find(lp);
            e->link[which] = nullptr;
            if (code_of(lp, 1 - which) != LINK_FAR) erase(e);
        }
        set_code(lp, which, code);
        return;
    }
    find_or_add(lp)->link[which] = target;
    set_code(lp, which, LINK_FAR);
}

int32_t wide_size(const Line* lp) {
    return read_wide(lp).size;
}

}  // namespace line_head

void line_links_forget(Line* lp) {
    if (line_is_wide(lp)) return;
    if (lp->next.code() != LINK_FAR && lp->prev.code() != LINK_FAR) return;
    if (FarEntry* e = find(lp)) erase(e);
    lp->next.set_code(LINK_NULL);
    lp->prev.set_code(LINK_NULL);
}

int64_t line_far_links() {
    return table_live;
}

void line_links_release() {
    if (table_live != 0) return;
    mem_release(table);
    table = nullptr;
    table_size = 0;
    table_taken = 0;
}
