#pragma once
// A thin reader over pugixml so that game code needs no parser headers: child nodes, child
// element by name, attributes, text content.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class XmlNode {
public:
    XmlNode() = default;
    explicit operator bool() const { return node_ != nullptr; }
    std::string name() const;
    std::string text() const;  // text content of the element (its first text child)
    std::string attribute(std::string_view name, std::string_view fallback = "") const;
    bool hasAttribute(std::string_view name) const;
    XmlNode child(std::string_view name) const;  // first child element with that name
    std::vector<XmlNode> children() const;       // child elements
    std::vector<XmlNode> children(std::string_view name) const;

private:
    friend class XmlDocument;
    explicit XmlNode(void* n) : node_(n) {}
    void* node_ = nullptr;  // pugi::xml_node's internal pointer
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    // Parses text; false with error() set when it is not well-formed XML.
    bool Parse(std::string_view text);
    const std::string& error() const { return error_; }
    XmlNode root() const;  // the document element

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace engine
