/*
 * Reads XML through pugixml. XmlDocument parses text and owns the tree, while XmlNode is a light
 * handle that points into it, so a handle is good only as long as its document lives and is not
 * parsed again. An empty handle answers with empty results, which lets lookups be chained without
 * a check at each level.
 */
#include "engine/xml.h"

#include <algorithm>
#include <pugixml.hpp>

namespace engine {
namespace {

pugi::xml_node Node(void* n) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n));
}

// Compares by string_view because the name need not end in a null, as pugixml's own lookup
// requires. With no match the returned attribute tests false.
pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) return a;
    }
    return {};
}

}  // namespace

std::string XmlNode::name() const {
    return node_ ? Node(node_).name() : std::string();
}

std::string XmlNode::text() const {
    // Gives the first run of text directly inside the element: "x" for <a>x<b/>y</a>.
    return node_ ? Node(node_).text().get() : std::string();
}

std::string XmlNode::attribute(std::string_view name, std::string_view fallback) const {
    if (!node_) return std::string(fallback);
    const pugi::xml_attribute a = FindAttribute(Node(node_), name);
    // The fallback is for a missing attribute; one that is present but empty gives an empty
    // string.
    return a ? std::string(a.value()) : std::string(fallback);
}

bool XmlNode::hasAttribute(std::string_view name) const {
    return node_ && FindAttribute(Node(node_), name);
}

XmlNode XmlNode::child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && name == c.name()) {
            return XmlNode(c.internal_object());
        }
    }
    return {};
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) out.push_back(XmlNode(c.internal_object()));
    }
    return out;
}

// Direct children only, in document order.
std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && name == c.name()) {
            out.push_back(XmlNode(c.internal_object()));
        }
    }
    return out;
}

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
// Moving hands over the pointer and leaves the tree in place, so existing nodes stay valid. The
// moved-from document has no impl_, which Parse and root allow for.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text) {
    if (!impl_) impl_ = std::make_unique<Impl>();
    // load_buffer works on its own copy, so the caller's text need not outlive the call.
    const pugi::xml_parse_result result =
        impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (result) {
        error_.clear();
        return true;
    }
    // A failed parse can leave a partial tree; after the reset root() gives an empty node.
    impl_->doc.reset();
    // Line and column of the offending byte, counted in the text as given.
    const size_t offset =
        result.offset >= 0 ? std::min(static_cast<size_t>(result.offset), text.size()) : 0;
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error_ = std::string(result.description()) + " at line " + std::to_string(line) + ", column " +
             std::to_string(column);
    return false;
}

XmlNode XmlDocument::root() const {
    if (!impl_) return {};
    const pugi::xml_node e = impl_->doc.document_element();
    return e ? XmlNode(e.internal_object()) : XmlNode();
}

}  // namespace engine
