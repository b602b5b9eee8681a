#pragma once
// The headless renderer: draws nothing, counts the frames and remembers the last list's size.
#include <cstdint>

#include "platform/engine/render/RenderBuilder.h"

namespace Platform {

class NullRenderBackend : public RenderBackend {
public:
    void Draw(const RenderList& list) override {
        ++m_Frames;
        m_LastRecordCount = list.Records().size();
    }
    // A headless frame nobody draws: counted, and no records are built for it.
    void SkipFrame() { ++m_Frames; }
    const char* Name() const override { return "null"; }
    int64_t Frames() const { return m_Frames; }
    size_t LastRecordCount() const { return m_LastRecordCount; }

private:
    int64_t m_Frames = 0;
    size_t m_LastRecordCount = 0;
};

}  // namespace Platform
