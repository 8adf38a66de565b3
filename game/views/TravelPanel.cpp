#include "game/views/TravelPanel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Line.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayout.h"
#include "game/ui/Palette.h"
#include "game/ui/ScrollUpDown.h"
#include "game/ui/UiFactory.h"
#include "game/world/MapContent.h"
#include "game/world/PointNavigation.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::TextAlignment;
using engine::Vector2;

// The map's own colours; the rest is the game's palette.
constexpr Color kMutedText = Color::Hex(0x4A5468);
constexpr Color kGround = Color::Hex(0xF3F1E4);
constexpr Color kGroundEdge = Color::Hex(0xE6E9D6);
constexpr Color kWater = Color::Hex(0xA8D8F0);
constexpr Color kWaterText = Color::Hex(0x1E5A7A);
constexpr Color kGreen = Color::Hex(0xCFE8C1);
constexpr Color kBlock = Color::Hex(0xEAE3D6);
constexpr Color kPlaza = Color::Hex(0xE3D9C9);
constexpr Color kCasing = Color::Hex(0x6E7A8F);
constexpr Color kChip = Color::Hex(0xFFFFFF);

// Between the map, the place's name and the cards in the scroll view's content.
constexpr float kContentSpacing = 12.0f;

// Sizes of one layout, in canvas pixels.
struct Style {
    float inset;      // panel edge to its contents
    float barHeight;  // the mode switch's row
    float gap;        // between the row and the scroll view
    float toggleWidth;
    float toggleHeight;
    float toggleIcon;
    float bodySize;
    float smallSize;
    float arrowSize;
    float chipHeight;
    float chipIcon;
    float chipText;
    bool stackedChips;  // icon above name (narrow maps) instead of beside it
    float markerSize;
    Vector2 mapMargin;  // from the outer places to the map's edges: keeps their chips inside
    float carWidth, bothWidth, walkWidth;
    float titleSize;
    // A narrow map has no room for the names of the quarters: they are left to the wide
    // one, as is the hint beside the modes. Every map shows the minutes of its roads.
    bool labels;
};

constexpr Style kLandscape{16, 84, 10, 176, 64, 40, 28, 22, 64, 58, 40, 26, false, 60, {90, 40}, 16, 11, 5, 34, true};
constexpr Style kPortrait{10, 52, 6, 118, 46, 30, 22, 20, 48, 56, 24, 20, true, 40, {54, 34}, 10, 7, 4, 26, false};

using UI = UiFactory;

// A box whose centre sits at pos in the parent's local space (origin at the centre).
Node* Centred(Node* parent, std::string name, Vector2 pos, Vector2 size) {
    return UI::Box(parent, std::move(name), {0.5f, 0.5f}, pos, size);
}

// The kit's panel that also takes the pointer when `catches`.
engine::Image* Shape(Node* n, Color color, float radius, bool shadow, bool catches = false) {
    engine::Image* img = UI::Panel(n, color, radius, shadow);
    img->raycastTarget = catches;
    return img;
}

// The kit's text on one line: the map's words never wrap.
engine::Label* Text(Node* n, std::string text, float size, Color color, bool bold, TextAlignment alignment) {
    engine::Label* label = UI::Text(n, std::move(text), size, color, bold, alignment);
    label->wrapping = false;
    return label;
}

float TextWidth(const engine::Label* label) {
    return label->PreferredSize(engine::LayoutGroup::kUnbounded).x;
}

// The sheet of the map (map units, y down) in the map node's space (canvas pixels, origin
// at its centre, y up). What is fitted is the part of the sheet the places span, so the
// places spread over the whole view; the decoration beyond it runs under the view's edge.
// A turned map is turned a quarter clockwise, so the sheet's left edge becomes the top.
// The map is exactly the scroll view, so the whole city is in view in the down state; its
// two axes may stretch differently, within kStretch of each other, so that a view of
// another shape is still filled. The top margin is the deeper one: the player's marker
// stands above its place's chip.
struct SheetFit {
    static constexpr float kStretch = 1.6f;

    Vector2 origin;  // the spanned part's top-left corner on the sheet
    Vector2 span;    // and its size
    bool portrait = false;
    Vector2 scale{1.0f, 1.0f};
    Vector2 mapSize;
    float shiftY = 0.0f;  // the inner area's centre below the map's, by the deeper top margin

    SheetFit(const MapContent& c, Vector2 view, Vector2 margin, float marginTop, bool upright)
        : portrait(upright), mapSize(view) {
        Vector2 lo = c.places.empty() ? Vector2{0.0f, 0.0f} : c.places.front().position;
        Vector2 hi = lo;
        for (const MapPlace& p : c.places) {
            lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
            hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
        }
        origin = lo;
        span = {std::max(hi.x - lo.x, 1.0f), std::max(hi.y - lo.y, 1.0f)};
        const Vector2 turned = Turned();
        const float byWidth = std::max((view.x - 2.0f * margin.x) / turned.x, 0.01f);
        const float byHeight = std::max((view.y - margin.y - marginTop) / turned.y, 0.01f);
        scale.x = std::min(byWidth, byHeight * kStretch);
        scale.y = std::min(byHeight, scale.x * kStretch);
        shiftY = (margin.y - marginTop) / 2.0f;
    }

    Vector2 Turned() const { return portrait ? Vector2{span.y, span.x} : span; }

    Vector2 Point(Vector2 sheetPoint) const {
        const Vector2 p = sheetPoint - origin;
        const Vector2 turned = portrait ? Vector2{span.y - p.y, p.x} : p;
        const Vector2 size = Turned();
        return {(turned.x - size.x / 2.0f) * scale.x, (size.y / 2.0f - turned.y) * scale.y + shiftY};
    }

    // A rectangle of the sheet (top-left corner and size): its centre and size on the map.
    void Rect(Vector2 topLeft, Vector2 size, Vector2& centre, Vector2& out) const {
        const Vector2 a = Point(topLeft);
        const Vector2 b = Point(topLeft + size);
        centre = (a + b) * 0.5f;
        out = {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

Color AreaColor(MapAreaKind kind) {
    switch (kind) {
        case MapAreaKind::water: return kWater;
        case MapAreaKind::green: return kGreen;
        case MapAreaKind::block: return kBlock;
        case MapAreaKind::plaza: return kPlaza;
    }
    return kBlock;
}

void AddLine(Node* group, const std::string& name, Vector2 a, Vector2 b, float width, Color color) {
    auto* line = group->CreateChild(name)->AddComponent<engine::Line>();
    line->node->rect.StretchToParent();
    line->start = a;
    line->end = b;
    line->width = width;
    line->color = color;
}

// Walk-only paths read as trails: a thin line with short dashes along it.
void AddDashes(Node* group, const std::string& name, Vector2 a, Vector2 b, float width, Color color) {
    const float length = Vector2::Distance(a, b);
    const float dash = width * 3.0f;
    const float period = dash + width * 2.6f;
    if (length < period) return;
    const Vector2 dir = (b - a) / length;
    const int count = static_cast<int>((length - dash) / period);
    const float lead = (length - (static_cast<float>(count) * period + dash)) / 2.0f + period / 2.0f;
    for (int i = 0; i < count; ++i) {
        const float s = lead + static_cast<float>(i) * period;
        AddLine(group, name + "_Dash", a + dir * s, a + dir * (s + dash), width * 1.9f, color);
    }
}

// Sets a box's place as UiFactory::Box makes it: anchored and pivoted at `anchor`.
void Put(Node* n, Vector2 anchor, Vector2 pos, Vector2 size) {
    n->rect.SetAnchors(anchor, anchor);
    n->rect.pivot = anchor;
    n->rect.anchoredPosition = pos;
    n->rect.sizeDelta = size;
}

engine::Image* ImageOf(Node* n) { return n ? n->GetComponent<engine::Image>() : nullptr; }
engine::Label* LabelOf(Node* n) { return n ? n->GetComponent<engine::Label>() : nullptr; }

// A decoration layer of the map drawn anew: the old one leaves at the end of the frame
// (hidden at once, and no longer found by name), the new one takes its place in the
// drawing order.
Node* FreshLayer(Node* map, const std::string& name) {
    std::size_t index = map->childCount();
    if (Node* old = map->FindChild(name)) {
        index = old->GetSiblingIndex();
        old->SetActive(false);
        old->Destroy();
    }
    Node* layer = map->CreateChild(name);
    layer->rect.StretchToParent();
    layer->SetSiblingIndex(index);
    return layer;
}

struct Built {
    Node* bar = nullptr;
    engine::Toggle* walk = nullptr;
    engine::Toggle* taxi = nullptr;
    engine::Button* arrow = nullptr;
    engine::Image* arrowImage = nullptr;
};

constexpr float kTrackPad = 5.0f;

engine::Toggle* ModeToggle(Node* bar, const std::string& name, const std::string& sprite, const std::string& caption,
                           engine::ToggleGroup* group) {
    Node* n = bar->CreateChild(name);
    auto* pill = Shape(n, kChip, 0.0f, true, true);
    UI::Picture(n->CreateChild("Icon"), sprite);
    Text(n->CreateChild("Label"), caption, palette::kBodySize, palette::kText, true, TextAlignment::MiddleLeft);
    // The chosen mode is underlined in the accent colour.
    Node* mark = n->CreateChild("Chosen");
    auto* toggle = n->AddComponent<engine::Toggle>();
    toggle->targetGraphic = pill;
    toggle->graphic = Shape(mark, palette::kAccent, 2.5f, false);
    toggle->SetGroup(group);
    return toggle;
}

void LayToggle(Node* n, float x, const Style& s) {
    Put(n, {0.0f, 0.5f}, {x, 0.0f}, {s.toggleWidth, s.toggleHeight});
    ImageOf(n)->cornerRadius = s.toggleHeight / 2.0f;
    const float contentWidth = s.toggleIcon + 8.0f + s.bodySize * 2.0f;
    const float left = (s.toggleWidth - contentWidth) / 2.0f;
    Put(n->FindChild("Icon"), {0.0f, 0.5f}, {left, 0.0f}, {s.toggleIcon, s.toggleIcon});
    Node* label = n->FindChild("Label");
    Put(label, {0.0f, 0.5f}, {left + s.toggleIcon + 8.0f, 0.0f}, {s.bodySize * 2.0f + 4.0f, s.toggleHeight});
    LabelOf(label)->fontSize = s.bodySize;
    Put(n->FindChild("Chosen"), {0.5f, 0.0f}, {0.0f, 5.0f}, {s.toggleWidth * 0.42f, 5.0f});
}

Built BuildBar(Node* root, int taxiSpeed) {
    Built b;
    b.bar = root->CreateChild("Map");
    // The two modes sit in one soft track, like a segmented switch.
    Shape(b.bar->CreateChild("ModeTrack"), Color::Hex(0x2B2D42, 0.07f), 0.0f, false);
    auto* group = b.bar->AddComponent<engine::ToggleGroup>();
    b.walk = ModeToggle(b.bar, "WalkToggle", "walk", "步行", group);
    b.taxi = ModeToggle(b.bar, "TaxiToggle", "taxi", "打车", group);
    b.walk->SetIsOnWithoutNotify(true);

    auto* hintText = Text(b.bar->CreateChild("Hint"), MapContent::TaxiHint(taxiSpeed), palette::kSmallSize, kMutedText,
                          false, TextAlignment::MiddleLeft);
    hintText->wrapping = true;

    Node* arrow = b.bar->CreateChild("ScrollButton");
    auto* disc = Shape(arrow, kChip, 0.0f, true, true);
    b.arrow = arrow->AddComponent<engine::Button>();
    b.arrow->targetGraphic = disc;
    b.arrowImage = UI::Picture(arrow->CreateChild("Arrow"), "arrow_up");
    return b;
}

void LayBar(Node* bar, const Style& s) {
    bar->rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar->rect.pivot = {0.5f, 1.0f};
    bar->rect.anchoredPosition = {0.0f, -s.inset};
    bar->rect.sizeDelta = {-2.0f * s.inset, s.barHeight};

    Node* track = bar->FindChild("ModeTrack");
    Put(track, {0.0f, 0.5f}, {0.0f, 0.0f}, {2.0f * s.toggleWidth + 3.0f * kTrackPad, s.toggleHeight + 2.0f * kTrackPad});
    ImageOf(track)->cornerRadius = (s.toggleHeight + 2.0f * kTrackPad) / 2.0f;
    LayToggle(bar->FindChild("WalkToggle"), kTrackPad, s);
    LayToggle(bar->FindChild("TaxiToggle"), 2.0f * kTrackPad + s.toggleWidth, s);

    const float hintLeft = 2.0f * s.toggleWidth + 3.0f * kTrackPad + 16.0f;
    Node* hint = bar->FindChild("Hint");
    hint->rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    hint->rect.pivot = {0.5f, 0.5f};
    hint->rect.sizeDelta = {-(hintLeft + s.arrowSize + 16.0f), 0.0f};
    hint->rect.anchoredPosition = {(hintLeft - s.arrowSize - 16.0f) / 2.0f, 0.0f};
    LabelOf(hint)->fontSize = s.smallSize;
    hint->SetActive(s.labels);

    Node* arrow = bar->FindChild("ScrollButton");
    Put(arrow, {1.0f, 0.5f}, {0.0f, 0.0f}, {s.arrowSize, s.arrowSize});
    ImageOf(arrow)->cornerRadius = s.arrowSize / 2.0f;
    Put(arrow->FindChild("Arrow"), {0.5f, 0.5f}, {0.0f, 0.0f}, {s.arrowSize * 0.6f, s.arrowSize * 0.6f});
}

// A place's chip: white, rounded, with its picture and name. It is the point's button.
Node* BuildChip(Node* map, const MapPlace& place) {
    Node* chip = map->CreateChild("Point_" + place.id);
    auto* face = Shape(chip, kChip, 0.0f, true, true);
    auto* button = chip->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->interactable = place.Reachable;
    Text(chip->CreateChild("Name"), place.name, palette::kSmallSize, palette::kText, true, TextAlignment::MiddleCenter);
    UI::Picture(chip->CreateChild("Icon"), place.sprite);
    return chip;
}

// The chip's size and the places of its picture and name: the picture above the name on
// a narrow map, beside it on a wide one.
void LayChip(Node* chip, Vector2 at, const Style& s) {
    chip->rect.anchoredPosition = at;
    Node* name = chip->FindChild("Name");
    Node* icon = chip->FindChild("Icon");
    engine::Label* label = LabelOf(name);
    label->fontSize = s.chipText;
    const float textWidth = TextWidth(label);
    engine::Image* face = ImageOf(chip);
    if (s.stackedChips) {
        const float width = std::max(textWidth, s.chipIcon) + 12.0f;
        chip->rect.sizeDelta = {width, s.chipHeight};
        face->cornerRadius = 14.0f;
        Put(icon, {0.5f, 1.0f}, {0.0f, -5.0f}, {s.chipIcon, s.chipIcon});
        Put(name, {0.5f, 0.0f}, {0.0f, 3.0f}, {textWidth + 4.0f, s.chipText * 1.2f});
    } else {
        const float width = 10.0f + s.chipIcon + 6.0f + textWidth + 18.0f;
        chip->rect.sizeDelta = {width, s.chipHeight};
        face->cornerRadius = s.chipHeight / 2.0f;
        Put(icon, {0.0f, 0.5f}, {10.0f, 0.0f}, {s.chipIcon, s.chipIcon});
        Put(name, {0.0f, 0.5f}, {10.0f + s.chipIcon + 6.0f, 0.0f}, {textWidth + 4.0f, s.chipHeight});
    }
}

void BuildAreas(Node* map, const MapContent& c, const SheetFit& fit, const Style& s) {
    Node* areas = FreshLayer(map, "Areas");
    // Cut to the map: the fit spans the places, and decoration beyond it would lie over
    // the place's name under the map.
    const Vector2 half = fit.mapSize * 0.5f;
    for (std::size_t i = 0; i < c.areas.size(); ++i) {
        const MapArea& a = c.areas[i];
        Vector2 centre, size;
        fit.Rect(a.position, a.size, centre, size);
        const Vector2 lo{std::max(centre.x - size.x / 2.0f, -half.x), std::max(centre.y - size.y / 2.0f, -half.y)};
        const Vector2 hi{std::min(centre.x + size.x / 2.0f, half.x), std::min(centre.y + size.y / 2.0f, half.y)};
        if (hi.x - lo.x < 24.0f || hi.y - lo.y < 24.0f) continue;
        centre = (lo + hi) * 0.5f;
        size = hi - lo;
        Node* n = Centred(areas, "Area_" + std::to_string(i), centre, size);
        const float radius = a.kind == MapAreaKind::water ? std::min(size.x, size.y) * 0.45f : 18.0f;
        Shape(n, AreaColor(a.kind), radius, false);
        if (s.labels && !a.label.empty()) {
            const Color color = a.kind == MapAreaKind::water ? kWaterText : kMutedText;
            Node* label = n->CreateChild("Label");
            label->rect.StretchToParent(10.0f);
            Text(label, a.label, s.smallSize, color, false, a.labelAlign);
        }
    }
}

// A road's caption waiting for the chips, so that it can be placed clear of them.
struct RoadCaption {
    std::string text;
    std::size_t road = 0;
    Vector2 a, b;
};

// Draws the roads between the chips' places into the map's "Roads" layer, hands the map
// each road's line, and returns their captions, placed by PlaceRoadCaptions clear of the
// chips.
std::vector<RoadCaption> BuildRoads(Node* map, const MapContent& c, const std::vector<Vector2>& at, const Style& s,
                                    PointNavigation* nav) {
    Node* group = FreshLayer(map, "Roads");
    nav->LineGroup = group;
    std::vector<RoadCaption> captions;

    const auto widthOf = [&](RoadType t) {
        return t == RoadType::OnlyCar ? s.carWidth : t == RoadType::Both ? s.bothWidth : s.walkWidth;
    };
    const auto end = [&](int index) { return at[static_cast<std::size_t>(index)]; };
    // Casings first, so every road's edge lies under every road's surface and crossings
    // read as junctions.
    for (std::size_t i = 0; i < c.roads.size(); ++i) {
        const Road& r = c.roads[i].road;
        if (r.type == RoadType::OnlyWalk) continue;
        AddLine(group, "Casing_" + std::to_string(i), end(r.startIndex), end(r.endIndex), widthOf(r.type) + 5.0f,
                kCasing.WithAlpha(0.55f));
    }
    for (std::size_t i = 0; i < c.roads.size() && i < nav->roads.size(); ++i) {
        const MapRoad& m = c.roads[i];
        Road& road = nav->roads[i];
        const Vector2 a = end(road.startIndex);
        const Vector2 b = end(road.endIndex);
        const std::string name = "Road_" + std::to_string(i);
        auto* line = group->CreateChild(name)->AddComponent<engine::Line>();
        line->node->rect.StretchToParent();
        line->start = a;
        line->end = b;
        line->width = widthOf(road.type);
        line->color = road.type == RoadType::OnlyWalk ? c.walkColor : c.roadColor;
        road.lr = line;
        if (road.type == RoadType::OnlyWalk) AddDashes(group, name, a, b, s.walkWidth, c.walkColor);

        // Every road tells its minutes (a taxi takes a third of them, as the hint says),
        // the named ones on the wide map their name too.
        std::string caption = s.labels ? m.name : std::string();
        if (!caption.empty()) caption.push_back(' ');
        caption.append(std::to_string(road.minutes)).append("分");
        captions.push_back({std::move(caption), i, a, b});
    }
    return captions;
}

struct Area2 {
    Vector2 min, max;
    bool Overlaps(const Area2& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

Area2 AreaOf(const Node* n, float grow) {
    const Vector2 c = n->rect.LocalPosition();
    const Vector2 half = n->rect.Size() * 0.5f + Vector2{grow, grow};
    return {c - half, c + half};
}

// Each caption goes to the spot nearest its road's middle where it hides no chip, no
// other caption and does not stick out of the map: first on the road, then beside it. A
// road with no such spot stays without one rather than under a chip.
void PlaceRoadCaptions(Node* map, const std::vector<RoadCaption>& captions, const std::vector<Node*>& chips,
                       const Style& s) {
    Node* layer = FreshLayer(map, "RoadLabels");
    std::vector<Area2> taken;
    for (const Node* chip : chips) taken.push_back(AreaOf(chip, 4.0f));
    const Vector2 half = map->rect.Size() * 0.5f;
    // From the road's middle outward.
    std::vector<float> spots{0.5f};
    for (float d = 0.04f; d <= 0.4f; d += 0.04f) {
        spots.push_back(0.5f - d);
        spots.push_back(0.5f + d);
    }
    const float height = s.smallSize + 8.0f;
    // Short roads have the fewest spots: they choose first.
    std::vector<const RoadCaption*> order;
    for (const RoadCaption& caption : captions) order.push_back(&caption);
    std::stable_sort(order.begin(), order.end(), [](const RoadCaption* x, const RoadCaption* y) {
        return Vector2::Distance(x->a, x->b) < Vector2::Distance(y->a, y->b);
    });
    for (const RoadCaption* next : order) {
        const RoadCaption& caption = *next;
        Node* tag = Centred(layer, "Minutes_" + std::to_string(caption.road), {0.0f, 0.0f}, {10.0f, height});
        auto* text = Text(tag->CreateChild("Text"), caption.text, s.smallSize, palette::kText, false, TextAlignment::MiddleCenter);
        text->node->rect.StretchToParent();
        tag->rect.sizeDelta.x = TextWidth(text) + 12.0f;
        Shape(tag, Color::Hex(0xFFFFFF, 0.88f), height / 2.0f, false);
        const Vector2 along = caption.b - caption.a;
        const float length = std::max(along.Length(), 1.0f);
        // Beside the road: far enough across it that the tag clears the line.
        const Vector2 across{-along.y / length, along.x / length};
        const float aside = 0.5f * (std::fabs(across.x) * tag->rect.sizeDelta.x + std::fabs(across.y) * height) + 6.0f;
        bool placed = false;
        for (const float side : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 3.0f, -3.0f}) {
            for (const float t : spots) {
                tag->rect.anchoredPosition = Vector2::Lerp(caption.a, caption.b, t) + across * (side * aside);
                const Area2 here = AreaOf(tag, 0.0f);
                const bool inside = here.min.x >= -half.x + 4.0f && here.max.x <= half.x - 4.0f &&
                                    here.min.y >= -half.y + 4.0f && here.max.y <= half.y - 4.0f;
                if (inside && std::none_of(taken.begin(), taken.end(), [&](const Area2& o) { return here.Overlaps(o); })) {
                    taken.push_back(AreaOf(tag, 2.0f));
                    placed = true;
                    break;
                }
            }
            if (placed) break;
        }
        if (!placed) tag->SetActive(false);
    }
}

// Chips that would overlap where the sheet puts their places are pushed apart, each by
// half, along the shorter way out, and kept inside `bounds` (the room their centres
// have); a small map stays whole rather than growing past its view.
void SpreadChips(const std::vector<Node*>& chips, Vector2 boundsMin, Vector2 boundsMax) {
    constexpr float kGap = 6.0f;
    const auto clampInto = [&](Node* chip) {
        const Vector2 half = chip->rect.Size() * 0.5f;
        Vector2& p = chip->rect.anchoredPosition;
        p.x = std::clamp(p.x, boundsMin.x + half.x, std::max(boundsMin.x + half.x, boundsMax.x - half.x));
        p.y = std::clamp(p.y, boundsMin.y + half.y, std::max(boundsMin.y + half.y, boundsMax.y - half.y));
    };
    for (Node* chip : chips) clampInto(chip);
    for (int round = 0; round < 200; ++round) {
        bool moved = false;
        for (std::size_t i = 0; i < chips.size(); ++i) {
            for (std::size_t j = i + 1; j < chips.size(); ++j) {
                Vector2& a = chips[i]->rect.anchoredPosition;
                Vector2& b = chips[j]->rect.anchoredPosition;
                const Vector2 reach = (chips[i]->rect.Size() + chips[j]->rect.Size()) * 0.5f + Vector2{kGap, kGap};
                const Vector2 d = b - a;
                const float ox = reach.x - std::fabs(d.x);
                const float oy = reach.y - std::fabs(d.y);
                if (ox <= 0.0f || oy <= 0.0f) continue;
                moved = true;
                if (ox < oy) {
                    const float push = (d.x >= 0.0f ? 0.5f : -0.5f) * ox;
                    a.x -= push;
                    b.x += push;
                } else {
                    const float push = (d.y >= 0.0f ? 0.5f : -0.5f) * oy;
                    a.y -= push;
                    b.y += push;
                }
                clampInto(chips[i]);
                clampInto(chips[j]);
            }
        }
        if (!moved) break;
    }
}

// The cards' own window under the place's name: as high as the panel's view less the
// name, so that the panel's up state shows the name and the cards from the first, and a
// place with more cards than fit scrolls them here. Its list is made by the place
// actions after the panel, so it is taken when the scene starts.
class CardsWindow final : public engine::Component {
public:
    engine::ScrollRect* scroll = nullptr;
    void Awake() override {
        if (scroll && !scroll->content && node->childCount() > 0) scroll->content = node->GetChild(0);
    }
};

}  // namespace

TravelPanelParts TravelPanel::Build(Node* parent, const MapContent& c, bool portrait) {
    TravelPanelParts parts;

    Node* root = parent->CreateChild("TravelPanel");
    root->rect.StretchToParent();
    Shape(root, palette::kPanel, palette::kCornerRadius, true);
    parts.root = root;
    auto* nav = root->AddComponent<PointNavigation>();
    parts.navigation = nav;

    const Built bar = BuildBar(root, c.taxiSpeed);
    parts.bar = bar.bar;
    parts.walkToggle = bar.walk;
    parts.taxiToggle = bar.taxi;
    parts.scrollButton = bar.arrow;

    // The scroll view: the map fills it exactly in the down state, the cards follow.
    Node* scrollNode = root->CreateChild("Scroll");
    scrollNode->rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    scrollNode->AddComponent<engine::RectMask>();
    // Catches drags over the gaps between cards.
    Shape(scrollNode, Color::Clear(), 0.0f, false, true);

    Node* content = scrollNode->CreateChild("Content");
    content->rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->rect.pivot = {0.5f, 1.0f};
    auto* contentLayout = content->AddComponent<engine::VerticalLayout>();
    contentLayout->controlChildWidth = true;
    contentLayout->fitHeight = true;
    contentLayout->spacing = kContentSpacing;
    parts.content = content;

    auto* scroll = scrollNode->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = true;
    scroll->horizontal = false;
    parts.scroll = scroll;

    // The drawn city: its decoration layers under the chips, the marker over them.
    Node* map = content->CreateChild("Map");
    auto* ground = Shape(map, kGround, 18.0f, false, true);
    ground->gradient.enabled = true;
    ground->gradient.bottomColor = kGroundEdge;
    parts.map = map;
    for (const char* layer : {"Areas", "Roads", "RoadLabels"}) map->CreateChild(layer)->rect.StretchToParent();
    for (std::size_t i = 0; i < c.places.size(); ++i) {
        const MapPlace& place = c.places[i];
        Node* chip = BuildChip(map, place);
        parts.points.push_back(chip);
        WayPoint p;
        p.index = static_cast<int>(i);
        p.transform = chip;
        p.name = place.name;
        p.Reachable = place.Reachable;
        p.PlusBasicHotness = place.PlusBasicHotness;
        p.PlusMaxHotness = place.PlusMaxHotness;
        p.AirConditioned = place.AirConditioned;
        p.id = place.id;
        nav->wayPoints.push_back(std::move(p));
    }
    for (const MapRoad& road : c.roads) nav->roads.push_back(road.road);
    Node* marker = map->CreateChild("PlayerMarker");
    UI::Picture(marker, "player_marker");
    parts.marker = marker;

    // Under the map: the place's name and its cards.
    Node* header = content->CreateChild("CardsHeader");
    Node* title = header->CreateChild("Title");
    title->rect.StretchToParent();
    title->rect.sizeDelta.x = -24.0f;
    parts.placeTitle = Text(title, "", palette::kTitleSize, palette::kText, true, TextAlignment::MiddleLeft);
    Node* note = header->CreateChild("Note");
    note->rect.StretchToParent();
    note->rect.sizeDelta.x = -24.0f;
    Text(note, "可以做的事", palette::kSmallSize, kMutedText, false, TextAlignment::MiddleRight);

    Node* cards = content->CreateChild("Cards");
    cards->AddComponent<engine::RectMask>();
    // Catches drags over the gaps between cards.
    Shape(cards, Color::Clear(), 0.0f, false, true);
    auto* cardsScroll = cards->AddComponent<engine::ScrollRect>();
    cardsScroll->vertical = true;
    cardsScroll->horizontal = false;
    cards->AddComponent<CardsWindow>()->scroll = cardsScroll;
    parts.cards = cards;
    parts.cardsScroll = cardsScroll;

    auto* upDown = scrollNode->AddComponent<ScrollUpDown>();
    upDown->sr = scroll;
    upDown->scrollContent = content;
    upDown->up = "arrow_up";
    upDown->down = "arrow_down";
    upDown->image = bar.arrowImage;
    upDown->scrollButton = bar.arrow;
    parts.scrollUpDown = upDown;

    nav->PlayerLocTransForm = marker;
    nav->taxiSpeed = c.taxiSpeed;
    nav->walkToggle = bar.walk;
    nav->taxiToggle = bar.taxi;
    nav->walkColor = c.walkColor;
    nav->roadColor = c.roadColor;
    nav->sUpDown = upDown;
    nav->walkplusBasicHotness = c.walkplusBasicHotness;
    nav->walkplusMaxHotness = c.walkplusMaxHotness;
    nav->placeTitle = parts.placeTitle;
    nav->NowPointIndex() = c.startIndex;

    bar.walk->onValueChanged.Add([nav](bool on) {
        if (on) nav->SetTaxi(false);
    });
    bar.taxi->onValueChanged.Add([nav](bool on) {
        if (on) nav->SetTaxi(true);
    });
    // Walking is chosen at the start of every game, and shows so.
    bar.walk->colors.normalColor = bar.walk->colors.selectedColor = {0.65f, 0.65f, 0.65f, 1.0f};

    auto* panel = root->AddComponent<TravelPanel>();
    parts.panel = panel;
    panel->parts_ = parts;
    panel->city_ = c;
    panel->Place(nullptr, portrait);
    return parts;
}

void TravelPanel::KeepView() {
    view_.scrolled = parts_.scroll->verticalNormalizedPosition();
    view_.cardsScrolled = parts_.cardsScroll->verticalNormalizedPosition();
    view_.contentHeight = parts_.content->rect.Size().y;
    view_.velocity = parts_.scroll->velocity;
    kept_ = true;
}

void TravelPanel::Place(Node* home, bool portrait) {
    const Style& s = portrait ? kPortrait : kLandscape;
    const TravelPanelParts& p = parts_;
    if (!home) home = node->parent();
    Vector2 size = home ? home->rect.Size() : Vector2{0.0f, 0.0f};
    if (size.x < 100.0f || size.y < 100.0f) size = portrait ? Vector2{420.0f, 600.0f} : Vector2{1180.0f, 1000.0f};
    // The same shape in the same room: nothing to do (the placing phase runs on every
    // relayout; the map's decoration is drawn anew only when it must be).
    if (placed_ && home == node->parent() && portrait == portrait_ && size == size_) {
        kept_ = false;
        return;
    }

    if (!kept_) KeepView();
    kept_ = false;
    if (home && home != node->parent()) node->SetParent(home);
    if (layCards) layCards(portrait);

    LayBar(p.bar, s);
    Node* scrollNode = p.scroll->node;
    const float top = s.inset + s.barHeight + s.gap;
    scrollNode->rect.sizeDelta = {-2.0f * s.inset, -(top + s.inset)};
    scrollNode->rect.anchoredPosition = {0.0f, -(top - s.inset) / 2.0f};
    const Vector2 view{size.x - 2.0f * s.inset, size.y - top - s.inset};
    p.content->rect.sizeDelta = {0.0f, view.y};

    // The marker stands on top of its place's chip: its pivot, the point it is placed by
    // and shrinks toward, is below its picture, and the map's top margin keeps it in view
    // above the top row.
    const float markerRise = s.markerSize + s.chipHeight * 0.5f - 6.0f;
    const float marginTop = std::max(s.mapMargin.y, markerRise + 8.0f);
    // An upright phone turns the sheet upright when that gives the chips more room; a
    // short, wide view keeps it as it is.
    const SheetFit flat(city_, view, s.mapMargin, marginTop, false);
    const SheetFit turned(city_, view, s.mapMargin, marginTop, true);
    const auto room = [](const SheetFit& f) { return std::min(f.scale.x, f.scale.y); };
    const SheetFit& fit = portrait && room(turned) > room(flat) ? turned : flat;
    p.map->rect.sizeDelta = fit.mapSize;

    BuildAreas(p.map, city_, fit, s);
    for (std::size_t i = 0; i < p.points.size() && i < city_.places.size(); ++i) {
        LayChip(p.points[i], fit.Point(city_.places[i].position), s);
    }
    // Chips stand wholly inside the map, with the marker's height free above each.
    const Vector2 half = fit.mapSize * 0.5f;
    SpreadChips(p.points, {-half.x + 4.0f, -half.y + 4.0f}, {half.x - 4.0f, half.y - 4.0f - markerRise + s.chipHeight * 0.5f});
    std::vector<Vector2> at;
    for (const Node* chip : p.points) at.push_back(chip->rect.anchoredPosition);
    const std::vector<RoadCaption> captions = BuildRoads(p.map, city_, at, s, p.navigation);
    PlaceRoadCaptions(p.map, captions, p.points, s);

    p.marker->rect.sizeDelta = {s.markerSize, s.markerSize};
    p.marker->rect.pivot = {0.5f, -(s.chipHeight * 0.5f - 6.0f) / s.markerSize};
    // On its place, or half way through a trip on the one it arrives at: the trip only
    // shrinks and grows it.
    const int now = p.navigation->NowPointIndex();
    if (now >= 0 && static_cast<std::size_t>(now) < at.size()) p.marker->rect.anchoredPosition = at[static_cast<std::size_t>(now)];

    // The place's name and its cards together are as high as the view, so the up state
    // (the content's bottom end) shows the name at the top.
    Node* header = p.placeTitle->node->parent();
    const float headerHeight = s.titleSize + 22.0f;
    header->rect.sizeDelta = {view.x, headerHeight};
    p.placeTitle->fontSize = s.titleSize;
    if (engine::Label* note = LabelOf(header->FindChild("Note"))) note->fontSize = s.smallSize;
    p.cards->rect.sizeDelta = {view.x, std::max(0.0f, view.y - headerHeight - kContentSpacing)};

    // The content takes its real height now, so the first scroll to the cards lands even
    // before any card has been laid out.
    if (engine::LayoutGroup* layout = engine::LayoutGroup::On(p.content)) layout->Rebuild();
    if (placed_) {
        p.scroll->SetVerticalNormalizedPosition(view_.scrolled);
        const float height = p.content->rect.Size().y;
        p.scroll->velocity = view_.contentHeight > 0.0f ? view_.velocity * (height / view_.contentHeight) : view_.velocity;
        p.cardsScroll->SetVerticalNormalizedPosition(view_.cardsScrolled);
    }
    portrait_ = portrait;
    size_ = size;
    placed_ = true;
}

}  // namespace game
