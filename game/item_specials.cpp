// What special pieces do: striped pieces clear a row or column, packages a 3x3 area, colour bombs
// a colour; the combinations a swap of two special pieces fires; and a piece changing its kind.
#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "ui/sound_base.h"

namespace gemfall {

namespace {

bool IsStriped(const Item* p) {
    return p->currentType == ItemsTypes::VERTICAL_STRIPPED ||
           p->currentType == ItemsTypes::HORIZONTAL_STRIPPED;
}

// Line and area clears leave colour bombs and ingredients alone.
bool Clearable(const Item* p) {
    // Null counts as not clearable, so callers can walk lists that have empty entries.
    return p && p->currentType != ItemsTypes::BOMB && p->currentType != ItemsTypes::INGREDIENT;
}

// An index outside the list gives null, so a COLOR without an entry leads to no sprite change
// instead of a bad read.
template <class T>
const T* At(std::span<const T> list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)]
                                                               : nullptr;
}

}  // namespace

// Works from the piece's own `square`, which DestroyItem keeps after it has emptied the cell. The
// swap code also calls this directly, before the piece is being destroyed.
void Item::DestroyHorizontal() {
    LevelManager& lm = level();
    SoundBase::Play(SoundBase::Clips().strippedExplosion);
    lm.StrippedShow(&gameObject(), true);
    const Square* cell = square.get();
    if (!cell) return;
    const int row = cell->row;
    // A special piece caught here fires its own effect in its own sequence. DestroyItem ignores a
    // piece already being destroyed, so two striped pieces in one row cannot set each other off
    // endlessly.
    for (Item* p : lm.GetRow(row))
        if (Clearable(p)) p->DestroyItem(true, false);
    for (Square* s : lm.GetRowSquaresObstacles(row)) s->DestroyBlock();
}

void Item::DestroyVertical() {
    LevelManager& lm = level();
    SoundBase::Play(SoundBase::Clips().strippedExplosion);
    lm.StrippedShow(&gameObject(), false);
    const Square* cell = square.get();
    if (!cell) return;
    const int col = cell->col;
    for (Item* p : lm.GetColumn(col))
        if (Clearable(p)) p->DestroyItem(true, false);
    for (Square* s : lm.GetColumnSquaresObstacles(col)) s->DestroyBlock();
}

// Runs from the piece's own sequence and straight from a swap. In the first case `destroying` is
// already set and the closing DestroyItem returns at once; after a swap it can be the call that
// starts the sequence.
void Item::DestroyPackage() {
    LevelManager& lm = level();
    SoundBase::Play(SoundBase::Clips().destroyPackage);
    for (Item* p : lm.GetItemsAround(square.get()))
        if (Clearable(p)) p->DestroyItem(true, false);
    SoundBase::Play(SoundBase::Clips().explosion);
    // The kind is dropped before the piece destroys itself: a sequence that reaches its effect
    // step later sees a plain piece and does not fire the package again.
    SetCurrentType(ItemsTypes::NONE);
    DestroyItem(true, false);
}

void Item::DestroyColor(int p) {
    SoundBase::Play(SoundBase::Clips().colorBombExpl);
    // The test is on COLOR alone, so striped pieces and packages of that colour go too and fire
    // their own effects.
    for (Item* piece : level().AllItems())
        if (piece->COLOR == p) piece->DestroyItem(true, true);
}

// Acts when item1 is the bomb, so a swap has to call it in both orders. DestroySequence also calls
// it for a leftover bomb; the final DestroyItem then does nothing, as that bomb is already being
// destroyed.
void Item::CheckChocoBomb(Item* item1, Item* item2) {
    if (!item1 || !item2 || item1->IsIngredient() || item2->IsIngredient()) return;
    if (item1->currentType != ItemsTypes::BOMB) return;
    LevelManager& lm = level();
    switch (item2->currentType) {
        case ItemsTypes::NONE:
            DestroyColor(item2->COLOR);
            break;
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            lm.SetTypeByColor(item2->COLOR, ItemsTypes::HORIZONTAL_STRIPPED);
            break;
        case ItemsTypes::PACKAGE:
            lm.SetTypeByColor(item2->COLOR, ItemsTypes::PACKAGE);
            break;
        case ItemsTypes::BOMB:
            // The column comes from the piece the method is called on, which after a swap is the
            // dragged piece in its new cell.
            if (const Square* cell = square.get()) lm.DestroyDoubleBomb(cell->col);
            break;
        default:
            break;
    }
    item1->DestroyItem(false, false);
}

void Item::CheckPackageAndStripped(Item* item1, Item* item2) {
    if (!item1 || !item2 || !IsStriped(item1) || item2->currentType != ItemsTypes::PACKAGE) return;
    // The window is walked as listed, so at a board edge a cell listed twice takes two turns of
    // the alternation and ends with the second.
    bool horizontal = true;
    // This loop destroys nothing, it hands out stripes: three clearable pieces in a row become
    // horizontal, vertical, horizontal. A skipped entry takes no turn. DestroyPackage below then
    // sets the area off.
    for (Item* p : level().GetItemsAround(item2->square.get())) {
        if (!Clearable(p)) continue;
        p->SetCurrentType(horizontal ? ItemsTypes::HORIZONTAL_STRIPPED
                                     : ItemsTypes::VERTICAL_STRIPPED);
        horizontal = !horizontal;
    }
    item2->DestroyPackage();
}

void Item::CheckPackageAndPackage(Item* item1, Item* item2) {
    if (!item1 || !item2 || item1->currentType != ItemsTypes::PACKAGE ||
        item2->currentType != ItemsTypes::PACKAGE)
        return;
    LevelManager& lm = level();
    std::vector<Item*> area;
    // The area is collected before anything is destroyed, because DestroyItem empties cells at
    // once and would change the board during the walk. A 3x3 window around each piece of a 3x3
    // window reaches up to 5x5 cells; pieces listed several times are destroyed once.
    for (Item* p : lm.GetItemsAround(item2->square.get())) {
        if (!p) continue;
        const std::vector<Item*> around = lm.GetItemsAround(p->square.get());
        area.insert(area.end(), around.begin(), around.end());
    }
    for (Item* p : area)
        if (Clearable(p)) p->DestroyItem(true, false);
    item1->DestroyPackage();
    item2->DestroyPackage();
}

// Set `nextType` first: the routine takes the new kind from it.
void Item::ChangeType() {
    StartRoutine(ChangeTypeCor());
}

engine::Routine Item::ChangeTypeCor() {
    const SoundClips& clips = SoundBase::Clips();
    switch (nextType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            if (anim) anim->SetTrigger("appear");
            SoundBase::Play(clips.appearStipedColorBomb);
            break;
        case ItemsTypes::PACKAGE:
            if (anim) anim->SetTrigger("appear");
            SoundBase::Play(clips.appearPackage);
            break;
        case ItemsTypes::BOMB:
            if (anim) anim->SetTrigger("appear");
            SoundBase::Play(clips.appearStipedColorBomb);
            // Set before the wait, so the piece no longer counts as its old colour while the clip
            // plays.
            COLOR = kBombColor;
            break;
        default:
            break;
    }
    // Without an animator no appear animation can end.
    if (!anim) appeared = true;
    while (!appeared) co_await engine::NextFixedStep();
    // `nextType` is read afresh after the wait, since a swap may have cleared it meanwhile.
    if (nextType == ItemsTypes::NONE) co_return;

    std::string sprite;
    switch (nextType) {
        case ItemsTypes::HORIZONTAL_STRIPPED:
            if (const StripedItem* s = At(stripedItems, COLOR)) sprite = s->horizontal;
            break;
        case ItemsTypes::VERTICAL_STRIPPED:
            if (const StripedItem* s = At(stripedItems, COLOR)) sprite = s->vertical;
            break;
        case ItemsTypes::PACKAGE:
            if (const std::string* s = At(packageItems, COLOR)) sprite = *s;
            break;
        case ItemsTypes::BOMB:
            if (const std::string* s = At(bombItems, 0)) sprite = *s;
            break;
        default:
            break;
    }
    if (sprRenderer && !sprite.empty()) sprRenderer->sprite = sprite;
    const ItemsTypes kind = nextType;
    // Cleared because DestroySequence leaves a new special piece for any `nextType` still set;
    // otherwise this piece would leave another one when it is destroyed.
    nextType = ItemsTypes::NONE;
    debugType = kind;
    SetCurrentType(kind);
}

}  // namespace gemfall
