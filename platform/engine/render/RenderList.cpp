/*
 * Stores a frame's records in the order added, and hands them out in drawing order without moving
 * them. It also converts between world units and pixels with the list's own view and size.
 */
#include "platform/engine/render/RenderList.h"

#include <algorithm>

namespace Platform {

// Any Sequence the caller set is overwritten. The returned reference holds until the next Add or
// Clear.
RenderRecord& RenderList::Add(RenderRecord record) {
    record.Sequence = m_NextSequence++;
    m_Records.push_back(std::move(record));
    return m_Records.back();
}

void RenderList::Clear() {
    m_Records.clear();
    m_NextSequence = 0;
}

// The pointers lead into m_Records, so the list must not grow or be cleared while they are in use.
std::vector<const RenderRecord*> RenderList::Sorted() const {
    std::vector<const RenderRecord*> out;
    out.reserve(m_Records.size());
    for (const auto& r : m_Records) out.push_back(&r);
    std::sort(out.begin(), out.end(), [](const RenderRecord* a, const RenderRecord* b) {
        if (a->Space != b->Space) return a->Space == RenderSpace::World;
        if (a->SortingLayer != b->SortingLayer) return a->SortingLayer < b->SortingLayer;
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        // Sequence breaks the ties, which gives std::sort the effect of a stable sort.
        return a->Sequence < b->Sequence;
    });
    return out;
}

// With 1280 x 720, size 5 and the centre at the origin, a unit is 72 pixels, so world (1, 1) lands
// at (712, 288).
Vector2 RenderList::WorldToPixels(Vector2 world) const {
    float ppu = PixelsPerUnit();
    return {Width * 0.5f + (world.X - View.Center.X) * ppu, Height * 0.5f - (world.Y - View.Center.Y) * ppu};
}

Vector2 RenderList::PixelsToWorld(Vector2 pixels) const {
    float ppu = PixelsPerUnit();
    return {View.Center.X + (pixels.X - Width * 0.5f) / ppu, View.Center.Y - (pixels.Y - Height * 0.5f) / ppu};
}

}  // namespace Platform
