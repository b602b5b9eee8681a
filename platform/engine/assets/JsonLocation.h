#pragma once
// Finding where a member of a JSON text is, for error messages that name a line.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The 1-based line of the member at a dotted path ("Root.Children[1].Size"; "" is the document);
// 0 when the text has no such member.
int JsonLineOfPath(std::string_view text, std::string_view path);
// The 1-based line of a byte offset.
int JsonLineOfOffset(std::string_view text, size_t offset);
// The last object key that starts before a byte offset ("" when none): the member a parse error is in.
std::string JsonMemberBefore(std::string_view text, size_t offset);

}  // namespace Platform
