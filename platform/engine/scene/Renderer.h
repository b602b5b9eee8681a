#pragma once
// The base of the components that draw: a sorting layer and order, and the records they add to
// the frame's render list.
#include "platform/engine/scene/Component.h"

namespace Platform {

class RenderList;

class Renderer : public Component {
public:
    ~Renderer() override;

    int SortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(int layer) { m_SortingLayer = layer; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Adds this renderer's records (called only while it is active and enabled).
    virtual void AppendRecords(RenderList& list) const = 0;

protected:
    explicit Renderer(GameObject& owner);

private:
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;
};

}  // namespace Platform
