#pragma once
// The process-wide string-id table: a name gets the next id the first time it is asked for (the
// first name gets 1) and keeps it; ids are never stored or sent anywhere, so their numbers only
// depend on the order of first use. Main thread only.
#include <string>
#include <string_view>

namespace Platform {

class StringId {
public:
    static int Get(std::string_view name);            // interns the name when it is new
    static int Find(std::string_view name);           // 0 when the name was never interned
    static const std::string& Name(int id);           // "" for an unknown id
    static int Count();                               // names interned so far
};

}  // namespace Platform
