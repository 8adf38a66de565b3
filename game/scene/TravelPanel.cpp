#include "game/scene/TravelPanel.h"
#include "game/ui/UiFactory.h"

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
#include "game/ui/ScrollUpDown.h"
#include "game/world/MapContent.h"
#include "game/world/PointNavigation.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::TextAlignment;
using engine::Vector2;

// The game's palette (game::palette), and the map's own colours.
constexpr Color kText = palette::kText;
constexpr Color kMutedText = Color::Hex(0x4A5468);
constexpr Color kPanel = palette::kPanel;
constexpr Color kAccent = palette::kAccent;
constexpr Color kGround = Color::Hex(0xF3F1E4);
constexpr Color kGroundEdge = Color::Hex(0xE6E9D6);
constexpr Color kWater = Color::Hex(0xA8D8F0);
constexpr Color kWaterText = Color::Hex(0x1E5A7A);
constexpr Color kGreen = Color::Hex(0xCFE8C1);
constexpr Color kBlock = Color::Hex(0xEAE3D6);
constexpr Color kPlaza = Color::Hex(0xE3D9C9);
constexpr Color kCasing = Color::Hex(0x6E7A8F);
constexpr Color kChip = Color::Hex(0xFFFFFF);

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
    Vector2 mapMargin;  // keeps the outer chips inside the map
    float leastScale;   // canvas pixels per map unit, upward, below which chips would crowd
    float carWidth, bothWidth, walkWidth;
    float titleSize;
    // A narrow map has no room for words between its chips: the minutes of the roads and
    // the names of the quarters are left to the wide one, as is the hint beside the modes.
    bool labels;
};

constexpr Style kLandscape{16, 84, 10, 176, 64, 40, 28, 22, 64, 58, 40, 26, false, 60, {70, 60}, 0.8f, 16, 11, 5, 34, true};
constexpr Style kPortrait{10, 60, 8, 118, 48, 30, 22, 20, 48, 58, 30, 20, true, 40, {50, 36}, 0.5f, 10, 7, 4, 26, false};

Node* Box(Node* parent, std::string name, Vector2 anchor, Vector2 pos, Vector2 size) {
    Node* n = parent->CreateChild(std::move(name));
    n->rect.SetAnchors(anchor, anchor);
    n->rect.pivot = anchor;
    n->rect.anchoredPosition = pos;
    n->rect.sizeDelta = size;
    return n;
}

// A box whose centre sits at pos in the parent's local space (origin at the centre).
Node* Centred(Node* parent, std::string name, Vector2 pos, Vector2 size) {
    return Box(parent, std::move(name), {0.5f, 0.5f}, pos, size);
}

engine::Image* Shape(Node* n, Color color, float radius, bool shadow, bool catches = false) {
    auto* img = n->AddComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->shadow.enabled = shadow;
    if (shadow) {
        img->shadow.blurRadius = 10.0f;
        img->shadow.offset = {0.0f, -3.0f};
        img->shadow.color = {0.0f, 0.0f, 0.0f, 0.18f};
    }
    img->raycastTarget = catches;
    return img;
}

engine::Image* Picture(Node* n, std::string sprite) {
    auto* img = n->AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

engine::Label* Text(Node* n, std::string text, float size, Color color, bool bold, TextAlignment alignment) {
    auto* label = n->AddComponent<engine::Label>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    label->wrapping = false;
    return label;
}

float TextWidth(const engine::Label* label) {
    return label->PreferredSize(engine::LayoutGroup::kUnbounded).x;
}

// The sheet of the map (map units, y down) in the map node's space (canvas pixels, origin
// at its centre, y up). Upright maps are turned a quarter clockwise, so the sheet's left
// edge becomes the top. The map is as wide as the scroll view. Its two axes may stretch
// differently, within kStretch of each other, so that a view of another shape than the
// sheet is still filled; and when the view is too low for the chips to stand clear of
// each other, the map grows taller than the view and the scroll view runs through it.
struct SheetFit {
    static constexpr float kStretch = 1.4f;

    Vector2 sheet;
    bool portrait = false;
    Vector2 scale{1.0f, 1.0f};
    Vector2 mapSize;

    SheetFit(Vector2 sheetSize, Vector2 view, Vector2 margin, bool upright, float leastScale)
        : sheet(sheetSize), portrait(upright), mapSize(view) {
        const Vector2 turned = Turned();
        const float byWidth = std::max((view.x - 2.0f * margin.x) / turned.x, 0.01f);
        const float byHeight = std::max((view.y - 2.0f * margin.y) / turned.y, 0.01f);
        // Too low a view: the map grows downward rather than crowding its chips.
        scale.y = std::max(byHeight, std::min(leastScale, byWidth * kStretch));
        scale.x = std::min(byWidth, scale.y * kStretch);
        scale.y = std::clamp(scale.y, scale.x / kStretch, scale.x * kStretch);
        mapSize.y = std::max(view.y, turned.y * scale.y + 2.0f * margin.y);
    }

    Vector2 Turned() const { return portrait ? Vector2{sheet.y, sheet.x} : sheet; }

    Vector2 Point(Vector2 p) const {
        const Vector2 turned = portrait ? Vector2{sheet.y - p.y, p.x} : p;
        const Vector2 size = Turned();
        return {(turned.x - size.x / 2.0f) * scale.x, (size.y / 2.0f - turned.y) * scale.y};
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

struct Built {
    Node* bar = nullptr;
    engine::Toggle* walk = nullptr;
    engine::Toggle* taxi = nullptr;
    engine::Button* arrow = nullptr;
    engine::Image* arrowImage = nullptr;
};

engine::Toggle* ModeToggle(Node* bar, const std::string& name, float x, const Style& s, const std::string& sprite,
                           const std::string& caption, engine::ToggleGroup* group) {
    Node* n = Box(bar, name, {0.0f, 0.5f}, {x, 0.0f}, {s.toggleWidth, s.toggleHeight});
    auto* pill = Shape(n, kChip, s.toggleHeight / 2.0f, true, true);
    const float contentWidth = s.toggleIcon + 8.0f + s.bodySize * 2.0f;
    const float left = (s.toggleWidth - contentWidth) / 2.0f;
    Picture(Box(n, "Icon", {0.0f, 0.5f}, {left, 0.0f}, {s.toggleIcon, s.toggleIcon}), sprite);
    Text(Box(n, "Label", {0.0f, 0.5f}, {left + s.toggleIcon + 8.0f, 0.0f}, {s.bodySize * 2.0f + 4.0f, s.toggleHeight}),
         caption, s.bodySize, kText, true, TextAlignment::MiddleLeft);
    // The chosen mode is underlined in the accent colour.
    Node* mark = Box(n, "Chosen", {0.5f, 0.0f}, {0.0f, 5.0f}, {s.toggleWidth * 0.42f, 5.0f});
    auto* toggle = n->AddComponent<engine::Toggle>();
    toggle->targetGraphic = pill;
    toggle->graphic = Shape(mark, kAccent, 2.5f, false);
    toggle->SetGroup(group);
    return toggle;
}

Built BuildBar(Node* root, const Style& s, int taxiSpeed) {
    Built b;
    b.bar = root->CreateChild("Map");
    b.bar->rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    b.bar->rect.pivot = {0.5f, 1.0f};
    b.bar->rect.anchoredPosition = {0.0f, -s.inset};
    b.bar->rect.sizeDelta = {-2.0f * s.inset, s.barHeight};

    // The two modes sit in one soft track, like a segmented switch.
    const float pad = 5.0f;
    Node* track = Box(b.bar, "ModeTrack", {0.0f, 0.5f}, {0.0f, 0.0f},
                      {2.0f * s.toggleWidth + 3.0f * pad, s.toggleHeight + 2.0f * pad});
    Shape(track, Color::Hex(0x2B2D42, 0.07f), (s.toggleHeight + 2.0f * pad) / 2.0f, false);
    auto* group = b.bar->AddComponent<engine::ToggleGroup>();
    b.walk = ModeToggle(b.bar, "WalkToggle", pad, s, "walk", "步行", group);
    b.taxi = ModeToggle(b.bar, "TaxiToggle", 2.0f * pad + s.toggleWidth, s, "taxi", "打车", group);
    b.walk->SetIsOnWithoutNotify(true);

    const float hintLeft = 2.0f * s.toggleWidth + 3.0f * pad + 16.0f;
    Node* hint = b.bar->CreateChild("Hint");
    hint->rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    hint->rect.sizeDelta = {-(hintLeft + s.arrowSize + 16.0f), 0.0f};
    hint->rect.anchoredPosition = {(hintLeft - s.arrowSize - 16.0f) / 2.0f, 0.0f};
    auto* hintText = Text(hint, MapContent::TaxiHint(taxiSpeed), s.smallSize, kMutedText, false,
                          TextAlignment::MiddleLeft);
    hintText->wrapping = true;
    hint->SetActive(s.labels);

    Node* arrow = Box(b.bar, "ScrollButton", {1.0f, 0.5f}, {0.0f, 0.0f}, {s.arrowSize, s.arrowSize});
    auto* disc = Shape(arrow, kChip, s.arrowSize / 2.0f, true, true);
    b.arrow = arrow->AddComponent<engine::Button>();
    b.arrow->targetGraphic = disc;
    b.arrowImage = Picture(Centred(arrow, "Arrow", {0.0f, 0.0f}, {s.arrowSize * 0.6f, s.arrowSize * 0.6f}), "arrow_up");
    return b;
}

// A place's chip: white, rounded, with its picture and name. It is the point's button.
Node* BuildChip(Node* map, const MapPlace& place, Vector2 at, const Style& s) {
    Node* chip = map->CreateChild("Point_" + place.id);
    chip->rect.anchoredPosition = at;
    auto* face = Shape(chip, kChip, 0.0f, true, true);
    auto* button = chip->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->interactable = place.Reachable;

    Node* name = chip->CreateChild("Name");
    auto* label = Text(name, place.name, s.chipText, kText, true, TextAlignment::MiddleCenter);
    const float textWidth = TextWidth(label);
    if (s.stackedChips) {
        const float width = std::max(textWidth, s.chipIcon) + 12.0f;
        chip->rect.sizeDelta = {width, s.chipHeight};
        face->cornerRadius = 14.0f;
        Picture(Box(chip, "Icon", {0.5f, 1.0f}, {0.0f, -5.0f}, {s.chipIcon, s.chipIcon}), place.sprite);
        name->rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        name->rect.pivot = {0.5f, 0.0f};
        name->rect.anchoredPosition = {0.0f, 3.0f};
        name->rect.sizeDelta = {textWidth + 4.0f, s.chipText * 1.3f};
    } else {
        const float width = 10.0f + s.chipIcon + 6.0f + textWidth + 18.0f;
        chip->rect.sizeDelta = {width, s.chipHeight};
        face->cornerRadius = s.chipHeight / 2.0f;
        Picture(Box(chip, "Icon", {0.0f, 0.5f}, {10.0f, 0.0f}, {s.chipIcon, s.chipIcon}), place.sprite);
        name->rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        name->rect.pivot = {0.0f, 0.5f};
        name->rect.anchoredPosition = {10.0f + s.chipIcon + 6.0f, 0.0f};
        name->rect.sizeDelta = {textWidth + 4.0f, s.chipHeight};
    }
    return chip;
}

void BuildAreas(Node* map, const MapContent& c, const SheetFit& fit, const Style& s) {
    Node* areas = map->CreateChild("Areas");
    areas->rect.StretchToParent();
    for (std::size_t i = 0; i < c.areas.size(); ++i) {
        const MapArea& a = c.areas[i];
        Vector2 centre, size;
        fit.Rect(a.position, a.size, centre, size);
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

// Draws the roads and returns their captions. The caption layer is made here, between
// the roads and the chips, and filled by PlaceRoadCaptions once the chips stand.
std::vector<RoadCaption> BuildRoads(Node* map, const MapContent& c, const SheetFit& fit, const Style& s,
                                    PointNavigation* nav) {
    Node* group = map->CreateChild("Roads");
    group->rect.StretchToParent();
    nav->LineGroup = group;
    map->CreateChild("RoadLabels")->rect.StretchToParent();
    std::vector<RoadCaption> captions;

    const auto widthOf = [&](RoadType t) {
        return t == RoadType::OnlyCar ? s.carWidth : t == RoadType::Both ? s.bothWidth : s.walkWidth;
    };
    // Casings first, so every road's edge lies under every road's surface and crossings
    // read as junctions.
    for (std::size_t i = 0; i < c.roads.size(); ++i) {
        const Road& r = c.roads[i].road;
        if (r.type == RoadType::OnlyWalk) continue;
        const Vector2 a = fit.Point(c.places[static_cast<std::size_t>(r.startIndex)].position);
        const Vector2 b = fit.Point(c.places[static_cast<std::size_t>(r.endIndex)].position);
        AddLine(group, "Casing_" + std::to_string(i), a, b, widthOf(r.type) + 5.0f, kCasing.WithAlpha(0.55f));
    }
    for (std::size_t i = 0; i < c.roads.size(); ++i) {
        const MapRoad& m = c.roads[i];
        Road road = m.road;
        const Vector2 a = fit.Point(c.places[static_cast<std::size_t>(road.startIndex)].position);
        const Vector2 b = fit.Point(c.places[static_cast<std::size_t>(road.endIndex)].position);
        const std::string name = "Road_" + std::to_string(i);
        auto* line = group->CreateChild(name)->AddComponent<engine::Line>();
        line->node->rect.StretchToParent();
        line->start = a;
        line->end = b;
        line->width = widthOf(road.type);
        line->color = road.type == RoadType::OnlyWalk ? c.walkColor : c.roadColor;
        road.lr = line;
        nav->roads.push_back(road);
        if (road.type == RoadType::OnlyWalk) AddDashes(group, name, a, b, s.walkWidth, c.walkColor);

        // Minutes on foot where one can walk; the ring road only carries its name.
        std::string caption = m.name;
        if (road.type != RoadType::OnlyCar) {
            caption.append(caption.empty() ? "" : " ").append(std::to_string(road.minutes)).append("分");
        }
        if (s.labels && !caption.empty()) captions.push_back({std::move(caption), i, a, b});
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

// Each caption goes to the spot nearest its road's middle where it hides no chip and no
// other caption; a road with no such spot stays without one rather than under a chip.
void PlaceRoadCaptions(Node* map, const std::vector<RoadCaption>& captions, const std::vector<Node*>& chips,
                       const Style& s) {
    Node* layer = map->FindChild("RoadLabels");
    if (!layer) return;
    std::vector<Area2> taken;
    for (const Node* chip : chips) taken.push_back(AreaOf(chip, 4.0f));
    static constexpr float kSpots[] = {0.5f, 0.42f, 0.58f, 0.34f, 0.66f, 0.26f, 0.74f, 0.18f, 0.82f};
    for (const RoadCaption& caption : captions) {
        Node* tag = Centred(layer, "Minutes_" + std::to_string(caption.road), {0.0f, 0.0f}, {10.0f, s.smallSize + 8.0f});
        auto* text = Text(tag->CreateChild("Text"), caption.text, s.smallSize, kText, false, TextAlignment::MiddleCenter);
        text->node->rect.StretchToParent();
        tag->rect.sizeDelta.x = TextWidth(text) + 14.0f;
        Shape(tag, Color::Hex(0xFFFFFF, 0.88f), (s.smallSize + 8.0f) / 2.0f, false);
        bool placed = false;
        for (const float t : kSpots) {
            tag->rect.anchoredPosition = Vector2::Lerp(caption.a, caption.b, t);
            const Area2 here = AreaOf(tag, 0.0f);
            if (std::none_of(taken.begin(), taken.end(), [&](const Area2& o) { return here.Overlaps(o); })) {
                taken.push_back(AreaOf(tag, 2.0f));
                placed = true;
                break;
            }
        }
        if (!placed) tag->SetActive(false);
    }
}

}  // namespace

TravelPanelParts TravelPanel::Build(Node* parent, const MapContent& c, bool portrait) {
    const Style& s = portrait ? kPortrait : kLandscape;
    TravelPanelParts parts;

    Vector2 size = parent->rect.Size();
    if (size.x < 100.0f || size.y < 100.0f) size = portrait ? Vector2{420.0f, 600.0f} : Vector2{1180.0f, 1000.0f};

    Node* root = parent->CreateChild("TravelPanel");
    root->rect.StretchToParent();
    Shape(root, kPanel, 24.0f, true);
    parts.root = root;
    auto* nav = root->AddComponent<PointNavigation>();
    parts.navigation = nav;

    const Built bar = BuildBar(root, s, c.taxiSpeed);
    parts.bar = bar.bar;
    parts.walkToggle = bar.walk;
    parts.taxiToggle = bar.taxi;
    parts.scrollButton = bar.arrow;

    // The scroll view: the map fills it exactly in the down state, the cards follow.
    Node* scrollNode = root->CreateChild("Scroll");
    const float top = s.inset + s.barHeight + s.gap;
    scrollNode->rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    scrollNode->rect.sizeDelta = {-2.0f * s.inset, -(top + s.inset)};
    scrollNode->rect.anchoredPosition = {0.0f, -(top - s.inset) / 2.0f};
    scrollNode->AddComponent<engine::RectMask>();
    // Catches drags over the gaps between cards.
    Shape(scrollNode, Color::Clear(), 0.0f, false, true);
    const Vector2 view{size.x - 2.0f * s.inset, size.y - top - s.inset};

    Node* content = scrollNode->CreateChild("Content");
    content->rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->rect.pivot = {0.5f, 1.0f};
    content->rect.sizeDelta = {0.0f, view.y};
    auto* contentLayout = content->AddComponent<engine::VerticalLayout>();
    contentLayout->controlChildWidth = true;
    contentLayout->fitHeight = true;
    contentLayout->spacing = 12.0f;
    contentLayout->padding.bottom = 16.0f;
    parts.content = content;

    auto* scroll = scrollNode->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = true;
    scroll->horizontal = false;
    parts.scroll = scroll;

    // The drawn city.
    const SheetFit fit(c.size, view, s.mapMargin, portrait, s.leastScale);
    Node* map = content->CreateChild("Map");
    map->rect.sizeDelta = fit.mapSize;
    auto* ground = Shape(map, kGround, 18.0f, false, true);
    ground->gradient.enabled = true;
    ground->gradient.bottomColor = kGroundEdge;
    parts.map = map;

    BuildAreas(map, c, fit, s);
    const std::vector<RoadCaption> captions = BuildRoads(map, c, fit, s, nav);
    for (std::size_t i = 0; i < c.places.size(); ++i) {
        const MapPlace& place = c.places[i];
        Node* chip = BuildChip(map, place, fit.Point(place.position), s);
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
    PlaceRoadCaptions(map, captions, parts.points, s);
    // The marker stands on top of its place's chip: its pivot, the point it is placed
    // by and shrinks toward, is below its picture.
    Node* marker = map->CreateChild("PlayerMarker");
    marker->rect.sizeDelta = {s.markerSize, s.markerSize};
    marker->rect.pivot = {0.5f, -(s.chipHeight * 0.5f - 6.0f) / s.markerSize};
    Picture(marker, "player_marker");
    parts.marker = marker;

    // Under the map: the place's name and its cards.
    Node* header = content->CreateChild("CardsHeader");
    header->rect.sizeDelta = {view.x, s.titleSize + 22.0f};
    Node* title = header->CreateChild("Title");
    title->rect.StretchToParent();
    title->rect.sizeDelta.x = -24.0f;
    parts.placeTitle = Text(title, "", s.titleSize, kText, true, TextAlignment::MiddleLeft);
    Node* note = header->CreateChild("Note");
    note->rect.StretchToParent();
    note->rect.sizeDelta.x = -24.0f;
    Text(note, "可以做的事", s.smallSize, kMutedText, false, TextAlignment::MiddleRight);

    Node* cards = content->CreateChild("Cards");
    cards->rect.sizeDelta = {view.x, 0.0f};
    auto* cardsLayout = cards->AddComponent<engine::VerticalLayout>();
    cardsLayout->controlChildWidth = true;
    cardsLayout->fitHeight = true;
    parts.cards = cards;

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
    nav->nowPointIndex = c.startIndex;

    bar.walk->onValueChanged.Add([nav](bool on) {
        if (on) nav->SetTaxi(false);
    });
    bar.taxi->onValueChanged.Add([nav](bool on) {
        if (on) nav->SetTaxi(true);
    });
    // Walking is chosen at the start of every game, and shows so.
    bar.walk->colors.normalColor = bar.walk->colors.selectedColor = {0.65f, 0.65f, 0.65f, 1.0f};
    // The content takes its real height now, so the first scroll to the cards lands even
    // before any card has been laid out.
    contentLayout->Rebuild();
    return parts;
}

}  // namespace game
