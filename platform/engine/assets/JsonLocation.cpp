/*
 * Maps places in a JSON text to line numbers and member names by scanning the raw characters,
 * since a parsed document no longer knows its lines. A path lookup walks the values recursively,
 * building each member's dotted path on the way down and stopping at the first match. The two
 * offset functions keep no state and only count newlines or walk strings, so they also serve text
 * that does not parse.
 */
#include "platform/engine/assets/JsonLocation.h"

#include <cctype>
#include <string>

namespace Platform {

namespace {

// A forgiving scanner over well-formed JSON that reports the line where each path starts.
class PathScanner {
public:
    PathScanner(std::string_view text, std::string_view target) : m_Text(text), m_Target(target) {}

    int Run() {
        SkipSpace();
        Value("");
        return m_Found;
    }

private:
    void SkipSpace() {
        while (m_Pos < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_Pos]))) {
            if (m_Text[m_Pos] == '\n') ++m_Line;
            ++m_Pos;
        }
    }
    // Returns the text between the quotes and moves past the closing one. An escape is reduced to
    // the character after the backslash, so an escaped quote does not end the string early.
    std::string String() {
        std::string out;
        ++m_Pos;  // opening quote
        while (m_Pos < m_Text.size() && m_Text[m_Pos] != '"') {
            if (m_Text[m_Pos] == '\\' && m_Pos + 1 < m_Text.size()) {
                out += m_Text[m_Pos + 1];
                m_Pos += 2;
                continue;
            }
            if (m_Text[m_Pos] == '\n') ++m_Line;
            out += m_Text[m_Pos++];
        }
        ++m_Pos;  // closing quote
        return out;
    }
    void Value(const std::string& path) {
        // Zero in m_Found means still searching, which works because lines count from 1; once it
        // is set, the enclosing loops stop.
        if (m_Found || m_Pos >= m_Text.size()) return;
        if (path == m_Target) {
            m_Found = m_Line;
            return;
        }
        char c = m_Text[m_Pos];
        if (c == '{') {
            ++m_Pos;
            while (m_Pos < m_Text.size() && !m_Found) {
                SkipSpace();
                if (m_Pos >= m_Text.size() || m_Text[m_Pos] == '}') break;
                if (m_Text[m_Pos] == ',') { ++m_Pos; continue; }
                if (m_Text[m_Pos] != '"') { ++m_Pos; continue; }
                // Taken before the key and value are passed, so a member whose value starts on a
                // later line is still reported at its key.
                int keyLine = m_Line;
                std::string key = String();
                std::string child = path.empty() ? key : path + "." + key;
                if (child == m_Target) {
                    m_Found = keyLine;
                    return;
                }
                SkipSpace();
                if (m_Pos < m_Text.size() && m_Text[m_Pos] == ':') ++m_Pos;
                SkipSpace();
                Value(child);
            }
            ++m_Pos;
        } else if (c == '[') {
            ++m_Pos;
            int index = 0;
            while (m_Pos < m_Text.size() && !m_Found) {
                SkipSpace();
                if (m_Pos >= m_Text.size() || m_Text[m_Pos] == ']') break;
                if (m_Text[m_Pos] == ',') { ++m_Pos; continue; }
                // The second element of Root.Children becomes Root.Children[1]; commas do not
                // advance the index.
                Value(path + "[" + std::to_string(index++) + "]");
                SkipSpace();
            }
            ++m_Pos;
        } else if (c == '"') {
            String();
        } else {
            while (m_Pos < m_Text.size() && m_Text[m_Pos] != ',' && m_Text[m_Pos] != '}' && m_Text[m_Pos] != ']' &&
                   !std::isspace(static_cast<unsigned char>(m_Text[m_Pos]))) {
                ++m_Pos;
            }
        }
    }

    std::string_view m_Text;
    std::string_view m_Target;
    size_t m_Pos = 0;
    int m_Line = 1;
    int m_Found = 0;
};

}  // namespace

int JsonLineOfPath(std::string_view text, std::string_view path) { return PathScanner(text, path).Run(); }

int JsonLineOfOffset(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
    }
    return line;
}

std::string JsonMemberBefore(std::string_view text, size_t offset) {
    if (offset > text.size()) offset = text.size();
    // Walk strings from the start; remember the last string followed by a colon.
    std::string last;
    size_t i = 0;
    while (i < offset) {
        if (text[i] != '"') { ++i; continue; }
        // The string is read to its closing quote even beyond offset, so a key that the offset
        // cuts through is returned whole.
        size_t start = ++i;
        while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
        std::string s(text.substr(start, i - start));
        ++i;
        size_t j = i;
        while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
        if (j < text.size() && text[j] == ':' && start < offset) last = s;
    }
    return last;
}

}  // namespace Platform
