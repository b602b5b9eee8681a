/*
 * Turns images and texts into render records, and runs the state of buttons, toggles, sliders,
 * input fields and scroll areas. Drawing goes through a UIDrawContext, which maps local points to
 * the screen and carries alpha, clip and sorting. Pointer handlers change a widget's state and
 * raise its events; Selectable::UIUpdate then turns that state into a TransitionTint, which the
 * graphic multiplies in when it draws. Copying takes two steps: CloneTo copies settings while
 * references still point into the source tree, and RemapReferences then redirects those whose
 * target was copied too.
 */
#include "platform/ui/UIWidgets.h"

#include "platform/engine/assets/PackageArt.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/engine/input/Input.h"
#include "platform/engine/render/TextMetrics.h"
#include "platform/ui/UISprites.h"

namespace Platform {

namespace {

constexpr float Pi = 3.14159265358979f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A greyed image stands for what cannot be used yet (a locked function): grey and dimmed, so it
// reads apart from a grey picture that is usable.
Color Greyed(Color c) {
    // Weighted brightness, then dimmed: pure white comes out as 0.6 grey. Alpha is kept, so a
    // greyed graphic still fades as before.
    float l = (c.r * 0.299f + c.g * 0.587f + c.b * 0.114f) * 0.6f;
    return {l, l, l, c.a};
}

// The map leads from source nodes to their copies. A node that is not in it lies outside the
// copied tree and is returned as it is, so the clone shares it with the source.
UINode* Remap(UINode* node, const std::map<const UINode*, UINode*>& map) {
    if (!node) return nullptr;
    auto it = map.find(node);
    return it == map.end() ? node : it->second;
}

// Works through the component's node: the copy of that node is looked up and asked for its T. The
// copied nodes must therefore have their components before references are remapped.
template <class T>
T* RemapComponent(T* component, const std::map<const UINode*, UINode*>& map) {
    if (!component) return nullptr;
    auto it = map.find(&component->Node());
    if (it == map.end()) return component;
    return it->second->template GetComponent<T>();
}

// Cached font heights and glyph widths: layouts measure a lot and the font does not change.
float FontHeight(float size) {
    static std::unordered_map<int, float> cache;
    // Sizes that round to the same whole number share an entry: 14.2 and 14.4 both get the height
    // of whichever was measured first.
    int key = static_cast<int>(std::lround(size));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    float h = TextMetrics::Measure("Ag", size).Y;
    cache[key] = h;
    return h;
}

float GlyphWidth(char32_t cp, float size) {
    static std::unordered_map<uint64_t, float> cache;
    // The rounded size sits in the upper 32 bits and the code point in the lower 32, so two
    // different pairs cannot share a key.
    uint64_t key = (static_cast<uint64_t>(std::lround(size)) << 32) | cp;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    float w = TextMetrics::Measure(Utf8::Encode(cp), size).X;
    cache[key] = w;
    return w;
}

// An icon is as wide as its font size, whatever its tag. Text is the sum of its single glyph
// widths, the same measure by which Text::Lines breaks, so drawing and wrapping agree.
float RunWidth(const TextRun& run) {
    if (run.Icon) return run.Size;
    float w = 0.0f;
    for (char32_t cp : Utf8::Decode(run.Text)) w += GlyphWidth(cp, run.Size);
    return w;
}

// How Text::AppendRecords draws an inline icon: a circle in Fill with Label on top. Tag has to
// equal the run's text exactly; a tag with no entry is drawn as a plain white circle without a
// label.
struct PictureLook {
    const char* Tag;
    Color Fill;
    const char* Label;
};
constexpr PictureLook PictureLooks[] = {
    {"Gold", {0.96f, 0.77f, 0.19f, 1}, "金"},   {"Gem", {0.62f, 0.35f, 0.95f, 1}, "宝"},
    {"Stone", {0.55f, 0.6f, 0.68f, 1}, "石"},   {"Dimaond", {0.3f, 0.8f, 1.0f, 1}, "钻"},
    {"Pass", {0.4f, 0.85f, 0.45f, 1}, "通"},    {"Next", {0.9f, 0.9f, 0.9f, 1}, "下"},
    {"Star", {1.0f, 0.85f, 0.2f, 1}, "星"},     {"E", {0.95f, 0.45f, 0.3f, 1}, "E"},
    {"D", {0.35f, 0.6f, 0.95f, 1}, "D"},        {"Low", {0.6f, 0.6f, 0.6f, 1}, "低"},
    {"Upper", {0.95f, 0.6f, 0.2f, 1}, "高"},    {"To", {0.85f, 0.85f, 0.85f, 1}, "至"},
};

}  // namespace

// ---- draw context ----

Vector2 UIDrawContext::PointToScreen(Vector2 local) const {
    // World space has y up and the screen has y down: with a ScreenHeight of 1080, a world y of
    // 1000 becomes 80.
    Vector2 p = World.Apply(local);
    return {p.X, static_cast<float>(ScreenHeight) - p.Y};
}

// The y parts of both axes are negated along with the origin, otherwise rotated nodes would turn
// the wrong way. Rects pass their centre here; the pie of a radial image passes zero because its
// points are already relative to the pivot.
Affine2 UIDrawContext::ToScreen(Vector2 localCenter) const {
    Affine2 a;
    a.Origin = PointToScreen(localCenter);
    a.AxisX = {World.AxisX.X, -World.AxisX.Y};
    a.AxisY = {World.AxisY.X, -World.AxisY.Y};
    return a;
}

// The length of the world y axis, which gives the vertical scale even when the node is rotated.
float UIDrawContext::TextScale() const { return std::sqrt(World.AxisY.X * World.AxisY.X + World.AxisY.Y * World.AxisY.Y); }

void UIDrawContext::Prepare(RenderRecord& r) const {
    r.Space = RenderSpace::Screen;
    r.SortingLayer = SortingLayer;
    r.SortingOrder = SortingOrder;
    if (Clipped) {
        r.Clip.Enabled = true;
        r.Clip.X = Clip.X;
        // Clip.Y is the lower edge in y-up space, while the record wants the upper edge in y-down
        // space. With a ScreenHeight of 1080, a clip at y 100 with height 200 starts at 780.
        r.Clip.Y = static_cast<float>(ScreenHeight) - (Clip.Y + Clip.Height);
        // A negative size is taken as zero while the clip stays enabled, so an empty clip area
        // does not turn into an unclipped draw.
        r.Clip.Width = std::max(0.0f, Clip.Width);
        r.Clip.Height = std::max(0.0f, Clip.Height);
    }
}

// ---- simple components ----

std::unique_ptr<UIComponent> Canvas::CloneTo(UINode& node) const {
    auto c = std::make_unique<Canvas>(node);
    c->OverrideSorting = OverrideSorting;
    c->SortingOrder = SortingOrder;
    c->SortingLayer = SortingLayer;
    return c;
}

std::unique_ptr<UIComponent> CanvasGroup::CloneTo(UINode& node) const {
    auto c = std::make_unique<CanvasGroup>(node);
    c->Alpha = Alpha;
    c->BlocksRaycasts = BlocksRaycasts;
    c->Interactable = Interactable;
    return c;
}

std::unique_ptr<UIComponent> GraphicRaycaster::CloneTo(UINode& node) const { return std::make_unique<GraphicRaycaster>(node); }
std::unique_ptr<UIComponent> RectMask::CloneTo(UINode& node) const { return std::make_unique<RectMask>(node); }

// TransitionTint is left out because it is passing state: Selectable::UIUpdate writes it again for
// the graphic it targets.
void Graphic::CopyGraphic(Graphic& to) const {
    to.Tint = Tint;
    to.RaycastTarget = RaycastTarget;
}

// ---- image ----

void UIImage::AppendRecords(const UIDrawContext& ctx, RenderList& list) const {
    // Only simple images take this path. Filled ones, and names the catalogue does not know, go on
    // to the sprite shapes below.
    if (Type == ImageType::Simple && !m_Sprite.empty()) {
        // An icon of the packaged art set, where the art catalogue has one for this name.
        if (auto cell = PackageArt::Icon(m_Sprite)) {
            Color fill = Multiply(Tint, TransitionTint);
            // A picture cannot be drawn in greys, so a greyed one is dimmed the further.
            if (IsGrey()) fill = Multiply(Greyed(fill), {0.6f, 0.6f, 0.6f, 1.0f});
            fill.a *= ctx.Alpha;
            if (fill.a <= 0.0f) return;
            float w = ctx.Size.X, h = ctx.Size.Y;
            // Local zero is the pivot, so the lower left corner lies at minus pivot times size: a
            // 100 by 40 image with pivot {0.5, 0.5} starts at {-50, -20}.
            Vector2 min{-ctx.Pivot.X * w, -ctx.Pivot.Y * h};
            RenderRecord r;
            ctx.Prepare(r);
            r.Fill = fill;
            r.Shape = RenderShape::Image;
            r.Text = m_Sprite;
            r.Size = {w, h};
            r.Transform = ctx.ToScreen(min + Vector2{w * 0.5f, h * 0.5f});
            r.Sheet = cell->Sheet;
            r.SourceX = cell->X;
            r.SourceY = cell->Y;
            r.SourceW = cell->W;
            r.SourceH = cell->H;
            list.Add(std::move(r));
            return;
        }
    }
    const UISprite* sprite = nullptr;
    bool missing = false;
    if (!m_Sprite.empty()) {
        sprite = UISprites::Find(m_Sprite);
        if (!sprite) {
            // The placeholder gives the shape and the label, but its tint is skipped: a missing
            // sprite is filled magenta and outlined in white, keeping only the alpha of Tint.
            sprite = &UISprites::Placeholder();
            missing = true;
        }
    }
    Color fill = Multiply(Tint, TransitionTint);
    if (sprite && !missing) fill = Multiply(fill, sprite->Tint);
    if (missing) fill = {1.0f, 0.0f, 1.0f, Tint.a};
    if (IsGrey()) fill = Greyed(fill);
    // The context's alpha comes after the colour overrides, so missing and greyed images fade like
    // the others. A fully transparent image adds no record at all.
    fill.a *= ctx.Alpha;
    if (fill.a <= 0.0f) return;
    float w = ctx.Size.X, h = ctx.Size.Y;
    Vector2 min{-ctx.Pivot.X * w, -ctx.Pivot.Y * h};
    float amount = std::clamp(FillAmount, 0.0f, 1.0f);
    RenderRecord r;
    ctx.Prepare(r);
    r.Fill = fill;
    r.Shape = sprite ? sprite->Shape : RenderShape::Rect;
    r.Text = m_Sprite;
    if (Type == ImageType::Filled && Method == FillMethod::Radial360) {
        if (amount <= 0.0f) return;
        // A pie from the top, clockwise, as a fan around the centre.
        Vector2 c = min + Vector2{w * 0.5f, h * 0.5f};
        r.Shape = RenderShape::Polygon;
        r.Transform = ctx.ToScreen({0.0f, 0.0f});
        // A full circle takes 36 steps of 10 degrees, and a small slice still gets 2. An amount of
        // 0.25 gives 9 steps, so 10 points on the arc plus the centre.
        int steps = std::max(2, static_cast<int>(36 * amount));
        std::vector<Vector2> pts{c};
        for (int i = 0; i <= steps; ++i) {
            // Starts at the top (half Pi) and lets the angle fall, which is clockwise with y up:
            // at 0.25 the last point has angle 0, on the right. Half of w and half of h serve as
            // radii, so a rect that is not square gets an ellipse.
            float a = Pi * 0.5f - 2.0f * Pi * amount * static_cast<float>(i) / static_cast<float>(steps);
            // Local y is up; the points go through the same flipped map as a rect's corners.
            pts.push_back({c.X + std::cos(a) * w * 0.5f, c.Y + std::sin(a) * h * 0.5f});
        }
        r.Points = pts;
        list.Add(std::move(r));
        return;
    }
    if (Type == ImageType::Filled) {
        if (amount <= 0.0f) return;
        // The corner min stays put while the size shrinks, so the fill grows from the left or from
        // the bottom. A width of 200 at 0.25 covers the left 50.
        if (Method == FillMethod::Horizontal) w *= amount;
        else h *= amount;
    }
    r.Size = {w, h};
    r.Transform = ctx.ToScreen(min + Vector2{w * 0.5f, h * 0.5f});
    if (missing) {
        r.Outline = {1.0f, 1.0f, 1.0f, fill.a};
        r.OutlineWidth = 2.0f;
    }
    list.Add(std::move(r));
    std::string label = sprite ? sprite->Label : std::string();
    // From here w and h are those of the filled part, so the label is centred in it and is dropped
    // when that part is 4 units or less either way.
    if (!label.empty() && w > 4.0f && h > 4.0f) {
        RenderRecord t;
        ctx.Prepare(t);
        t.Shape = RenderShape::Text;
        t.Text = label;
        // Six tenths of the shorter side, but at least 8, before scaling: a 40 by 100 image gets
        // size 24.
        float size = std::max(8.0f, std::min(w, h) * 0.6f) * ctx.TextScale();
        t.FontSize = size;
        t.Align = TextAlign::Center;
        Color lc = sprite->LabelColor;
        lc.a *= ctx.Alpha;
        t.Fill = IsGrey() ? Greyed(lc) : lc;
        Vector2 center = ctx.PointToScreen(min + Vector2{w * 0.5f, h * 0.5f});
        // Screen y runs down, so taking off half the font height lifts the text until it is
        // centred on the point.
        t.Transform = Affine2::Translation({center.X, center.Y - FontHeight(size) * 0.5f});
        list.Add(std::move(t));
    }
}

std::unique_ptr<UIComponent> UIImage::CloneTo(UINode& node) const {
    auto c = std::make_unique<UIImage>(node);
    CopyGraphic(*c);
    c->m_Sprite = m_Sprite;
    c->Type = Type;
    c->Method = Method;
    c->FillAmount = FillAmount;
    c->Material = Material;
    return c;
}

// ---- text ----

void Text::SetText(std::string text) { m_Text = std::move(text); }

// Breaks the text into lines no wider than width; a width of 0 or less turns wrapping off. The
// result refers to the cache itself, and a call with another width rebuilds it, so don't hold on
// to it across PreferredWidth or PreferredHeight.
const std::vector<Text::Line>& Text::Lines(float width) const {
    // The layout only changes with these; most frames reuse it.
    if (m_CacheKey.Text == m_Text && m_CacheKey.FontSize == FontSize && m_CacheKey.Width == width &&
        m_CacheKey.Rich == RichText && m_CacheKey.Wrap == Wrap && m_CacheKey.Pictures == Pictures() &&
        m_CacheKey.Tint == Color{Tint.r, Tint.g, Tint.b, 1.0f}) {
        return m_Lines;
    }
    // The tint enters with alpha 1, so fading a text does not force a new layout. AppendRecords
    // applies the real alpha when it draws.
    m_CacheKey = {m_Text, FontSize, width, RichText, Wrap, Pictures(), {Tint.r, Tint.g, Tint.b, 1.0f}};
    m_Lines.clear();
    std::vector<TextRun> runs = RichText::Parse(m_Text, {Tint.r, Tint.g, Tint.b, 1.0f}, FontSize, RichText, Pictures());
    Line line;
    auto endLine = [&] {
        // A line without runs takes the height of the text's own font, so blank lines still use up
        // space.
        if (line.Height <= 0.0f) line.Height = FontHeight(FontSize);
        m_Lines.push_back(std::move(line));
        line = Line{};
    };
    auto add = [&](TextRun run) {
        float w = RunWidth(run);
        line.Width += w;
        line.Height = std::max(line.Height, FontHeight(run.Size));
        line.Runs.push_back(std::move(run));
    };
    for (TextRun& run : runs) {
        // The flag is read and cleared before the run is moved or copied into pieces. The break
        // itself is applied once the whole run has been placed.
        bool lineBreak = run.LineBreak;
        run.LineBreak = false;
        if (!Wrap || width <= 0.0f) {
            if (!run.Text.empty()) add(std::move(run));
        } else if (run.Icon) {
            // An icon wider than the whole width still goes on an empty line; without the second
            // test a blank line would be added before it.
            if (line.Width + run.Size > width && !line.Runs.empty()) endLine();
            add(std::move(run));
        } else {
            // Break by code point where the line is full (Chinese text has no spaces to wait for).
            std::u32string cps = Utf8::Decode(run.Text);
            std::u32string part;
            float partWidth = 0.0f;
            for (char32_t cp : cps) {
                float gw = GlyphWidth(cp, run.Size);
                // With width 50 and glyphs of 20, the third glyph would reach 60, so the line ends
                // after two. The first glyph of an empty line is placed even if it is too wide, so
                // no empty line is made for it.
                if (line.Width + partWidth + gw > width && (partWidth > 0.0f || !line.Runs.empty())) {
                    if (!part.empty()) {
                        TextRun piece = run;
                        piece.Text = Utf8::Encode(part);
                        add(std::move(piece));
                    }
                    endLine();
                    part.clear();
                    partWidth = 0.0f;
                    // A space that falls on the break is dropped, so the next line does not start
                    // indented.
                    if (cp == U' ') continue;
                }
                part.push_back(cp);
                partWidth += gw;
            }
            if (!part.empty()) {
                TextRun piece = run;
                piece.Text = Utf8::Encode(part);
                add(std::move(piece));
            }
        }
        if (lineBreak) endLine();
    }
    // Closes the line still open. An empty text yields one line of font height, while a text that
    // ends in a break gets no extra line.
    if (!line.Runs.empty() || m_Lines.empty()) endLine();
    return m_Lines;
}

float Text::PreferredHeight() const {
    float h = 0.0f;
    // With wrapping on, the height depends on the node's current width, so the width has to be
    // settled before this is asked.
    for (const Line& l : Lines(Wrap ? Node().RectSize().X : 0.0f)) h += l.Height;
    return h;
}

float Text::PreferredWidth() const {
    float w = 0.0f;
    // Width 0 switches wrapping off, so this is the widest line as broken by the text's own line
    // breaks.
    for (const Line& l : Lines(0.0f)) w = std::max(w, l.Width);
    return w;
}

void Text::AppendRecords(const UIDrawContext& ctx, RenderList& list) const {
    if (m_Text.empty()) return;
    float alpha = Tint.a * TransitionTint.a * ctx.Alpha;
    if (alpha <= 0.0f) return;
    // Glyphs grow and shrink with the node's scale like every other graphic: a text scaled to
    // nothing is not drawn at full size on its collapsed point.
    const float scale = ctx.TextScale();
    if (scale < 0.01f) return;
    float w = ctx.Size.X, h = ctx.Size.Y;
    // The width has to follow the same rule as in PreferredHeight, or the drawn lines would not
    // match the measured height.
    const std::vector<Line>& lines = Lines(Wrap ? w : 0.0f);
    float total = 0.0f;
    for (const Line& l : lines) total += l.Height;
    int a = static_cast<int>(Alignment);
    // Alignment counts left to right, then top to bottom: value 5 gives column 2 and row 1, the
    // right side at middle height.
    int column = a % 3, row = a / 3;
    Vector2 min{-ctx.Pivot.X * w, -ctx.Pivot.Y * h};
    // Local y is up: the first line starts at the top edge (upper), centred, or above the bottom.
    float top = row == 0 ? min.Y + h : row == 1 ? min.Y + (h + total) * 0.5f : min.Y + total;
    for (const Line& l : lines) {
        float x = column == 0 ? min.X : column == 1 ? min.X + (w - l.Width) * 0.5f : min.X + w - l.Width;
        for (const TextRun& run : l.Runs) {
            float rw = RunWidth(run);
            float runHeight = FontHeight(run.Size);
            // Runs share the line's baseline area: smaller runs sit at its bottom.
            float runTop = top - (l.Height - runHeight);
            Color c = Multiply(run.Tint, TransitionTint);
            // Replaces the alpha that Multiply produced: alpha already contains TransitionTint.a,
            // which would otherwise count twice.
            c.a = run.Tint.a * alpha;
            if (run.Icon) {
                const PictureLook* look = nullptr;
                for (const PictureLook& p : PictureLooks) {
                    if (run.Text == p.Tag) look = &p;
                }
                RenderRecord r;
                ctx.Prepare(r);
                r.Shape = RenderShape::Circle;
                r.Size = {run.Size * 0.9f, run.Size * 0.9f};
                r.Fill = look ? look->Fill : Color{1, 1, 1, 1};
                r.Fill.a *= alpha;
                r.Text = "[" + run.Text + "]";
                r.Transform = ctx.ToScreen({x + rw * 0.5f, runTop - runHeight * 0.5f});
                list.Add(std::move(r));
                if (look) {
                    RenderRecord t;
                    ctx.Prepare(t);
                    t.Shape = RenderShape::Text;
                    t.Text = look->Label;
                    t.FontSize = run.Size * 0.6f * ctx.TextScale();
                    t.Align = TextAlign::Center;
                    t.Fill = {0.1f, 0.1f, 0.1f, alpha};
                    Vector2 center = ctx.PointToScreen({x + rw * 0.5f, runTop - runHeight * 0.5f});
                    // The height is measured at the unscaled size and then multiplied by the
                    // scale, since the point is already in screen space.
                    t.Transform = Affine2::Translation({center.X, center.Y - FontHeight(run.Size * 0.6f) * 0.5f * scale});
                    list.Add(std::move(t));
                }
            } else if (!run.Text.empty()) {
                RenderRecord r;
                ctx.Prepare(r);
                r.Shape = RenderShape::Text;
                r.Text = run.Text;
                r.FontSize = run.Size * ctx.TextScale();
                r.Align = TextAlign::Left;
                r.Fill = c;
                r.Transform = Affine2::Translation(ctx.PointToScreen({x, runTop}));
                list.Add(std::move(r));
            }
            // Advances by the width that Lines added up for this run, so runs touch and aligned
            // lines end where they should.
            x += rw;
        }
        top -= l.Height;
    }
}

// The cached layout is not copied; the clone builds its own when it is first measured or drawn.
std::unique_ptr<UIComponent> Text::CloneTo(UINode& node) const {
    auto c = std::make_unique<Text>(node);
    CopyGraphic(*c);
    c->m_Text = m_Text;
    c->FontSize = FontSize;
    c->Alignment = Alignment;
    c->RichText = RichText;
    c->Wrap = Wrap;
    return c;
}

std::unique_ptr<UIComponent> PictureText::CloneTo(UINode& node) const {
    // Has to make a PictureText for the copy to keep its type, so it repeats the list in
    // Text::CloneTo. A setting added there is needed here as well.
    auto c = std::make_unique<PictureText>(node);
    CopyGraphic(*c);
    c->m_Text = m_Text;
    c->FontSize = FontSize;
    c->Alignment = Alignment;
    c->RichText = RichText;
    c->Wrap = Wrap;
    return c;
}

// ---- selectable ----

bool Selectable::IsInteractable() const {
    if (!m_Interactable) return false;
    // Walks from the widget's own node up to the root: one enabled group with Interactable off
    // blocks everything below it, while a disabled group is passed over.
    for (const UINode* n = &Node(); n; n = n->Parent()) {
        if (!n->HasCanvasGroup()) continue;
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->Interactable) return false;
    }
    return true;
}

// The state is polled at each update, so switching off a group far up the tree shows without any
// event. Not being interactable wins over being pressed.
void Selectable::UIUpdate(float) {
    if (!TargetGraphic) return;
    if (!IsInteractable()) {
        TargetGraphic->TransitionTint = {0.78f, 0.78f, 0.78f, 0.5f};
    } else if (m_Pressed) {
        TargetGraphic->TransitionTint = {0.78f, 0.78f, 0.78f, 1.0f};
    } else {
        TargetGraphic->TransitionTint = {1.0f, 1.0f, 1.0f, 1.0f};
    }
}

void Selectable::RemapReferences(const std::map<const UINode*, UINode*>& map) {
    TargetGraphic = RemapComponent(TargetGraphic, map);
}

// m_Pressed is not handed over, so a copy made in the middle of a press does not inherit it.
void Selectable::CopySelectable(Selectable& to) const {
    to.m_Interactable = m_Interactable;
    to.TargetGraphic = TargetGraphic;
}

// ---- button ----

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    m_HeldSeconds = 0.0f;
    OnDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Asks only whether a press was accepted, not whether the button is still interactable. A
    // button that is locked while held thus still raises the OnUp that matches its OnDown.
    if (!m_Pressed) return;
    OnUp.Invoke();  // still pressed: listeners may read how long it was held
    m_Pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

// Raises OnClick from code under the same conditions as a pointer click, but without OnDown or
// OnUp and without touching the held time.
void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

void Button::UIUpdate(float realDelta) {
    Selectable::UIUpdate(realDelta);
    if (m_Pressed) m_HeldSeconds += realDelta;
}

// Listeners of OnClick, OnDown and OnUp are not copied; whoever clones a button has to subscribe
// again.
std::unique_ptr<UIComponent> Button::CloneTo(UINode& node) const {
    auto c = std::make_unique<Button>(node);
    CopySelectable(*c);
    return c;
}

// ---- toggle ----

Toggle::~Toggle() { SetGroup(nullptr); }

// Leaves the old group's list before joining the new one; null only leaves. A toggle that joins
// while on and active stays on, and the others in the group are turned off without events.
// m_GroupNode is kept in step because cloning finds the group through it.
void Toggle::SetGroup(ToggleGroup* group) {
    if (m_Group == group) return;
    if (m_Group) std::erase(m_Group->m_Toggles, this);
    m_Group = group;
    m_GroupNode = group ? &group->Node() : nullptr;
    if (m_Group) {
        m_Group->m_Toggles.push_back(this);
        // A second toggle that is on in a group gives way to the one already on.
        if (m_IsOn && IsActiveAndEnabled()) m_Group->NotifyToggleOn(this, false);
    }
}

void Toggle::OnEnable() {
    ApplyGraphic();
    // A toggle switched on while inactive has not yet claimed its group, so it does so now,
    // without raising events.
    if (m_Group && m_IsOn) m_Group->NotifyToggleOn(this, false);
}

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on) return;
    // Stored before the group is asked, so that AnyTogglesOn sees the group as it would be after
    // the change. If the change is refused, the value is put back and no event is raised.
    m_IsOn = on;
    if (m_Group && IsActiveAndEnabled()) {
        if (m_IsOn) {
            // The others are switched off, and their listeners told, before this toggle raises its
            // own event. An inactive toggle skips the group and claims it in OnEnable.
            m_Group->NotifyToggleOn(this, notify);
        } else if (!m_Group->AllowSwitchOff && !m_Group->AnyTogglesOn()) {
            // The last one on of a group that may not be empty stays on.
            m_IsOn = true;
            ApplyGraphic();
            return;
        }
    }
    ApplyGraphic();
    if (notify) OnValueChanged.Invoke(m_IsOn);
}

void Toggle::ApplyGraphic() {
    if (CheckGraphic) CheckGraphic->SetActive(m_IsOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

std::unique_ptr<UIComponent> Toggle::CloneTo(UINode& node) const {
    auto c = std::make_unique<Toggle>(node);
    CopySelectable(*c);
    c->m_IsOn = m_IsOn;
    c->CheckGraphic = CheckGraphic;
    // Only the node is copied, not m_Group: the clone is in no group's list until RemapReferences
    // lets it join.
    c->m_GroupNode = m_GroupNode;
    return c;
}

void Toggle::RemapReferences(const std::map<const UINode*, UINode*>& map) {
    Selectable::RemapReferences(map);
    CheckGraphic = Remap(CheckGraphic, map);
    if (m_GroupNode) {
        // A group inside the copied tree leads to its copy; a group outside it comes back
        // unchanged, so the clone joins the same group as its source. SetGroup fills m_GroupNode
        // in again.
        UINode* node = Remap(m_GroupNode, map);
        m_GroupNode = nullptr;
        if (ToggleGroup* g = node->GetComponent<ToggleGroup>()) SetGroup(g);
    }
}

ToggleGroup::~ToggleGroup() {
    // Clears the back pointers directly. Without this, a toggle that outlives the group would
    // reach into the destroyed list when it is destroyed itself.
    for (Toggle* t : m_Toggles) {
        t->m_Group = nullptr;
        t->m_GroupNode = nullptr;
    }
}

// Inactive toggles count here too, unlike in FirstActiveToggle, which wants one that is both on
// and active.
bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](Toggle* t) { return t->IsOn(); });
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : m_Toggles) {
        if (t->IsOn() && t->IsActiveAndEnabled()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = AllowSwitchOff;
    // Lifted for the loop, because Toggle::Set would otherwise turn the last toggle back on. The
    // loop runs over a copy of the list, so a listener that changes a toggle's group does not
    // upset the iteration.
    AllowSwitchOff = true;
    std::vector<Toggle*> copy = m_Toggles;
    for (Toggle* t : copy) t->Set(false, sendCallback);
    AllowSwitchOff = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    std::vector<Toggle*> copy = m_Toggles;
    for (Toggle* t : copy) {
        if (t == toggle || !t->m_IsOn) continue;
        // Written directly instead of through Set, which would ask the group again for each toggle
        // that goes off.
        t->m_IsOn = false;
        t->ApplyGraphic();
        if (notify) t->OnValueChanged.Invoke(false);
    }
}

std::unique_ptr<UIComponent> ToggleGroup::CloneTo(UINode& node) const {
    auto c = std::make_unique<ToggleGroup>(node);
    c->AllowSwitchOff = AllowSwitchOff;
    return c;
}

// ---- slider ----

float Slider::NormalizedValue() const {
    // Guards the division for an empty range. Otherwise 15 between 10 and 30 gives 0.25, and a
    // reversed range works as well: 25 between 30 and 10 is also 0.25.
    if (MaxValue == MinValue) return 0.0f;
    return std::clamp((m_Value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::Set(float value, bool notify) {
    // MinValue may lie above MaxValue, but std::clamp needs its bounds in order.
    float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    float v = std::clamp(value, lo, hi);
    if (WholeNumbers) v = std::round(v);
    if (v == m_Value) {
        // The anchors are refreshed even when the value stays the same, since the range or the
        // direction may have changed; no event is raised then.
        UpdateVisuals();
        return;
    }
    m_Value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(m_Value);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool horizontal = Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
    bool reverse = Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
    auto axis = [&](Vector2& v) -> float& { return horizontal ? v.X : v.Y; };
    if (FillRect) {
        if (reverse) {
            axis(FillRect->AnchorMin) = 1.0f - t;
            axis(FillRect->AnchorMax) = 1.0f;
        } else {
            axis(FillRect->AnchorMin) = 0.0f;
            axis(FillRect->AnchorMax) = t;
        }
    }
    if (HandleRect) {
        float at = reverse ? 1.0f - t : t;
        axis(HandleRect->AnchorMin) = at;
        axis(HandleRect->AnchorMax) = at;
    }
}

void Slider::FromPointer(Vector2 screen) {
    Vector2 local;
    if (!Node().ScreenToLocal(screen, local)) return;
    UIRect r = Node().LocalRect();
    bool horizontal = Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
    float t = horizontal ? (r.Width > 0 ? (local.X - r.X) / r.Width : 0.0f)
                         : (r.Height > 0 ? (local.Y - r.Y) / r.Height : 0.0f);
    t = std::clamp(t, 0.0f, 1.0f);
    if (Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    FromPointer(e.Position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (!IsInteractable()) return;
    FromPointer(e.Position);
}

std::unique_ptr<UIComponent> Slider::CloneTo(UINode& node) const {
    auto c = std::make_unique<Slider>(node);
    CopySelectable(*c);
    c->MinValue = MinValue;
    c->MaxValue = MaxValue;
    c->WholeNumbers = WholeNumbers;
    c->Direction = Direction;
    c->FillRect = FillRect;
    c->HandleRect = HandleRect;
    // Goes straight into the field, so no event is raised and no anchors move while FillRect and
    // HandleRect still name the source's nodes.
    c->m_Value = m_Value;
    return c;
}

void Slider::RemapReferences(const std::map<const UINode*, UINode*>& map) {
    Selectable::RemapReferences(map);
    FillRect = Remap(FillRect, map);
    HandleRect = Remap(HandleRect, map);
}

// ---- input field ----

namespace {
// One pointer shared by all input fields, so at most one holds the focus. Focus sets it and
// EndEdit clears it.
InputField*& FocusedField() {
    static InputField* field = nullptr;
    return field;
}
}  // namespace

void InputField::SetTextWithoutNotify(std::string text) {
    // A limit of zero or less means no limit.
    if (CharacterLimit > 0) text = Utf8::Left(text, static_cast<size_t>(CharacterLimit));
    m_Text = std::move(text);
    Refresh();
}

void InputField::SetText(std::string text) {
    std::string old = m_Text;
    SetTextWithoutNotify(std::move(text));
    // Compares after the cut to the limit: with a limit of 3, changing "abc" to "abcd" leaves the
    // text as it was and raises nothing.
    if (m_Text != old) OnValueChanged.Invoke(m_Text);
}

// Has to follow every change of m_Text, or the visible text and the placeholder would lag behind
// the value.
void InputField::Refresh() {
    if (TextComponent) TextComponent->SetText(m_Text);
    if (Placeholder) Placeholder->SetActive(m_Text.empty());
}

void InputField::Focus() {
    if (!IsInteractable()) return;
    InputField*& focused = FocusedField();
    // The field that had the focus ends its edit first, raising its OnEndEdit. That clears the
    // shared pointer, so it is assigned only afterwards.
    if (focused && focused != this) focused->EndEdit();
    focused = this;
    m_Focused = true;
}

void InputField::EndEdit() {
    if (!m_Focused) return;
    // The focus is given up before the event, so a listener that disables this field or ends the
    // edit again does not raise OnEndEdit twice.
    m_Focused = false;
    if (FocusedField() == this) FocusedField() = nullptr;
    OnEndEdit.Invoke(m_Text);
}

// Adds one character at a time and raises OnValueChanged for each. The limit is checked before
// each one: with a limit of 5 and "abcd" present, adding "xyz" takes only the x.
void InputField::AppendText(std::string_view utf8) {
    for (char32_t cp : Utf8::Decode(utf8)) {
        if (CharacterLimit > 0 && Utf8::Length(m_Text) >= static_cast<size_t>(CharacterLimit)) return;
        m_Text += Utf8::Encode(cp);
        Refresh();
        OnValueChanged.Invoke(m_Text);
    }
}

void InputField::Backspace() {
    if (m_Text.empty()) return;
    // Decoded first so that a whole code point goes; cutting one byte would leave a broken
    // sequence after a character such as 金, which takes three bytes.
    std::u32string cps = Utf8::Decode(m_Text);
    cps.pop_back();
    m_Text = Utf8::Encode(cps);
    Refresh();
    OnValueChanged.Invoke(m_Text);
}

void InputField::OnPointerClick(const PointerEventData&) { Focus(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field that is switched off gives up the focus and reports its text through OnEndEdit.
    if (m_Focused) EndEdit();
}

void InputField::UIUpdate(float realDelta) {
    Selectable::UIUpdate(realDelta);
    if (!m_Focused) return;
    Input& input = Input::Instance();
    bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    // Relies on the key codes from A to Z being consecutive: B with shift held gives 'A' + 1,
    // which is 'B'. The digits below work the same way but ignore shift.
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k) {
        if (input.GetKeyDown(static_cast<KeyCode>(k))) {
            char c = static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A)));
            AppendText(std::string(1, c));
        }
    }
    for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k) {
        if (input.GetKeyDown(static_cast<KeyCode>(k))) AppendText(std::string(1, static_cast<char>('0' + k - static_cast<int>(KeyCode::Alpha0))));
    }
    if (input.GetKeyDown(KeyCode::Space)) AppendText(" ");
    if (input.GetKeyDown(KeyCode::Backspace)) Backspace();
    // Checked last, so characters typed in the same update are still part of the text that
    // OnEndEdit reports.
    if (input.GetKeyDown(KeyCode::Return)) EndEdit();
}

// The focus and the listeners stay with the source; the clone starts with the same text and limit.
std::unique_ptr<UIComponent> InputField::CloneTo(UINode& node) const {
    auto c = std::make_unique<InputField>(node);
    CopySelectable(*c);
    c->m_Text = m_Text;
    c->CharacterLimit = CharacterLimit;
    c->TextComponent = TextComponent;
    c->Placeholder = Placeholder;
    return c;
}

void InputField::RemapReferences(const std::map<const UINode*, UINode*>& map) {
    Selectable::RemapReferences(map);
    TextComponent = RemapComponent(TextComponent, map);
    Placeholder = Remap(Placeholder, map);
}

// ---- scroll rect ----

Vector2 ScrollRect::ScrollRange() const {
    if (!Content) return {0.0f, 0.0f};
    Vector2 view = ViewportNode().RectSize();
    Vector2 content = Content->RectSize();
    // How far the content overhangs the viewport on each axis: 500 in a view of 300 gives 200, and
    // content that fits gives 0.
    return {std::max(0.0f, content.X - view.X), std::max(0.0f, content.Y - view.Y)};
}

// The content is authored at its resting place (top left inside the viewport): offsets move it
// right/down by at most the range. AnchoredPosition.Y grows as the content scrolls up.
Vector2 ScrollRect::NormalizedPosition() const {
    if (!Content) return {0.0f, 1.0f};
    Vector2 range = ScrollRange();
    // X runs from 0 at the left to 1 at the right, and Y from 1 at the top to 0 at the bottom.
    // With a range of 200, an anchored Y of 50 gives 0.75. An axis that cannot scroll reports left
    // or top.
    float x = range.X > 0 ? std::clamp(-Content->AnchoredPosition.X / range.X, 0.0f, 1.0f) : 0.0f;
    float y = range.Y > 0 ? std::clamp(1.0f - Content->AnchoredPosition.Y / range.Y, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    if (!Content) return;
    // The event depends on the normalized position before and after, so asking for a place beyond
    // the end when already there raises nothing. Horizontal and Vertical are not consulted here;
    // they only limit ScrollBy.
    Vector2 before = NormalizedPosition();
    Vector2 range = ScrollRange();
    Content->AnchoredPosition = {-std::clamp(p.X, 0.0f, 1.0f) * range.X, (1.0f - std::clamp(p.Y, 0.0f, 1.0f)) * range.Y};
    Vector2 after = NormalizedPosition();
    if (!(after == before)) OnValueChanged.Invoke(after);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().X, y}); }

// Reads Content without a null check, so the caller has to make sure there is one, as ScrollBy
// does.
void ScrollRect::Clamp() {
    Vector2 range = ScrollRange();
    Content->AnchoredPosition.X = std::clamp(Content->AnchoredPosition.X, -range.X, 0.0f);
    Content->AnchoredPosition.Y = std::clamp(Content->AnchoredPosition.Y, 0.0f, range.Y);
}

void ScrollRect::ScrollBy(Vector2 delta) {
    if (!Content) return;
    Vector2 before = Content->AnchoredPosition;
    if (Horizontal) Content->AnchoredPosition.X += delta.X;
    if (Vertical) Content->AnchoredPosition.Y += delta.Y;
    // Both axes are clamped, even one that may not scroll, which also pulls back content that has
    // shrunk. Dragging against the end leaves the position as it was, so no event is raised.
    Clamp();
    if (!(Content->AnchoredPosition == before)) OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnDrag(const PointerEventData& e) { ScrollBy(e.Delta); }

void ScrollRect::ScrollWheel(float notches) {
    const float step = notches * WheelStep;
    // Vertical wins when both directions are allowed. Positive notches lower the anchored Y, which
    // moves the view back towards the top; on a horizontal area they move it back to the left.
    if (Vertical) {
        ScrollBy({0.0f, -step});
    } else if (Horizontal) {
        ScrollBy({step, 0.0f});
    }
}

std::unique_ptr<UIComponent> ScrollRect::CloneTo(UINode& node) const {
    auto c = std::make_unique<ScrollRect>(node);
    c->Content = Content;
    c->Viewport = Viewport;
    c->Horizontal = Horizontal;
    c->Vertical = Vertical;
    return c;
}

void ScrollRect::RemapReferences(const std::map<const UINode*, UINode*>& map) {
    Content = Remap(Content, map);
    Viewport = Remap(Viewport, map);
}

}  // namespace Platform
