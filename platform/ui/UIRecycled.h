#pragma once
// Recycled scroll list and grid: a scroll view that shows `count` items while keeping only the rows
// in view alive. Rows come from templates (children of the content, by name, kept hidden); the
// provider fills the row for an index and returns it, taking it with NewListViewItem, which hands
// back a row that left the view before (or a new copy). Scrolling, a count change or a refresh
// asks the provider again for what is shown.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIWidgets.h"

namespace Platform {

class RecycledView : public UIComponent {
public:
    using UIComponent::UIComponent;
    ~RecycledView() override = default;

    float Spacing = 0.0f;   // between rows (and columns)
    float PaddingTop = 0.0f;
    float PaddingLeft = 0.0f;

    int ItemCount() const { return m_Count; }
    // Changes the count; with resetPosition the view goes back to the first row.
    void SetItemCount(int count, bool resetPosition = true);
    // Asks the provider again for every row in view.
    void RefreshAllShownItem();
    void RefreshItemByIndex(int index);
    // Scrolls so that the row of the item is at the top, moved down by offset pixels (clamped).
    void MovePanelToItemIndex(int index, float offset = 0.0f);
    // A row made from the template of that name: one that left the view, or a new copy (null, and
    // an error naming the template, when there is no such template).
    UINode* NewListViewItem(std::string_view templateName);
    // The rows in view, by item index.
    std::vector<std::pair<int, UINode*>> ShownItems() const;
    int ShownItemCount() const { return static_cast<int>(m_Shown.size()); }
    UINode* ShownItemByIndex(int index) const;
    // Rows made so far (shown or waiting), per template.
    int CreatedItemCount() const;
    ScrollRect* Scroll() const { return m_Scroll; }

    void UIUpdate(float realDelta) override;
    void RemapReferences(const std::map<const UINode*, UINode*>&) override {}

protected:
    using RowProvider = std::function<UINode*(int index, int row, int column)>;
    void Init(int count, int columns, RowProvider provider);
    int m_Columns = 1;

private:
    struct Row {
        UINode* Node = nullptr;
        std::string Template;
    };
    void Layout(bool force);
    void FindTemplates();
    float RowHeight(int row) const;
    float RowTop(int row) const;
    void Recycle(int index);

    ScrollRect* m_Scroll = nullptr;
    RowProvider m_Provider;
    int m_Count = 0;
    bool m_Ready = false;
    bool m_InProvider = false;
    std::map<std::string, UINode*, std::less<>> m_Templates;
    std::map<std::string, std::vector<UINode*>, std::less<>> m_Free;
    std::map<int, Row> m_Shown;
    std::vector<float> m_RowHeights;  // known heights, by row
    float m_DefaultHeight = 100.0f;
    float m_DefaultWidth = 100.0f;
    Row m_Taken;  // the row handed out during the current provider call
    float m_LastOffset = -1.0f;
    int m_Created = 0;
};

// A vertical list of rows, one item each.
class RecycledList : public RecycledView {
public:
    using RecycledView::RecycledView;
    using Provider = std::function<UINode*(RecycledList& list, int index)>;
    void InitListView(int count, Provider provider);
    void SetListItemCount(int count, bool resetPosition = true) { SetItemCount(count, resetPosition); }
    const char* TypeName() const override { return "RecycledList"; }
};

// A grid of cells, `Columns` to a row.
class RecycledGrid : public RecycledView {
public:
    using RecycledView::RecycledView;
    using Provider = std::function<UINode*(RecycledGrid& grid, int index, int row, int column)>;
    int Columns = 4;
    void InitGridView(int count, Provider provider);
    const char* TypeName() const override { return "RecycledGrid"; }
};

}  // namespace Platform
