/*
 * Keeps a scrolling list or grid filled from a small pool of row nodes. Init binds the scroll
 * view, hides the authored children as templates and runs the first layout; after that, count
 * changes, refreshes, jumps and scrolling end in Layout. Layout finds the rows that cross the
 * viewport, recycles the others and calls the provider for each missing index, and the provider
 * calls back into NewListViewItem for a node. Recycled nodes are hidden, not deleted, and stay
 * children of the content.
 */
#include "platform/ui/UIRecycled.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace Platform {

// Runs again on each NewListViewItem, so a template added to the content later is still picked up.
// The name is the key: a child with a known name is skipped, which also passes over fresh copies,
// as they carry their template's name.
void RecycledView::FindTemplates() {
    if (!m_Scroll || !m_Scroll->Content) return;
    UINode* content = m_Scroll->Content;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        UINode* child = content->Child(i);
        if (m_Templates.count(child->Name()) || child->IsDestroyed()) continue;
        // Rows made from templates are children of the content too; only authored children count.
        bool isRow = false;
        for (auto& [name, rows] : m_Free) {
            if (std::find(rows.begin(), rows.end(), child) != rows.end()) isRow = true;
        }
        for (auto& [index, row] : m_Shown) {
            if (row.Node == child) isRow = true;
        }
        if (isRow) continue;
        m_Templates[child->Name()] = child;
        child->SetActive(false);
        if (m_Templates.size() == 1) {
            Vector2 size = child->RectSize();
            m_DefaultHeight = size.Y > 0 ? size.Y : 100.0f;
            m_DefaultWidth = size.X > 0 ? size.X : 100.0f;
        }
    }
}

void RecycledView::Init(int count, int columns, RowProvider provider) {
    m_Scroll = Node().GetComponent<ScrollRect>();
    if (!m_Scroll || !m_Scroll->Content) {
        Log::Error("Recycled view '{0}' needs a scroll view with a content node.", Node().Path());
        return;
    }
    m_Columns = std::max(1, columns);
    m_Provider = std::move(provider);
    FindTemplates();
    UINode* content = m_Scroll->Content;
    // Hangs the content from the top edge of its parent with the pivot at the upper left, so
    // AnchoredPosition.Y is the distance scrolled down and rows sit at negative y. Layout and
    // MovePanelToItemIndex rely on this.
    content->AnchorMin = {0.0f, 1.0f};
    content->AnchorMax = {1.0f, 1.0f};
    content->Pivot = {0.0f, 1.0f};
    content->AnchoredPosition = {0.0f, 0.0f};
    // Must precede SetItemCount, which skips its layout while the view is not ready.
    m_Ready = true;
    SetItemCount(count, true);
}

// A stored height of 0 means the row has not been measured; the default stands in until Layout has
// seen its cells.
float RecycledView::RowHeight(int row) const {
    if (row >= 0 && static_cast<size_t>(row) < m_RowHeights.size() && m_RowHeights[static_cast<size_t>(row)] > 0.0f) {
        return m_RowHeights[static_cast<size_t>(row)];
    }
    return m_DefaultHeight;
}

float RecycledView::RowTop(int row) const {
    float y = PaddingTop;
    for (int r = 0; r < row; ++r) y += RowHeight(r) + Spacing;
    return y;
}

void RecycledView::SetItemCount(int count, bool resetPosition) {
    m_Count = std::max(0, count);
    // Rounds up so a partly filled last row counts: 10 items in 4 columns give (10 + 3) / 4 = 3
    // rows.
    int rows = (m_Count + m_Columns - 1) / m_Columns;
    m_RowHeights.resize(static_cast<size_t>(rows), 0.0f);
    if (!m_Ready) return;
    if (resetPosition) m_Scroll->Content->AnchoredPosition = {0.0f, 0.0f};
    Layout(true);
}

void RecycledView::RefreshAllShownItem() {
    if (m_Ready) Layout(true);
}

void RecycledView::RefreshItemByIndex(int index) {
    if (!m_Ready || !m_Shown.count(index)) return;
    // The freed node goes to the back of its pool, where NewListViewItem looks first, so a
    // provider asking for the same template gets the same node back.
    Recycle(index);
    Layout(false);
}

void RecycledView::MovePanelToItemIndex(int index, float offset) {
    if (!m_Ready) return;
    int row = std::clamp(index, 0, std::max(0, m_Count - 1)) / m_Columns;
    float y = RowTop(row) - PaddingTop + offset;
    Vector2 range = m_Scroll->ScrollRange();
    m_Scroll->Content->AnchoredPosition.Y = std::clamp(y, 0.0f, range.Y);
    Layout(false);
}

UINode* RecycledView::NewListViewItem(std::string_view templateName) {
    FindTemplates();
    auto t = m_Templates.find(templateName);
    if (t == m_Templates.end()) {
        Log::Error("Recycled view '{0}' has no row template '{1}'.", Node().Path(), std::string(templateName));
        return nullptr;
    }
    UINode* node = nullptr;
    auto& free = m_Free[std::string(templateName)];
    // A reused row still carries what the provider last put in it, so the provider must set
    // everything that differs between items.
    if (!free.empty()) {
        node = free.back();
        free.pop_back();
    } else {
        node = t->second->Instantiate(m_Scroll->Content);
        node->AnchorMin = {0.0f, 1.0f};
        node->AnchorMax = {0.0f, 1.0f};
        node->Pivot = {0.0f, 1.0f};
        ++m_Created;
    }
    node->SetActive(true);
    // Remembers the template so Layout can file the node under the right pool once it leaves the
    // view.
    if (m_InProvider) m_Taken = {node, std::string(templateName)};
    return node;
}

void RecycledView::Recycle(int index) {
    auto it = m_Shown.find(index);
    if (it == m_Shown.end()) return;
    it->second.Node->SetActive(false);
    m_Free[it->second.Template].push_back(it->second.Node);
    m_Shown.erase(it);
}

void RecycledView::Layout(bool force) {
    UINode* content = m_Scroll->Content;
    int rows = (m_Count + m_Columns - 1) / m_Columns;
    if (force) {
        // Indices are copied first because Recycle erases from m_Shown, which would invalidate the
        // iterator of a loop over it.
        std::vector<int> shown;
        for (auto& [index, row] : m_Shown) shown.push_back(index);
        for (int index : shown) Recycle(index);
    }
    // Drop what no longer exists, then work out the rows in view.
    std::vector<int> gone;
    for (auto& [index, row] : m_Shown) {
        if (index >= m_Count) gone.push_back(index);
    }
    for (int index : gone) Recycle(index);

    for (int pass = 0; pass < 2; ++pass) {  // heights learnt in the first pass settle the second
        // PaddingTop is used again below the last row. Three rows of 100 with Spacing 10 and
        // PaddingTop 5 give 225 + 100 + 5 = 330.
        float height = rows > 0 ? RowTop(rows - 1) + RowHeight(rows - 1) + PaddingTop : 0.0f;
        content->SetSizeWithCurrentAnchors(false, height);
        float view = m_Scroll->ViewportNode().RectSize().Y;
        Vector2 range = m_Scroll->ScrollRange();
        content->AnchoredPosition.Y = std::clamp(content->AnchoredPosition.Y, 0.0f, range.Y);
        float top = content->AnchoredPosition.Y;
        float bottom = top + view;
        // With no row in view, these values make every shown index count as out and leave the fill
        // loop below with nothing to do.
        int first = -1, last = -2;
        float y = PaddingTop;
        for (int r = 0; r < rows; ++r) {
            float h = RowHeight(r);
            if (y + h > top && y < bottom) {
                if (first < 0) first = r;
                last = r;
            }
            if (y > bottom) break;
            y += h + Spacing;
        }
        std::vector<int> out;
        for (auto& [index, row] : m_Shown) {
            int r = index / m_Columns;
            if (r < first || r > last) out.push_back(index);
        }
        for (int index : out) Recycle(index);
        bool changed = false;
        for (int r = std::max(first, 0); r <= last; ++r) {
            float rowHeight = 0.0f;
            for (int c = 0; c < m_Columns; ++c) {
                int index = r * m_Columns + c;
                if (index >= m_Count) break;
                auto it = m_Shown.find(index);
                if (it == m_Shown.end()) {
                    if (!m_Provider) continue;
                    m_InProvider = true;
                    m_Taken = {};
                    UINode* node = nullptr;
                    try {
                        node = m_Provider(index, r, c);
                    } catch (const std::exception& e) {
                        Log::Error("Recycled view '{0}': the row provider failed for item {1}: {2}", Node().Path(), index,
                                   std::string(e.what()));
                    }
                    m_InProvider = false;
                    // A failed or null item leaves its cell empty; as it is not entered in
                    // m_Shown, a later pass or layout asks for it again.
                    if (!node) continue;
                    std::string tmpl = m_Taken.Node == node ? m_Taken.Template : std::string();
                    m_Shown[index] = {node, tmpl};
                    it = m_Shown.find(index);
                }
                UINode* node = it->second.Node;
                Vector2 size = node->RectSize();
                // Columns step by the cell's own width: with PaddingLeft 5, Spacing 10 and cells
                // of 80, column 2 is at 5 + 2 * 90 = 185.
                float cellWidth = m_Columns > 1 ? size.X : 0.0f;
                node->AnchoredPosition = {PaddingLeft + c * (cellWidth + Spacing), -RowTop(r)};
                rowHeight = std::max(rowHeight, size.Y);
            }
            // The tallest cell sets the row height. The 0.01 tolerance keeps rounding from causing
            // a second pass.
            if (rowHeight > 0.0f && static_cast<size_t>(r) < m_RowHeights.size() &&
                std::fabs(m_RowHeights[static_cast<size_t>(r)] - rowHeight) > 0.01f) {
                m_RowHeights[static_cast<size_t>(r)] = rowHeight;
                changed = true;
            }
        }
        if (!changed) break;
        // Heights changed: place the shown rows again with the new tops.
    }
    // Recording the offset keeps UIUpdate from laying out again until the content moves.
    m_LastOffset = content->AnchoredPosition.Y;
}

void RecycledView::UIUpdate(float) {
    if (!m_Ready) return;
    if (m_Scroll->Content->AnchoredPosition.Y != m_LastOffset) Layout(false);
}

std::vector<std::pair<int, UINode*>> RecycledView::ShownItems() const {
    std::vector<std::pair<int, UINode*>> out;
    for (const auto& [index, row] : m_Shown) out.push_back({index, row.Node});
    return out;
}

UINode* RecycledView::ShownItemByIndex(int index) const {
    auto it = m_Shown.find(index);
    return it == m_Shown.end() ? nullptr : it->second.Node;
}

int RecycledView::CreatedItemCount() const { return m_Created; }

void RecycledList::InitListView(int count, Provider provider) {
    Init(count, 1, [this, provider](int index, int, int) { return provider(*this, index); });
}

void RecycledGrid::InitGridView(int count, Provider provider) {
    // Columns is read only here, so a later change needs another InitGridView.
    Init(count, Columns, [this, provider](int index, int row, int column) { return provider(*this, index, row, column); });
}

}  // namespace Platform
