/*
 * Writes game events as lines in the current world's trace. Each public function asks On() first,
 * directly or through Piece, because Begin uses the world without checking it for null. The fields
 * are chained onto the line Begin returns, so nothing is built while tracing is off.
 */
#include "game/game_trace.h"

#include "engine/world.h"
#include "game/item.h"
#include "game/square.h"

namespace gemfall::trace {
namespace {
engine::World* World() {
    return engine::World::Current();
}

bool On() {
    engine::World* w = World();
    return w && w->trace().on();
}

engine::Trace::Line Begin(std::string_view ev) {
    return engine::Trace::Line(World()->trace(), World()->time().time, ev);
}

// Shared by the destroy and kind events. A piece that has no cell is still written, with col and
// row both -1.
void Piece(std::string_view ev, const Item& piece) {
    if (!On()) return;
    const Square* s = piece.square.get();
    Begin(ev)
        .Int("col", s ? s->col : -1)
        .Int("row", s ? s->row : -1)
        .Int("color", piece.color())
        .Str("type", Name(piece.currentType));
}
}  // namespace

void Swap(int col, int row, std::string_view dir, bool accepted) {
    if (On())
        Begin("swap").Int("col", col).Int("row", row).Str("dir", dir).Bool("accepted", accepted);
}
void Destroy(const Item& piece) {
    Piece("destroy", piece);
}
void Kind(const Item& piece) {
    Piece("kind", piece);
}
void Score(int value, int total) {
    if (On()) Begin("score").Int("value", value).Int("total", total);
}
void Layer(const Square& cell) {
    if (On()) Begin("layer").Int("col", cell.col).Int("row", cell.row).Str("type", Name(cell.type));
}
void TurnEnd() {
    if (On()) Begin("turn_end");
}

}  // namespace gemfall::trace
