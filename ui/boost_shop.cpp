/*
 * Turns an entry of the offer table into label text, and later turns the labels of the pressed
 * offer back into a purchase. SetBoost must run first: it keeps the boost kind that BuyBoost
 * passes on, together with the parsed price and count, to the AnimationManager on the same object.
 * The labels carry the numbers between the two, so a change to their format has to be made on both
 * sides.
 */
#include "ui/boost_shop.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/parse.h"
#include "engine/ui.h"
#include "localisation/localisation.h"
#include "ui/animation_manager.h"

namespace gemfall {

namespace {
engine::UIText* TextAt(const engine::GameObject& root, const std::string& path) {
    engine::GameObject* o = root.Find(path);
    return o ? o->GetComponent<engine::UIText>() : nullptr;
}

int ParseNumber(const std::string& text) {
    long long n = 0;
    return engine::ParseInt(text, n) ? static_cast<int>(n) : 0;
}
}  // namespace

void BoostShop::SetBoost(BoostType type) {
    boostType = type;
    gameObject().SetActive(true);
    const size_t i = static_cast<size_t>(type);
    if (i >= boostProducts.size()) {
        engine::log::Warning("the boost shop has no offer for " + std::string(BoostTypeName(type)));
        return;
    }
    const BoostProduct& product = boostProducts[i];
    if (icon) icon->sprite = product.icon;
    if (description) description->text = Localisation::GetString(product.description);
    // Offers are named from 1 but stored from 0: n = 2 fills "Image/BuyBoost2" from count[1] and
    // GemPrices[1].
    for (size_t n = 1; n <= 3; ++n) {
        const std::string offer = "Image/BuyBoost" + std::to_string(n);
        if (engine::UIText* t = TextAt(gameObject(), offer + "/Count"))
            t->text = "x" + std::to_string(product.count[n - 1]);
        if (engine::UIText* t = TextAt(gameObject(), offer + "/Price"))
            t->text = std::to_string(product.GemPrices[n - 1]);
        if (engine::GameObject* o = gameObject().Find(offer + "/Icon"))
            if (auto* picture = o->GetComponent<engine::UIImage>()) picture->sprite = product.icon;
    }
}

void BoostShop::BuyBoost(engine::GameObject* button) {
    if (!button) return;
    engine::UIText* countText = TextAt(*button, "Count");
    engine::UIText* priceText = TextAt(*button, "Price");
    if (!countText || !priceText) return;
    std::string digits = countText->text;
    // Takes off the "x" that SetBoost puts before the count: "x5" becomes "5" and parses to 5.
    std::erase(digits, 'x');
    const int count = ParseNumber(digits);
    const int price = ParseNumber(priceText->text);
    if (count < 1 || price < 0) return;  // a broken offer must not charge for nothing
    if (auto* popup = gameObject().GetComponent<AnimationManager>())
        popup->BuyBoost(boostType, price, count);
}

}  // namespace gemfall
