/*
 * Moves a page index through a picture list, stopping at either end, and shows that picture at the
 * size its SVG root tag gives, or else at pageSize.
 */
#include "ui/tutorial.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/resources.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace gemfall {

namespace {

// The number in `attr="…"` of an SVG's root element, or 0.
float SvgAttribute(std::string_view svg, std::string_view attr) {
    const size_t root = svg.find("<svg");
    if (root == std::string_view::npos) return 0;
    // The leading space keeps "width" from matching inside "stroke-width".
    const std::string key = " " + std::string(attr) + "=\"";
    const size_t at = svg.find(key, root);
    if (at == std::string_view::npos || at > svg.find('>', root)) return 0;
    return std::strtof(std::string(svg.substr(at + key.size(), 16)).c_str(), nullptr);
}

}  // namespace

void Tutorial::Next() {
    // For an empty list max lifts the upper bound from -1 to 0, as clamp needs ordered bounds; on
    // the last of three pages 3 becomes 2.
    i = std::clamp(i + 1, 0, std::max(0, static_cast<int>(sprites.size()) - 1));
    SetImage();
}

void Tutorial::Back() {
    i = std::clamp(i - 1, 0, std::max(0, static_cast<int>(sprites.size()) - 1));
    SetImage();
}

void Tutorial::SetImage() {
    if (!image || sprites.empty()) return;
    // i is public, so it can be out of range here without Next or Back having run.
    i = std::clamp(i, 0, static_cast<int>(sprites.size()) - 1);
    image->sprite = sprites[static_cast<size_t>(i)];
    // The page keeps the picture's own size.
    auto* rect = image->gameObject().GetComponent<engine::UIRect>();
    if (!rect) return;
    engine::Vec2 size = pageSize;
    if (auto svg = world().resources().LoadText(image->sprite)) {
        const float w = SvgAttribute(*svg, "width"), h = SvgAttribute(*svg, "height");
        if (w > 0 && h > 0) size = {w, h};
    }
    rect->size = size;
}

}  // namespace gemfall
