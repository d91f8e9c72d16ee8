/*
 * Turns rows of text tokens into an exact board in two phases. Parsing fills a row-major list of
 * wanted pieces and only reads the level, so a bad row or token is reported before anything
 * changes. After that the old pieces are destroyed, new ones are made cell by cell, one frame is
 * stepped, and each new piece still alive is given its wanted look and kind. Both phases rely on
 * parsing having accepted exactly maxRows rows of maxCols tokens, because the second one finds a
 * cell's entry by index alone.
 */
#include "game/board_setup.h"

#include <sstream>

#include "engine/headless/headless.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

namespace {

// The default value means an empty cell. For bombs and ingredients the colour holds a special code
// outside the plain colours, so it must not index the plain sprite lists.
struct WantedPiece {
    bool present = false;
    int color = 0;
    ItemsTypes type = ItemsTypes::NONE;
};

// A false return can leave `out` partly filled, as with "0x", where colour 0 is already stored;
// the caller must drop it.
bool ParseToken(const std::string& token, WantedPiece& out) {
    out = {};
    if (token == ".") return true;
    if (token == "B") {
        out = {true, kBombColor, ItemsTypes::BOMB};
        return true;
    }
    if (token == "I1" || token == "I2") {
        out = {true, kIngredientColorBase + (token[1] - '0'), ItemsTypes::INGREDIENT};
        return true;
    }
    // The length and first character are checked here, before token[1] is read below, so a lone
    // digit is a plain piece and longer tokens fail.
    if (token.empty() || token.size() > 2 || token[0] < '0' || token[0] >= '0' + kPieceColors)
        return false;
    out = {true, token[0] - '0', ItemsTypes::NONE};
    if (token.size() == 1) return true;
    switch (token[1]) {
        case 'h':
            out.type = ItemsTypes::HORIZONTAL_STRIPPED;
            return true;
        case 'v':
            out.type = ItemsTypes::VERTICAL_STRIPPED;
            return true;
        case 'p':
            out.type = ItemsTypes::PACKAGE;
            return true;
        default:
            return false;
    }
}

std::string Cell(int col, int row) {
    return "row " + std::to_string(row) + ", column " + std::to_string(col);
}

// Reads the rows into the wanted piece of every cell, row-major.
bool ParseBoard(const LevelManager& level, const std::vector<std::string>& rows,
                std::vector<WantedPiece>& board, std::string& error) {
    if (static_cast<int>(rows.size()) != level.maxRows) {
        error = "the board has " + std::to_string(rows.size()) + " rows, the level " +
                std::to_string(level.maxRows);
        return false;
    }
    board.clear();
    for (int row = 0; row < level.maxRows; ++row) {
        std::istringstream in(rows[static_cast<size_t>(row)]);
        int col = 0;
        for (std::string token; in >> token; ++col) {
            WantedPiece wanted;
            if (!ParseToken(token, wanted)) {
                error = Cell(col, row) + ": bad token \"" + token + "\"";
                return false;
            }
            const Square* cell = level.GetSquare(col, row);
            // An empty token is accepted on any cell, holes included. A null cell also passes, and
            // ReplaceBoard later skips it.
            if (wanted.present && cell && (cell->IsNone() || !cell->CanGoInto())) {
                error = Cell(col, row) + ": the cell cannot hold a piece";
                return false;
            }
            board.push_back(wanted);
        }
        // After the loop, `col` equals the number of tokens read, so rows that are too short and
        // too long both fail here.
        if (col != level.maxCols) {
            error = "row " + std::to_string(row) + " has " + std::to_string(col) +
                    " tokens, the level " + std::to_string(level.maxCols) + " columns";
            return false;
        }
    }
    return true;
}

// A sprite list that is too short gives an empty name instead of an out-of-range read.
std::string SpriteFor(const Item& piece, const WantedPiece& wanted) {
    const size_t c = static_cast<size_t>(wanted.color);
    switch (wanted.type) {
        case ItemsTypes::BOMB:
            return piece.bombItems.empty() ? "" : piece.bombItems[0];
        case ItemsTypes::INGREDIENT: {
            // Ingredient kinds count from 1 and the list from 0: "I2" has colour base + 2, so k is
            // 1, the second sprite.
            const size_t k = static_cast<size_t>(wanted.color - kIngredientColorBase) - 1;
            return k < piece.ingredientItems.size() ? piece.ingredientItems[k] : "";
        }
        case ItemsTypes::HORIZONTAL_STRIPPED:
            return c < piece.stripedItems.size() ? piece.stripedItems[c].horizontal : "";
        case ItemsTypes::VERTICAL_STRIPPED:
            return c < piece.stripedItems.size() ? piece.stripedItems[c].vertical : "";
        case ItemsTypes::PACKAGE:
            return c < piece.packageItems.size() ? piece.packageItems[c] : "";
        default:
            return c < piece.items.size() ? piece.items[c] : "";
    }
}

// Gives a started piece its colour and kind, undoing what its start chose at random.
void Dress(Item& piece, const WantedPiece& wanted, const std::string& plainName) {
    piece.COLOR = wanted.color;
    piece.currentType = piece.debugType = wanted.type;
    piece.nextType = ItemsTypes::NONE;
    if (piece.sprRenderer) piece.sprRenderer->sprite = SpriteFor(piece, wanted);
    // The plain name was saved before the piece started, so a name given during its start is
    // replaced here.
    piece.gameObject().SetName(wanted.type == ItemsTypes::INGREDIENT
                                   ? "ingredient_" + std::to_string(wanted.color)
                                   : plainName);
    if (engine::GameObject* marker = piece.timeBonus.get()) piece.world().Destroy(marker);
    piece.timeBonus.Reset();
    piece.falling = false;
    piece.justCreatedItem = false;
    piece.stopBlink = false;
    piece.appeared = true;  // a piece resting on the board has finished appearing
    if (Square* cell = piece.square.get()) piece.gameObject().SetPosition(cell->RestPosition());
}

}  // namespace

bool ReplaceBoard(LevelManager& level, const std::vector<std::string>& rows, std::string& error) {
    std::vector<WantedPiece> board;
    if (!ParseBoard(level, rows, board, error)) return false;

    engine::World& world = level.world();
    // The cells' references are cleared right after the old pieces are marked for destruction, so
    // the new pieces are generated into cells that hold none.
    for (Item* piece : level.AllItems()) world.Destroy(&piece->gameObject());
    for (Square* cell : level.squaresArray)
        if (cell) cell->item.Reset();

    // The piece is held by a Ref because a whole frame runs before it is used again; one that is
    // gone by then reads as null and is skipped.
    struct Made {
        engine::Ref<Item> piece;
        WantedPiece wanted;
        std::string name;
    };
    std::vector<Made> made;
    for (int row = 0; row < level.maxRows; ++row)
        for (int col = 0; col < level.maxCols; ++col) {
            // With 9 columns, row 2, column 3 reads entry 2 * 9 + 3 = 21.
            const WantedPiece& wanted = board[static_cast<size_t>(row * level.maxCols + col)];
            Square* cell = level.GetSquare(col, row);
            if (!wanted.present || !cell) continue;
            // If no piece is made, the cell stays empty and the function still returns true.
            if (Item* piece = cell->GenItem(false))
                made.push_back({piece, wanted, piece->gameObject().name()});
        }
    // A new piece draws a colour when it starts; let that happen, then overwrite it.
    engine::StepFrames(world, 1);
    for (Made& m : made)
        if (Item* piece = m.piece.get()) Dress(*piece, m.wanted, m.name);
    return true;
}

}  // namespace gemfall
