/*
 * Picks a localisation key from the life count whenever the object is enabled; a negative count
 * reads as no lives.
 */
#include "ui/lives_headline.h"

#include "engine/ui.h"
#include "localisation/localisation.h"
#include "player/init_script.h"

namespace gemfall {

const char* LivesHeadline::KeyFor(int lives) {
    return lives <= 0 ? "NoLivesLeft" : "Lives";
}

void LivesHeadline::Refresh() {
    if (auto* text = gameObject().GetComponent<engine::UIText>())
        text->text = Localisation::GetString(KeyFor(InitScript::Lifes()));
}

}  // namespace gemfall
