// Every layout of the content, forms and cell templates alike, laid out on the screens the game
// runs at: nothing drawn leaves the screen, the mask that clips it or the panel it hangs on; every
// text fits its box at its font size; no two controls share pixels; no badge covers a label; every
// grid's columns fit its view. Each fault is reported with the layout, the node and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/UILayout.h"
#include "platform/ui/UILayoutGroup.h"
#include "platform/ui/UIRecycled.h"
#include "tests/platform/ui/UIFixture.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

constexpr float Slack = 1.0f;  // rounding of positions and glyph advances
constexpr float MinTextPixels = 11.0f;  // on the reference screen: smaller cannot be read

// Grids whose cells come from a template layout of their own (the form adopts it when it opens).
const std::map<std::string, std::string> AdoptedCells = {
    {"UIEquipForm", "PackViewItemPrefab_Equip"},  {"UIHouseEquipForm", "PackViewItemPrefab_Equip"},
    {"UIResolveForm", "PackViewItemPrefab_Resolve"}, {"UIRefineForm", "PackViewItemPrefab_Refine"},
    {"UIGemForm", "GemItem"},  {"UIPetForm", "PetItem"},
};

std::vector<std::string> LayoutNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(EMBERHOLD_SOURCE_DIR) / "content/ui")) {
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Inside(const UIRect& inner, const UIRect& outer) {
    return inner.X >= outer.X - Slack && inner.Y >= outer.Y - Slack && inner.X + inner.Width <= outer.X + outer.Width + Slack &&
           inner.Y + inner.Height <= outer.Y + outer.Height + Slack;
}

// The shared area's width and height (zero or less when apart).
Vector2 Overlap(const UIRect& a, const UIRect& b) {
    return {std::min(a.X + a.Width, b.X + b.Width) - std::max(a.X, b.X), std::min(a.Y + a.Height, b.Y + b.Height) - std::max(a.Y, b.Y)};
}

bool Overlaps(const UIRect& a, const UIRect& b) {
    Vector2 o = Overlap(a, b);
    return o.X > 2.0f * Slack && o.Y > 2.0f * Slack;
}

bool HasGraphic(const UINode& n) { return n.GetComponent<Graphic>() != nullptr; }
bool IsControl(const UINode& n) { return n.GetComponent<Selectable>() != nullptr || n.GetComponent<InputField>() != nullptr; }

// A node inside a scroll view's content moves with it: only the axis it does not scroll on counts.
const ScrollRect* ScrolledBy(const UINode& n) {
    for (const UINode* p = n.Parent(); p; p = p->Parent()) {
        if (const ScrollRect* s = p->GetComponent<ScrollRect>(); s && s->Content && n.IsChildOf(s->Content)) return s;
    }
    return nullptr;
}

bool InsideAlong(const UIRect& inner, const UIRect& outer, const ScrollRect* scroll) {
    if (!scroll) return Inside(inner, outer);
    UIRect a = inner, b = outer;
    if (scroll->Vertical) a.Y = b.Y, a.Height = std::min(a.Height, b.Height);
    if (scroll->Horizontal) a.X = b.X, a.Width = std::min(a.Width, b.Width);
    return Inside(a, b);
}

std::string Where(const std::string& layout, const UINode& n) { return layout + ": " + n.Path(); }

class LayoutFit : public UIFixture {
protected:
    std::vector<std::string> Faults;

    void Walk(const std::string& layout, UINode& root, bool form) {
        std::vector<UINode*> all;
        Collect(root, all);
        const UIRect screen = UIRoot::Instance().Root().ScreenRect();
        std::vector<UINode*> shown;
        for (UINode* n : all) {
            const UIRect r = n->ScreenRect();
            const ScrollRect* scroll = ScrolledBy(*n);
            const bool drawn = HasGraphic(*n) || IsControl(*n);
            if (drawn && form && n->ActiveInHierarchy() && !scroll && !Inside(r, screen))
                Faults.push_back(Where(layout, *n) + " leaves the screen");
            for (const UINode* p = n->Parent(); p && drawn; p = p->Parent()) {
                if (!p->GetComponent<RectMask>()) continue;
                if (!InsideAlong(r, p->ScreenRect(), ScrolledBy(*n) == p->GetComponent<ScrollRect>() ? scroll : nullptr))
                    Faults.push_back(Where(layout, *n) + " leaves the mask of " + p->Name());
                break;
            }
            // A control hangs on its panel: it may reach across the edge, its centre may not leave it.
            if (IsControl(*n) && n->Parent() && n != &root && n->Parent()->GetComponent<UIImage>() && !scroll) {
                const UIRect pr = n->Parent()->ScreenRect();
                if (!pr.Contains(r.Center())) Faults.push_back(Where(layout, *n) + " hangs off " + n->Parent()->Name());
            }
            if (const Text* t = n->GetComponent<Text>(); t && !t->GetText().empty()) {
                const Vector2 size = n->RectSize();
                if (t->PreferredHeight() > size.Y + Slack || (!t->Wrap && t->PreferredWidth() > size.X + Slack))
                    Faults.push_back(Where(layout, *n) + " text \"" + t->ShownText() + "\" does not fit " + std::to_string(int(size.X)) + "x" +
                                     std::to_string(int(size.Y)) + " at size " + std::to_string(int(t->FontSize)));
            }
            // A text shrunk with its node (a scaled row) must still be readable.
            if (const Text* t = n->GetComponent<Text>(); t && n->RectSize().Y > 0.0f) {
                const float scale = r.Height / n->RectSize().Y / UIRoot::Instance().ScaleFactor();
                if (t->FontSize * scale < MinTextPixels - 0.01f)
                    Faults.push_back(Where(layout, *n) + " text is " + std::to_string(t->FontSize * scale) + " px tall");
            }
            if (auto* grid = n->GetComponent<RecycledGrid>()) CheckGrid(layout, *grid);
            if (n->ActiveInHierarchy()) shown.push_back(n);
        }
        CheckControls(layout, shown, screen);
        CheckCoveredTexts(layout, all);
        CheckIconsBesideTexts(layout, all);
        CheckCutPictures(layout, all);
    }

    // A panel drawn after a sibling group (a picture frame after a row of stars) must not cut
    // across one of the group's pictures: it shows only in part, as if clipped.
    void CheckCutPictures(const std::string& layout, const std::vector<UINode*>& all) {
        for (UINode* group : all) {
            if (!group->Parent() || group->Children().empty() || group->GetComponent<UIImage>()) continue;
            bool after = false;
            for (const auto& sibling : group->Parent()->Children()) {
                const UINode* g = sibling.get();
                if (g == group) {
                    after = true;
                    continue;
                }
                if (!after || !g->GetComponent<UIImage>() || g->GetComponent<CanvasGroup>() || IsControl(*g)) continue;
                const UIRect gr = g->ScreenRect();
                for (const auto& child : group->Children()) {
                    const UINode* picture = child.get();
                    if (!picture->GetComponent<UIImage>() || !picture->Children().empty()) continue;
                    const UIRect pr = picture->ScreenRect();
                    const Vector2 o = Overlap(pr, gr);
                    if (o.X > Slack && o.Y > Slack && !Inside(pr, gr))
                        Faults.push_back(Where(layout, *g) + " cuts across the picture " + group->Name() + "/" + picture->Name());
                }
            }
        }
    }

    static void Collect(UINode& n, std::vector<UINode*>& out) {
        out.push_back(&n);
        for (const auto& c : n.Children()) Collect(*c, out);
    }

    struct Pair {
        const char* Lower;
        const char* Upper;
        std::vector<UINode*> All[2];  // the nodes of each, laid out
        UIRect Screen;
        std::string At;  // " at WxH"
    };

    // Lays out each pair of forms, one over the other, at every screen size and hands them to `check`.
    template <class Check>
    void EachPairOnEveryScreen(std::span<const std::pair<const char*, const char*>> pairs, Check check) {
        UIRoot::Instance().SetReferenceSize({1280.0f, 720.0f});
        for (auto [w, h] : {std::pair{1280, 720}, {1600, 900}, {1920, 1080}}) {
            Screen::SetSize(w, h);
            UIRoot::Instance().FitToScreen();
            for (const auto& [lower, upper] : pairs) {
                Pair p{lower, upper, {}, UIRoot::Instance().Root().ScreenRect(), " at " + std::to_string(w) + "x" + std::to_string(h)};
                UINode* canvases[2] = {LayOut(lower, p.All[0]), LayOut(upper, p.All[1])};
                if (canvases[0] && canvases[1]) check(p);
                for (UINode* c : canvases)
                    if (c) c->Destroy();
                UINode::FlushDestroyed();
            }
        }
        UIRoot::Instance().SetReferenceSize({0.0f, 0.0f});
    }

    // Lays a layout out on a canvas of its own over the whole screen; its nodes go to `all`.
    static UINode* LayOut(const char* name, std::vector<UINode*>& all) {
        UILayoutAsset layout = UILayout::Load(name);
        if (!layout.Root) {
            ADD_FAILURE() << name << " does not load";
            return nullptr;
        }
        UINode* canvas = UIRoot::Instance().Root().AddChild("Canvas");
        canvas->StretchToParent();
        canvas->AddComponent<Canvas>();
        Collect(*canvas->Adopt(std::move(layout.Root)), all);
        return canvas;
    }

    void CheckControls(const std::string& layout, const std::vector<UINode*>& shown, const UIRect& screen) {
        std::vector<UINode*> controls;
        for (UINode* n : shown) {
            // A control over the whole screen is the "click anywhere" catcher under a popup; rows of
            // a layout group are placed when the form fills them.
            if (IsControl(*n) && !Inside(screen, n->ScreenRect()) && !InLayoutGroup(*n)) controls.push_back(n);
        }
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                UINode *a = controls[i], *b = controls[j];
                if (a->IsChildOf(b) || b->IsChildOf(a)) continue;
                if (Overlaps(a->ScreenRect(), b->ScreenRect()))
                    Faults.push_back(Where(layout, *a) + " overlaps the control " + b->Path());
            }
        }
    }

    static bool InLayoutGroup(const UINode& n) {
        for (const UINode* p = n.Parent(); p; p = p->Parent())
            if (p->GetComponent<LayoutGroup>()) return true;
        return false;
    }

    // A badge (a picture that comes and goes with its canvas group) drawn after a label of its
    // panel must not cover part of it; a cover larger than the label hides it on purpose.
    void CheckCoveredTexts(const std::string& layout, const std::vector<UINode*>& all) {
        std::map<const UINode*, size_t> order;
        for (size_t i = 0; i < all.size(); ++i) order[all[i]] = i;
        for (UINode* t : all) {
            const Text* text = t->GetComponent<Text>();
            if (!text || !t->Parent()) continue;
            const UIRect tr = t->ScreenRect();
            for (UINode* g : all) {
                if (order[g] <= order[t] || g->IsChildOf(t) || t->IsChildOf(g) || !g->GetComponent<UIImage>()) continue;
                if (!g->GetComponent<CanvasGroup>() || !g->IsChildOf(t->Parent())) continue;
                const UIRect gr = g->ScreenRect();
                if (gr.Width * gr.Height >= tr.Width * tr.Height) continue;
                if (Overlaps(tr, g->ScreenRect()) && !Inside(tr, g->ScreenRect()))
                    Faults.push_back(Where(layout, *g) + " covers part of the text " + t->Name());
            }
        }
    }

    // The part of a text's box its glyphs fill: its preferred size placed as it is aligned.
    static UIRect GlyphRect(const UINode& n, const Text& t) {
        const UIRect r = n.ScreenRect();
        const Vector2 size = n.RectSize();
        if (size.X <= 0.0f || size.Y <= 0.0f) return r;
        const float sx = r.Width / size.X, sy = r.Height / size.Y;
        const float w = std::min(r.Width, t.PreferredWidth() * sx), h = std::min(r.Height, t.PreferredHeight() * sy);
        const int a = static_cast<int>(t.Alignment), column = a % 3, row = a / 3;
        UIRect g{r.X, r.Y, w, h};
        g.X = column == 0 ? r.X : column == 1 ? r.X + (r.Width - w) * 0.5f : r.X + r.Width - w;
        g.Y = row == 0 ? r.Y : row == 1 ? r.Y + (r.Height - h) * 0.5f : r.Y + r.Height - h;
        return g;
    }

    // An icon set beside a text of its panel (a coin before an amount) keeps clear of the text's
    // glyphs; a background the text lies on is larger than the text and is not an icon.
    void CheckIconsBesideTexts(const std::string& layout, const std::vector<UINode*>& all) {
        for (UINode* t : all) {
            const Text* text = t->GetComponent<Text>();
            if (!text || text->ShownText().empty() || !t->Parent()) continue;
            const UIRect glyphs = GlyphRect(*t, *text);
            const UIRect tr = t->ScreenRect();
            for (const auto& sibling : t->Parent()->Children()) {
                const UINode* g = sibling.get();
                if (g == t || !g->GetComponent<UIImage>() || g->GetComponent<Text>() || g->GetComponent<CanvasGroup>()) continue;
                if (g->GetComponent<Selectable>() || !g->Children().empty()) continue;
                const UIRect gr = g->ScreenRect();
                if (gr.Width * gr.Height >= tr.Width * tr.Height || Inside(tr, gr)) continue;
                if (Overlaps(glyphs, gr))
                    Faults.push_back(Where(layout, *g) + " lies over the text \"" + text->ShownText() + "\" of " + t->Name());
            }
        }
    }

    void CheckGrid(const std::string& layout, const RecycledGrid& grid) {
        const auto* scroll = grid.Node().GetComponent<ScrollRect>();
        if (!scroll || !scroll->Content) return;
        float cell = 0.0f;
        for (const auto& c : scroll->Content->Children()) cell = std::max(cell, c->RectSize().X);
        if (cell <= 0.0f) {
            auto adopted = AdoptedCells.find(layout);
            if (adopted == AdoptedCells.end()) return;
            UILayoutAsset t = UILayout::Load(adopted->second);
            if (!t.Root) return;
            cell = t.Root->RectSize().X;
        }
        const UINode& view = scroll->Viewport ? *scroll->Viewport : grid.Node();
        const float need = grid.PaddingLeft + grid.Columns * cell + (grid.Columns - 1) * grid.Spacing;
        if (need > view.RectSize().X + Slack)
            Faults.push_back(layout + ": " + grid.Node().Path() + " shows " + std::to_string(grid.Columns) + " columns of " +
                             std::to_string(int(cell)) + " in " + std::to_string(int(view.RectSize().X)) + ", needs " +
                             std::to_string(int(need)));
    }
};

TEST_F(LayoutFit, EveryLayoutFitsEveryScreen) {
    UIRoot::Instance().SetReferenceSize({1280.0f, 720.0f});
    const std::vector<std::string> names = LayoutNames();
    ASSERT_GT(names.size(), 60u);
    for (auto [w, h] : {std::pair{1280, 720}, {1600, 900}, {1920, 1080}}) {
        Screen::SetSize(w, h);
        UIRoot::Instance().FitToScreen();
        for (const std::string& name : names) {
            UILayoutAsset layout = UILayout::Load(name);
            ASSERT_TRUE(layout.Root) << name;
            UINode* canvas = UIRoot::Instance().Root().AddChild("Canvas");
            canvas->StretchToParent();
            canvas->AddComponent<Canvas>();
            const bool form = !layout.Logic.empty() || layout.Root->AnchorMin.X == 0.0f && layout.Root->AnchorMax.X == 1.0f;
            UINode* root = canvas->Adopt(std::move(layout.Root));
            const size_t before = Faults.size();
            Walk(name, *root, form);
            for (size_t i = before; i < Faults.size(); ++i) Faults[i] += " at " + std::to_string(w) + "x" + std::to_string(h);
            canvas->Destroy();
            UINode::FlushDestroyed();
        }
    }
    UIRoot::Instance().SetReferenceSize({0.0f, 0.0f});
    std::set<std::string> seen;
    std::string report;
    for (const std::string& f : Faults) {
        if (seen.insert(f).second) report += f + "\n";
    }
    EXPECT_TRUE(Faults.empty()) << Faults.size() << " layout faults:\n" << report;
}

// Forms drawn over one another (the role's panel lies over the menu and the battle HUD): no control
// or text of one shares pixels with a control or text of the other, counting the marks that come
// and go (an inactive node under a shown parent, such as "背包已满").
TEST_F(LayoutFit, ScreensShownTogetherDoNotCoverEachOther) {
    const std::pair<const char*, const char*> together[] = {
        {"UIMenuForm", "UIRoleForm"}, {"UIBattleForm", "UIRoleForm"}, {"UITowerBattleForm", "UIRoleForm"}};
    EachPairOnEveryScreen(together, [&](const Pair& p) {
        std::vector<UINode*> marks[2];
        for (int i = 0; i < 2; ++i) {
            for (UINode* n : p.All[i]) {
                const bool shown = n->ActiveInHierarchy() || (n->Parent() && n->Parent()->ActiveInHierarchy());
                if (shown && (IsControl(*n) || n->GetComponent<Text>()) && !Inside(p.Screen, n->ScreenRect())) marks[i].push_back(n);
            }
        }
        for (UINode* a : marks[0])
            for (UINode* b : marks[1])
                if (Overlaps(a->ScreenRect(), b->ScreenRect()))
                    Faults.push_back(std::string(p.Lower) + ": " + a->Path() + " lies under " + p.Upper + ": " + b->Path() + p.At);
    });
    std::string report;
    for (const std::string& f : Faults) report += f + "\n";
    EXPECT_TRUE(Faults.empty()) << report;
}

// A popup over the screen that opened it: where a control of the popup shares pixels with a control
// of the screen, and no panel of the popup lies between them, both show at once. Two close buttons
// half over each other read as one and close different things.
TEST_F(LayoutFit, APopupsControlsKeepClearOfTheScreenItOpensOn) {
    const std::pair<const char*, const char*> popups[] = {
        {"UIEquipForm", "UIEquipInforForm"},  {"UIHouseEquipForm", "UIEquipInforForm"}, {"UIPropertyForm", "UIEquipInforForm"},
        {"UIEquipForm", "UIPropertyForm"},    {"UIEquipForm", "UIPeakForm"},            {"UISkillForm", "UISkillInforForm"}};
    EachPairOnEveryScreen(popups, [&](const Pair& p) {
        std::vector<UINode*> shown[2];
        for (int i = 0; i < 2; ++i)
            for (UINode* n : p.All[i])
                if (n->ActiveInHierarchy() && IsControl(*n) && !Inside(p.Screen, n->ScreenRect())) shown[i].push_back(n);
        // The popup's panels hide what lies under them; a full-screen dim does not.
        std::vector<UINode*> panels;
        for (UINode* n : p.All[1])
            if (n->ActiveInHierarchy() && n->GetComponent<UIImage>() && !Inside(p.Screen, n->ScreenRect())) panels.push_back(n);
        for (UINode* b : shown[1]) {
            for (UINode* a : shown[0]) {
                const UIRect ar = a->ScreenRect(), br = b->ScreenRect();
                if (!Overlaps(ar, br)) continue;
                // Wholly under the popup's button, the screen's is hidden (a close button over a close button).
                if (Inside(ar, br) && b->GetComponent<UIImage>()) continue;
                const UIRect shared{std::max(ar.X, br.X), std::max(ar.Y, br.Y), Overlap(ar, br).X, Overlap(ar, br).Y};
                const bool between = std::any_of(panels.begin(), panels.end(),
                                                 [&](UINode* q) { return !q->IsChildOf(b) && Inside(shared, q->ScreenRect()); });
                if (!between) Faults.push_back(std::string(p.Lower) + ": " + a->Path() + " shows beside " + p.Upper + ": " + b->Path() + p.At);
            }
        }
    });
    std::string report;
    for (const std::string& f : Faults) report += f + "\n";
    EXPECT_TRUE(Faults.empty()) << report;
}

}  // namespace
}  // namespace Platform
