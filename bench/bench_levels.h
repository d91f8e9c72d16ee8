#pragma once
// The level the benchmarks play: an open 9 x 9 board of plain cells, five colours, 50 moves.
namespace gemfall::bench {

inline constexpr const char* kOpenLevel =
    "MODE 0\nSIZE 9/9\nLIMIT 0/50\nCOLOR LIMIT 5\nSTARS 100/200/300\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n";

}  // namespace gemfall::bench
