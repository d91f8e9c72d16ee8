/*
 * Turns the text of a language file into a map from key to translation, stopping at the first
 * fault and returning the entries read so far beside a message that describes it.
 */
#include "localisation/string_table.h"

#include "engine/xml.h"

namespace gemfall {
namespace {

// All text inside an element, nested elements included, in document order.
std::string TextContent(const engine::XmlNode& node) {
    std::string text = node.text();
    for (const engine::XmlNode& child : node.children()) text += TextContent(child);
    return text;
}

}  // namespace

ParsedStrings ParseStringTable(std::string_view xml) {
    ParsedStrings out;
    engine::XmlDocument doc;
    if (!doc.Parse(xml)) {
        out.error = "not well-formed XML: " + doc.error();
        return out;
    }
    // Raised before the checks, so a nameless second element is reported as "entry 2".
    int index = 0;
    for (const engine::XmlNode& entry : doc.root().children()) {
        ++index;
        if (!entry.hasAttribute("name")) {
            out.error = "entry " + std::to_string(index) + " <" + entry.name() + "> has no name";
            return out;
        }
        std::string key = entry.attribute("name");
        // Checked before inserting, because emplace would silently keep the first translation.
        if (out.strings.contains(key)) {
            out.error = "key \"" + key + "\" appears twice";
            return out;
        }
        out.strings.emplace(std::move(key), TextContent(entry));
    }
    return out;
}

}  // namespace gemfall
