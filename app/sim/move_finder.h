#pragma once
// The swaps the board allows right now, judged as the swap itself judges them (lines made through
// either cell, special pairs), with what each would make at once. The bots choose from these.
#include <string>
#include <vector>

namespace gemfall {
class LevelManager;
}

namespace gemfall::app {

struct CandidateMove {
    int col = 0, row = 0;
    std::string dir;           // "right" or "down": every pair of neighbours once
    int longest = 0;           // longest line the swap makes
    int specials = 0;          // special pieces it would leave (line of 4: 1, L/T: 2, line of 5: 3)
    int goalHits = 0;          // goal pieces in its lines and block layers under them
    bool specialPair = false;  // a colour bomb or two special pieces swapped
    int Value() const { return longest * 10 + specials * 25 + goalHits * 15 + PairBonus(); }
    int PairBonus() const { return specialPair ? 60 : 0; }
};

std::vector<CandidateMove> LegalMoves(const LevelManager& level);

}  // namespace gemfall::app
