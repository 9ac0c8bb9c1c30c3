// The window build's heap (core/base/memory.h) on the pool: each block
// carries a guard word in front of the caller's bytes and one behind them,
// and its size. Releasing a block checks both guards.
//
//   pool address q:  front guard  16-bit  GUARD_LIVE, GUARD_RELEASED once given back
//                    size         32-bit  n
//   caller's p = q + 6 (a multiple of 16): n bytes, 0x45 when new
//   p + n:           end guard    16-bit  GUARD_LIVE, right behind the last byte
//
// A block given back has its bytes filled with 0x55 first. A damaged or
// already released block is reported (mem_report) and stays allocated.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint16_t GUARD_LIVE = 0x4D4D;      // "MM"
constexpr uint16_t GUARD_RELEASED = 0x4646;  // "FF"
constexpr unsigned char FILL_NEW = 0x45;
constexpr unsigned char FILL_RELEASED = 0x55;
constexpr size_t GUARD_FRONT = 6;  // front guard and size
constexpr size_t GUARD_BYTES = 8;  // both guards and the size
// The largest request: the size is stored in 32 bits.
constexpr size_t GUARD_MAX_REQUEST = UINT32_MAX - 64;

// Tells the user about a block that cannot be given back: the echo line,
// the beep and a pause of about half a second (mem_report.cpp).
void mem_report(const char* text);
