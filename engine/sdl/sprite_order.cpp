/*
 * Gathers the drawable sprite renderers by walking the object tree from each root, sorts them, and
 * returns bare pointers. The pointers belong to the world's objects, so the list must not be kept
 * beyond their lifetime.
 */
#include "engine/sdl/sprite_order.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {
namespace {

// Depth is read once at collection, so the sort compares stored values.
struct Entry {
    const SpriteRenderer* renderer;
    float z;
};

void CollectFrom(const GameObject& object, std::vector<Entry>& out) {
    if (!object.activeSelf() || object.destroyed()) return;  // hides the whole subtree
    for (const auto& component : object.components()) {
        const auto* r = dynamic_cast<const SpriteRenderer*>(component.get());
        if (r && r->enabled() && r->visible && !r->sprite.empty())
            out.push_back({r, object.position().z});
    }
    for (const auto& child : object.children()) CollectFrom(*child, out);
}

}  // namespace

std::vector<const SpriteRenderer*> SpritesInDrawOrder(const World& world) {
    std::vector<Entry> entries;
    for (const auto& root : world.roots()) CollectFrom(*root, entries);
    // Stable: equal order and depth keep the hierarchy order they were collected in.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        // An object at z 10 comes before one at z 2, which then paints over it.
        return a.z > b.z;
    });
    std::vector<const SpriteRenderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.renderer);
    return out;
}

}  // namespace engine
