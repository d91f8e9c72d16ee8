// The idle blink: every 0.5 to 2 seconds one random plain piece plays its blink frames. It is a
// look only: it draws from the cosmetic generator, changes no outcome and does not run at all
// when nothing is drawn.
#include <vector>

#include "engine/sprite.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

namespace {

// A plain piece resting on its cell, chosen with the cosmetic generator.
Item* RandomPlainPiece(const LevelManager& lm, engine::Random& looks) {
    std::vector<Item*> plain;
    for (const Square* cell : lm.squaresArray) {
        Item* piece = cell ? cell->item.get() : nullptr;
        if (piece && piece->currentType == ItemsTypes::NONE &&
            piece->NextType() == ItemsTypes::NONE && !piece->destroying)
            plain.push_back(piece);
    }
    if (plain.empty()) return nullptr;
    return plain[static_cast<size_t>(looks.Range(0, static_cast<int>(plain.size())))];
}

}  // namespace

void LevelManager::BlinkAnimationUpdate() {
    if (!world().drawing) return;
    blinkTimer -= static_cast<float>(world().time().deltaTime);
    if (blinkTimer > 0) return;
    engine::Random& looks = world().cosmetic();
    blinkTimer = looks.Range(blinkFequancyMin, blinkFequancyMax);
    if (Item* piece = RandomPlainPiece(*this, looks)) piece->StartBlinkAnimation();
}

// A piece recoloured after it started never blinks again, nor does a special piece.
bool Item::CanBlink() const {
    return !stopBlink && !destroying && currentType == ItemsTypes::NONE && COLOR >= 0 &&
           COLOR < kPieceColors;
}

void Item::StartBlinkAnimation() {
    if (world().drawing && CanBlink())
        StartRoutine(BlinkAnimation(blinkFrames[static_cast<size_t>(COLOR)]));
}

// The frames are a shine sweeping across the piece, so they play in order and the piece returns
// to its own picture. Whatever stops the piece from blinking meanwhile leaves its picture alone.
engine::Routine Item::BlinkAnimation(std::array<std::string, 3> frames) {
    for (const std::string& frame : frames) {
        if (!CanBlink()) co_return;
        if (sprRenderer) sprRenderer->sprite = frame;
        co_await engine::WaitSeconds(animSpeed);
    }
    if (!CanBlink()) co_return;
    if (sprRenderer && COLOR < static_cast<int>(items.size()))
        sprRenderer->sprite = items[static_cast<size_t>(COLOR)];
}

}  // namespace gemfall
