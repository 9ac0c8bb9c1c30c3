// The Line record: an 8-byte head followed by the line's characters.
//
// A big file is mostly line heads, so the head is small: the length and the
// touched flag share one word, and the links to the neighbours are 16-bit
// distances in 4-byte steps. Lines read from a file are laid out one after
// another, so their neighbours are near; a neighbour out of reach is kept in
// a side table (line_links.cpp). Such a "packed" line has no room to grow:
// its capacity is its length. Lines made to be edited ("wide" lines) keep
// full pointers and their capacity in 24 bytes just before the head.
//
// The links read and are assigned like plain members (lp->next = x,
// lp->prev->next), so the rest of the core does not see the layout; a link
// cannot be copied out as a field (auto x = lp->next does not compile), only
// as a Line*.
#pragma once

#include <cstdint>
#include <cstring>

struct Line;

constexpr uint8_t LINE_TOUCHED = 0x01;

namespace line_head {

constexpr int16_t LINK_FAR = INT16_MIN;       // the neighbour is in the side table
constexpr int16_t LINK_WIDE = INT16_MIN + 1;  // a wide line: its links are before the head
constexpr int16_t LINK_NULL = INT16_MIN + 2;  // no neighbour
constexpr int64_t LINK_STEP = 4;
#if defined(__SANITIZE_ADDRESS__)
// Every record is a heap block of its own there; links kept as pointers (in
// the side table) let the leak checker follow the ring.
constexpr bool LINKS_ALWAYS_FAR = true;
#else
constexpr bool LINKS_ALWAYS_FAR = false;
#endif

// What a wide line keeps in front of its head.
struct Wide {
    Line* link[2];  // next, prev
    int32_t size;   // capacity of the text
    int32_t unused;
};
constexpr int64_t WIDE_BYTES = sizeof(Wide);

// Out of line: far, null and wide links, and the capacity of a wide line.
Line* far_link(const Line* lp, int which, int16_t code);
void set_far_link(Line* lp, int which, Line* target);
int32_t wide_size(const Line* lp);

struct SizeField {
    uint32_t word;
    // The capacity: a packed line's is its length.
    operator int32_t() const;
};

// A link kept as a distance from the head it belongs to; `which` is 0 for
// next, 1 for prev.
template <int which>
class Link {
public:
    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link& other) { return *this = static_cast<Line*>(other); }
    Link& operator=(Line* target) {
        const int64_t diff =
            int64_t(reinterpret_cast<uintptr_t>(target) - reinterpret_cast<uintptr_t>(owner()));
        if (!LINKS_ALWAYS_FAR && code_ >= LINK_NULL && target && diff % LINK_STEP == 0 &&
            diff / LINK_STEP > LINK_NULL && diff / LINK_STEP <= INT16_MAX) {
            code_ = int16_t(diff / LINK_STEP);
        } else {
            set_far_link(owner(), which, target);
        }
        return *this;
    }
    operator Line*() const {
        if (code_ > LINK_NULL)
            return reinterpret_cast<Line*>(reinterpret_cast<uintptr_t>(owner()) +
                                           uintptr_t(int64_t(code_) * LINK_STEP));
        return far_link(owner(), which, code_);
    }
    Line* operator->() const { return static_cast<Line*>(*this); }
    int16_t code() const { return code_; }
    void set_code(int16_t code) { code_ = code; }

private:
    Line* owner() const {
        return reinterpret_cast<Line*>(reinterpret_cast<uintptr_t>(this) - 4 - 2 * which);
    }
    int16_t code_;
};

}  // namespace line_head

// used and flags share one word: a 31-bit field still holds any length up
// to INT32_MAX and promotes to int in arithmetic.
struct Line {
    union {
        struct {
            uint32_t used : 31;  // characters in use, 0 <= used <= size
            uint32_t flags : 1;  // LINE_TOUCHED
        };
        line_head::SizeField size;  // capacity of the text in bytes (read only)
    };
    line_head::Link<0> next;  // following line; the last text line's next is the header
    line_head::Link<1> prev;  // preceding line; the first text line's prev is the header
};
static_assert(sizeof(Line) == 8);

// Bytes a wide line takes beyond its text: its links and capacity, and the head.
constexpr int64_t WIDE_LINE_OVERHEAD = line_head::WIDE_BYTES + int64_t(sizeof(Line));

inline line_head::SizeField::operator int32_t() const {
    const Line* lp = reinterpret_cast<const Line*>(this);
    if (lp->next.code() == LINK_WIDE) return wide_size(lp);
    return int32_t(lp->used);
}

inline bool line_is_wide(const Line* lp) {
    return lp->next.code() == line_head::LINK_WIDE;
}

inline unsigned char* line_text(Line* lp) {
    return reinterpret_cast<unsigned char*>(lp + 1);
}
inline const unsigned char* line_text(const Line* lp) {
    return reinterpret_cast<const unsigned char*>(lp + 1);
}
inline int line_char(const Line* lp, int32_t i) {
    return line_text(lp)[i];
}
