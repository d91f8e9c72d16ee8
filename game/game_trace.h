#pragma once
// The game events written to the trace (see engine/trace.h): what tests, scenarios and the
// simulator read to know what happened.
#include <string_view>

namespace gemfall {

class Item;
class Square;

namespace trace {
// {"ev":"swap","col","row","dir","accepted"}: the dragged piece's cell before the swap.
void Swap(int col, int row, std::string_view dir, bool accepted);
// {"ev":"destroy","col","row","color","type"}: a piece starts its destroy sequence.
void Destroy(const Item& piece);
// {"ev":"kind","col","row","color","type"}: a piece became a special piece or changed kind.
void Kind(const Item& piece);
// {"ev":"score","value","total"}
void Score(int value, int total);
// {"ev":"layer","col","row","type"}: a hit removed a layer; type is the cell's new kind.
void Layer(const Square& cell);
// {"ev":"turn_end"}
void TurnEnd();
}  // namespace trace

}  // namespace gemfall
