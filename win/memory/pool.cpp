#include "win/memory/pool.h"

#include <cstring>

#include "win/memory/system_blocks.h"

// One thread; nothing here calls anything that could come back into the pool.
namespace {

using Byte = unsigned char;

constexpr size_t TAG = 2;                    // a signed 16-bit size tag
constexpr size_t KEPT = 6;                   // the guarded allocator's front guard and size
constexpr size_t LINKS = 2 * sizeof(Byte*);  // next and previous
constexpr size_t GRAIN = 16;                 // block sizes are multiples of it
constexpr size_t SENTINEL = 4;               // a block of two tags, always in use
constexpr size_t CHUNK_HEAD = 24;            // size word, padding, start sentinel
constexpr size_t CHUNK_SIZE = CHUNK_HEAD + POOL_BLOCK_SPACE + SENTINEL;
constexpr int32_t FIRST_INDEX_ROOM = 64;

static_assert(POOL_MIN_BLOCK >= TAG + KEPT + LINKS + TAG && POOL_MIN_BLOCK % GRAIN == 0);
static_assert(CHUNK_HEAD % GRAIN == 8 && CHUNK_HEAD >= sizeof(size_t) + SENTINEL);
static_assert(POOL_BLOCK_SPACE % GRAIN == 0 && POOL_BLOCK_SPACE <= 32767);
static_assert((8 + TAG + 6) % GRAIN == 0, "blocks 8 past a multiple of 16 align the caller");
static_assert((POOL_LARGE_HEAD + 6) % GRAIN == 0);

// The free list is a circle of nodes; a node is the link pair of a free
// block, or the head, which has no block. A free block's pair lies 8 bytes
// in, at a multiple of 16: the 6 bytes after the head tag keep the front
// guard that says the block was released, so a second release is still
// recognised. Links are read and written with memcpy all the same.
struct Pool {
    Byte head[LINKS];   // the free list's head
    Byte* rover;        // the next search begins after this node
    uintptr_t* chunks;  // chunk start addresses, ascending (a system block)
    int32_t chunk_count;
    int32_t chunk_room;
};

Pool pool;
bool pool_exists = false;
bool pool_closed = false;  // pool_release_all ran: the program is ending

Byte* next_of(const Byte* node) {
    Byte* v;
    std::memcpy(&v, node, sizeof v);
    return v;
}
Byte* prev_of(const Byte* node) {
    Byte* v;
    std::memcpy(&v, node + sizeof v, sizeof v);
    return v;
}
void set_next(Byte* node, Byte* v) {
    std::memcpy(node, &v, sizeof v);
}
void set_prev(Byte* node, Byte* v) {
    std::memcpy(node + sizeof v, &v, sizeof v);
}

int16_t tag_at(const Byte* at) {
    int16_t t;
    std::memcpy(&t, at, TAG);
    return t;
}
// Both tags of the block at `block`: free blocks positive, used negative.
void set_block(Byte* block, size_t size, bool in_use) {
    const int16_t t = in_use ? int16_t(-int32_t(size)) : int16_t(size);
    std::memcpy(block, &t, TAG);
    std::memcpy(block + size - TAG, &t, TAG);
}

Byte* node_of(Byte* block) {
    return block + TAG + KEPT;
}
Byte* block_of(Byte* node) {
    return node - TAG - KEPT;
}
size_t free_size(Byte* node) {
    return size_t(tag_at(block_of(node)));
}

void insert_after(Byte* at, Byte* node) {
    Byte* after = next_of(at);
    set_next(node, after);
    set_prev(node, at);
    set_prev(after, node);
    set_next(at, node);
}
void unlink(Byte* node) {
    Byte* before = prev_of(node);
    Byte* after = next_of(node);
    set_next(before, after);
    set_prev(after, before);
}

// The index of the first chunk that starts above `address`.
int32_t chunk_after(uintptr_t address) {
    int32_t low = 0;
    int32_t high = pool.chunk_count;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (pool.chunks[mid] <= address) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

// The chunk whose block space holds p, or null.
Byte* chunk_holding(const void* p) {
    const auto address = reinterpret_cast<uintptr_t>(p);
    const int32_t i = chunk_after(address) - 1;
    if (i < 0) return nullptr;
    const uintptr_t start = pool.chunks[i];
    if (address < start + CHUNK_HEAD || address >= start + CHUNK_HEAD + POOL_BLOCK_SPACE)
        return nullptr;
    return reinterpret_cast<Byte*>(start);
}

bool index_add(Byte* chunk) {
    if (pool.chunk_count == pool.chunk_room) {
        const int32_t room = pool.chunk_room ? pool.chunk_room * 2 : FIRST_INDEX_ROOM;
        auto* grown = static_cast<uintptr_t*>(system_block_alloc(sizeof(uintptr_t) * size_t(room)));
        if (!grown) return false;
        if (pool.chunks) {
            std::memcpy(grown, pool.chunks, sizeof(uintptr_t) * size_t(pool.chunk_count));
            system_block_free(pool.chunks);
        }
        pool.chunks = grown;
        pool.chunk_room = room;
    }
    const auto address = reinterpret_cast<uintptr_t>(chunk);
    const int32_t at = chunk_after(address);
    std::memmove(pool.chunks + at + 1, pool.chunks + at,
                 sizeof(uintptr_t) * size_t(pool.chunk_count - at));
    pool.chunks[at] = address;
    ++pool.chunk_count;
    return true;
}

void index_remove(Byte* chunk) {
    const int32_t at = chunk_after(reinterpret_cast<uintptr_t>(chunk)) - 1;
    std::memmove(pool.chunks + at, pool.chunks + at + 1,
                 sizeof(uintptr_t) * size_t(pool.chunk_count - at - 1));
    --pool.chunk_count;
}

// A new chunk whose whole block space is one free block, put on the free
// list just before the rover; its node, or null.
Byte* new_chunk() {
    auto* chunk = static_cast<Byte*>(system_block_alloc(CHUNK_SIZE));
    if (!chunk) return nullptr;
    if (!index_add(chunk)) {
        system_block_free(chunk);
        return nullptr;
    }
    const size_t size = CHUNK_SIZE;
    std::memcpy(chunk, &size, sizeof size);
    set_block(chunk + CHUNK_HEAD - SENTINEL, SENTINEL, true);
    set_block(chunk + CHUNK_HEAD + POOL_BLOCK_SPACE, SENTINEL, true);
    Byte* block = chunk + CHUNK_HEAD;
    set_block(block, POOL_BLOCK_SPACE, false);
    insert_after(prev_of(pool.rover), node_of(block));
    return node_of(block);
}

// Next fit from the rover: its successors around the circle, the rover last.
Byte* small_alloc(size_t n) {
    size_t need = (n + 2 * TAG + GRAIN - 1) & ~(GRAIN - 1);
    if (need < POOL_MIN_BLOCK) need = POOL_MIN_BLOCK;
    Byte* const head = pool.head;
    Byte* found = nullptr;
    Byte* node = pool.rover;
    do {
        node = next_of(node);
        if (node != head && free_size(node) >= need) {
            found = node;
            break;
        }
    } while (node != pool.rover);
    if (!found) found = new_chunk();
    if (!found) return nullptr;
    Byte* block = block_of(found);
    size_t size = free_size(found);
    // A rest too small for two links stays with the block.
    if (size - need >= POOL_MIN_BLOCK) {
        set_block(block, need, false);
        set_block(block + need, size - need, false);
        insert_after(found, node_of(block + need));
        size = need;
    }
    pool.rover = prev_of(found);
    unlink(found);
    set_block(block, size, true);
    return block + TAG;
}

void small_free(Byte* p, Byte* chunk) {
    Byte* block = p - TAG;
    const int16_t tag = tag_at(block);
    if (tag >= 0) return;  // already free: the guards let nothing like it through
    size_t size = size_t(-int32_t(tag));
    set_block(block, size, false);
    insert_after(prev_of(pool.head), node_of(block));
    // The sentinels' -4 keeps both merges inside the chunk.
    if (const int16_t after = tag_at(block + size); after > int16_t(SENTINEL)) {
        unlink(node_of(block + size));
        size += size_t(after);
        set_block(block, size, false);
    }
    Byte* holder = block;
    if (const int16_t before = tag_at(block - TAG); before > int16_t(SENTINEL)) {
        Byte* left = block - before;
        if (tag_at(left) == before) {
            unlink(node_of(block));
            size += size_t(before);
            set_block(left, size, false);
            holder = left;
        }
    }
    pool.rover = next_of(node_of(holder));
    if (size == POOL_BLOCK_SPACE) {
        unlink(node_of(holder));
        index_remove(chunk);
        system_block_free(chunk);
    }
}

bool make_pool() {
    if (pool_exists) return true;
    pool = Pool{};
    set_next(pool.head, pool.head);
    set_prev(pool.head, pool.head);
    pool.rover = pool.head;
    pool_exists = true;
    return true;
}

}  // namespace

bool pool_init() {
    pool_closed = false;
    return make_pool();
}

void* pool_alloc(size_t n) {
    if (!pool_exists && !make_pool()) return nullptr;
    if (n < POOL_SMALL_LIMIT) return small_alloc(n);
    if (n > SIZE_MAX - POOL_LARGE_HEAD) return nullptr;
    auto* block = static_cast<Byte*>(system_block_alloc(n + POOL_LARGE_HEAD));
    return block ? block + POOL_LARGE_HEAD : nullptr;
}

void pool_free(void* p) {
    if (!pool_exists) make_pool();
    if (!p || pool_closed) return;
    auto* at = static_cast<Byte*>(p);
    if (Byte* chunk = chunk_holding(at)) {
        small_free(at, chunk);
    } else {
        system_block_free(at - POOL_LARGE_HEAD);
    }
}

void pool_release_all() {
    for (int32_t i = pool.chunk_count - 1; i >= 0; --i)
        system_block_free(reinterpret_cast<void*>(pool.chunks[i]));
    if (pool.chunks) system_block_free(pool.chunks);
    pool = Pool{};
    pool_exists = false;
    pool_closed = true;
}

bool pool_is_closed() {
    return pool_closed;
}

PoolCounts pool_counts() {
    PoolCounts counts{};
    if (!pool_exists) return counts;
    counts.chunks = pool.chunk_count;
    for (Byte* node = next_of(pool.head); node != pool.head; node = next_of(node)) {
        ++counts.free_blocks;
        counts.free_bytes += free_size(node);
    }
    return counts;
}

size_t pool_block_size(const void* p) {
    if (!pool_exists || !chunk_holding(p)) return 0;
    const int16_t tag = tag_at(static_cast<const Byte*>(p) - TAG);
    return size_t(tag < 0 ? -int32_t(tag) : tag);
}
