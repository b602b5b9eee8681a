#pragma once
// Serial ids: each generator hands out 1, 2, 3, ... (entity serial ids, show tokens).
#include <cstdint>

namespace Platform {

class IdGenerator {
public:
    // Wraps to 1 rather than overflow (after two billion ids).
    int Next() { return m_Last = (m_Last == INT32_MAX) ? 1 : m_Last + 1; }
    int Last() const { return m_Last; }  // 0 before the first Next
    void Reset() { m_Last = 0; }

private:
    int m_Last = 0;
};

}  // namespace Platform
