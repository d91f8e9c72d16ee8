#pragma once
// Reading one language file. The file is an XML document whose root element holds one element
// per text: its attribute "name" is the key and its text content the translation. The names of
// the root and entry elements are free; "string" entries under "strings" are the custom:
//   <strings>
//     <string name="Play">Play</string>
//   </strings>
// A key appears once per file. A malformed document, an entry without "name" and a repeated
// key are faults of the file: reading stops at the first one.
#include <map>
#include <string>
#include <string_view>

namespace gemfall {

using StringTable = std::map<std::string, std::string, std::less<>>;

struct ParsedStrings {
    StringTable strings;  // the entries read, in full only when `error` is empty
    std::string error;    // what is wrong with the file; empty when it was read completely
    bool ok() const { return error.empty(); }
};

ParsedStrings ParseStringTable(std::string_view xml);

}  // namespace gemfall
