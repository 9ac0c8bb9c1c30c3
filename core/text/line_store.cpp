#include "core/text/line_store.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "core/base/memory.h"

// The editor core runs on one thread; the store keeps no locks.
namespace {

constexpr int64_t GRAIN = 4;
constexpr int64_t MIN_BLOCK = 8;     // a free block holds a link
constexpr int64_t CHUNK_HEADER = 8;  // link to the previous chunk
constexpr int CLASS_COUNT = int(LINE_STORE_SMALL_MAX / GRAIN) + 1;

std::array<void*, CLASS_COUNT> free_lists{};  // by bytes / GRAIN
void* chunks = nullptr;                       // newest first
unsigned char* carve_at = nullptr;            // unused rest of the newest chunk
unsigned char* carve_end = nullptr;
int64_t live_blocks = 0;
int32_t chunk_count = 0;

// A free block and a chunk start with the address of the next one; memcpy
// because the bytes last held a line record.
void* link_of(const void* block) {
    void* next;
    std::memcpy(&next, block, sizeof next);
    return next;
}

void set_link(void* block, void* next) {
    std::memcpy(block, &next, sizeof next);
}

int64_t rounded(int64_t bytes) {
    bytes = (bytes + GRAIN - 1) & ~(GRAIN - 1);
    return bytes < MIN_BLOCK ? MIN_BLOCK : bytes;
}

void push_free(void* block, int64_t bytes) {
    void*& head = free_lists[size_t(bytes / GRAIN)];
    set_link(block, head);
    head = block;
}

bool new_chunk() {
    void* chunk = mem_alloc(size_t(LINE_STORE_CHUNK));
    if (!chunk) return false;
    // Whatever is left of the old chunk is a block of its own size class.
    if (carve_end - carve_at >= MIN_BLOCK) push_free(carve_at, carve_end - carve_at);
    set_link(chunk, chunks);
    chunks = chunk;
    ++chunk_count;
    carve_at = static_cast<unsigned char*>(chunk) + CHUNK_HEADER;
    carve_end = static_cast<unsigned char*>(chunk) + LINE_STORE_CHUNK;
    return true;
}

}  // namespace

static_assert(LINE_STORE_CHUNK % GRAIN == 0 && LINE_STORE_SMALL_MAX % GRAIN == 0);
static_assert(LINE_STORE_CHUNK - CHUNK_HEADER >= LINE_STORE_SMALL_MAX);

void* line_store_take(int64_t bytes) {
    bytes = rounded(bytes);
    void* block = nullptr;
    if (bytes > LINE_STORE_SMALL_MAX) {
        block = mem_alloc(size_t(bytes));
    } else if (void*& head = free_lists[size_t(bytes / GRAIN)]; head) {
        block = head;
        head = link_of(block);
    } else if (carve_end - carve_at >= bytes || new_chunk()) {
        block = carve_at;
        carve_at += bytes;
    }
    if (block) ++live_blocks;
    return block;
}

void line_store_give(void* block, int64_t bytes) {
    if (!block) return;
    --live_blocks;
    bytes = rounded(bytes);
    if (bytes > LINE_STORE_SMALL_MAX) {
        mem_release(block);
    } else {
        push_free(block, bytes);
    }
}

int64_t line_store_live() {
    return live_blocks;
}

int32_t line_store_chunks() {
    return chunk_count;
}

bool line_store_release_chunks() {
    if (live_blocks != 0) return false;
    while (chunks) {
        void* next = link_of(chunks);
        mem_release(chunks);
        chunks = next;
    }
    free_lists.fill(nullptr);
    carve_at = carve_end = nullptr;
    chunk_count = 0;
    return true;
}
