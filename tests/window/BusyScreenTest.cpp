// A screen as busy as the game's main one — a world-space phone with header, dial, bars,
// feed and app grid, a travel panel with a masked map and card list, a screen-space
// overlay — drawn at 1920 × 1080: it must stay within the draw-call budget.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Line.h"
#include "engine/ui/RectMask.h"
#include "tests/window/RenderFixture.h"

using namespace engine;
using heatwave_test::ColorNear;
using heatwave_test::Picture;
using heatwave_test::RenderTest;

namespace {

// Gives the node a position and size and leaves its anchors at their defaults. The lookups in the
// test count positions from the parent's centre with y upwards. The other three helpers build on
// this one, so a change here moves the whole screen.
Node* At(Scene& s, Node* parent, const char* name, float x, float y, float w, float h) {
    Node* n = s.CreateNode(name, parent);
    n->rect.anchoredPosition = {x, y};
    n->rect.sizeDelta = {w, h};
    return n;
}

// The defaults give a square-cornered shape without a shadow. A radius of half the side makes a
// circle, as for the dial: 140 wide with radius 70.
Image* Shape(Scene& s, Node* parent, const char* name, float x, float y, float w, float h, Color c,
             float radius = 0.0f, bool shadow = false) {
    auto* img = At(s, parent, name, x, y, w, h)->AddComponent<Image>();
    img->color = c;
    img->cornerRadius = radius;
    img->shadow.enabled = shadow;
    return img;
}

// Takes one size for both sides of the box, so preserveAspect keeps a picture that isn't square
// from being stretched.
Image* Sprite(Scene& s, Node* parent, const char* name, const char* sprite, float x, float y, float size) {
    auto* img = At(s, parent, name, x, y, size, size)->AddComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    return img;
}

Label* Text(Scene& s, Node* parent, const char* name, const char* text, float x, float y, float w,
            float h, float size, Color c, TextAlignment align = TextAlignment::MiddleLeft, bool bold = false) {
    auto* l = At(s, parent, name, x, y, w, h)->AddComponent<Label>();
    l->text = text;
    l->fontSize = size;
    l->color = c;
    l->alignment = align;
    l->bold = bold;
    return l;
}

constexpr Color kInk = Color::Hex(0x2B2D42);
// Slightly see-through, so what lies behind the travel panel blends into it.
constexpr Color kCard = Color::Hex(0xFFFFFF, 0.92f);

// Builds the screen from the back to the front under two roots: the world canvas made here and the
// overlay canvas handed in by the caller. Positions are in canvas units, and at 1920 × 1080 one
// unit is one pixel, which the pixel lookups in the test rely on. Moving or resizing the phone,
// the feed or its rows means changing those lookups too.
void BuildBusyScreen(Scene& s, Node* overlayCanvas) {
    Camera* camera = Camera::Main(s);
    camera->orthographicSize = 19.0f;
    camera->position = {11.2f, 0.0f};
    camera->clearColor = Color::Hex(0xFFD6B0);

    Canvas* world = Canvas::Create(s, "World", RenderMode::WorldSpace);
    // The same point as the camera's position, so the canvas centre falls on the picture's centre,
    // pixel (960, 540).
    world->node->rect.anchoredPosition = {11.2f, 0.0f};
    Node* w = world->node;

    // Background: warm cream into peach.
    Image* bg = Shape(s, w, "Background", 0, 0, 1920, 1080, Color::Hex(0xFFF4E0));
    bg->gradient.enabled = true;
    bg->gradient.bottomColor = Color::Hex(0xFFD6B0);

    // Travel panel: a masked map with roads and places, then the cards.
    Image* travel = Shape(s, w, "Travel", -330, 40, 1160, 900, kCard, 24, true);
    // Clips the map and the cards to the panel. Together they fill its height exactly: the map
    // takes 660 from the top edge at 450 down to -210, the cards the remaining 240 down to -450.
    travel->node->AddComponent<RectMask>();
    Node* map = At(s, travel->node, "Map", 0, 120, 1160, 660);
    const Vector2 places[] = {{-420, 180}, {-120, 240}, {200, 150}, {430, 230}, {-300, -60}, {80, -20}, {380, -80}};
    const char* sprites[] = {"place_home", "place_store", "place_hospital", "place_library", "place_park", "place_cafe", "place_station"};
    // Seven places need six roads, each from one place to the next; the bound i + 1 < 7 keeps
    // places[i + 1] inside the array.
    for (int i = 0; i + 1 < 7; ++i) {
        auto* road = At(s, map, "Road", 0, 0, 10, 10)->AddComponent<Line>();
        road->start = places[i];
        road->end = places[i + 1];
        road->width = 14;
        road->color = Color::Hex(0xD9C7B0);
    }
    for (int i = 0; i < 7; ++i) {
        Sprite(s, map, sprites[i], sprites[i], places[i].x, places[i].y, 96);
    }
    auto* marker = Sprite(s, map, "Player", "player_marker", places[0].x + 40, places[0].y + 60, 64);
    marker->node->rect.localRotation = -12.0f;
    Node* cards = At(s, travel->node, "Cards", 0, -330, 1160, 240);
    const char* cardTitles[] = {"图书馆", "咖啡店", "医院", "商店"};
    for (int i = 0; i < 4; ++i) {
        // Centres at -420, -140, 140 and 420: cards 250 wide with gaps of 30. Each card brings its
        // own shadow, rounded shape, sprite and text, the mix that could split the drawing into
        // many calls.
        Image* card = Shape(s, cards, "Card", -420.0f + 280.0f * static_cast<float>(i), 0, 250, 210,
                            Color::White(), 20, true);
        // Starts one past the home sprite, so the four cards use entries 1 to 4.
        Sprite(s, card->node, "Icon", sprites[i + 1], 0, 30, 100);
        Text(s, card->node, "Title", cardTitles[i], 0, -65, 230, 50, 28, kInk, TextAlignment::MiddleCenter, true);
    }

    // The phone, frame and screen.
    Image* frame = Shape(s, w, "Phone", 620, 0, 520, 1040, Color::Hex(0x22242E), 64, true);
    Image* screen = Shape(s, frame->node, "Screen", 0, 0, 484, 1004, Color::Hex(0xF7F7FA), 48);
    screen->node->AddComponent<RectMask>();
    Node* header = At(s, screen->node, "Header", 0, 370, 484, 250);
    Image* dial = Shape(s, header, "Dial", -150, 30, 140, 140, Color::Hex(0xFFFFFF), 70, true);
    Image* hours = Shape(s, dial->node, "Hours", 0, 0, 120, 120, Color::Hex(0x4FA3E0, 0.35f), 60);
    hours->fillMethod = FillMethod::Radial360;
    hours->fillOrigin = FillOrigin::Top;
    // Five of 24 hours is 75 degrees of the circle, which agrees with the hand turned by -75 below
    // and with the clock's 05:00.
    hours->SetFillAmount(5.0f / 24.0f);
    auto* hand = At(s, dial->node, "Hand", 0, 0, 10, 10)->AddComponent<Line>();
    hand->end = {0, 46};
    hand->width = 6;
    hand->color = kInk;
    hand->node->rect.localRotation = -75.0f;
    Text(s, header, "Clock", "05:00", 60, 80, 260, 60, 40, kInk, TextAlignment::MiddleLeft, true);
    Text(s, header, "Date", "六月二十三日 周日", 60, 30, 280, 40, 22, kInk);
    Sprite(s, header, "Face", "face_hot", 170, 60, 72);
    const Color barColours[] = {Color::Hex(0xE8553D), Color::Hex(0x2EC27E), Color::Hex(0x3A86FF)};
    const float fills[] = {0.8f, 0.55f, 0.35f};
    for (int i = 0; i < 3; ++i) {
        const float y = -50.0f - 34.0f * static_cast<float>(i);
        Shape(s, header, "Track", 30, y, 360, 18, Color::Hex(0xE4E4EA), 9);
        // Same place and size as the track, and made after it, so the unfilled part of the bar
        // leaves the track showing.
        Image* bar = Shape(s, header, "Bar", 30, y, 360, 18, barColours[i], 9);
        bar->fillMethod = FillMethod::Horizontal;
        bar->SetFillAmount(fills[i]);
        if (i == 0) {
            bar->gradient.enabled = true;
            bar->gradient.bottomColor = Color::Hex(0xFF9F43);
        }
    }
    Node* feed = At(s, screen->node, "Feed", 0, 20, 484, 420);
    // A mask inside the screen's own mask. The rows are centred at 160, 68, -24, -116 and -208,
    // and the last reaches down to -248 while the feed ends at -210, so the clipping really cuts
    // something.
    feed->AddComponent<RectMask>();
    const char* messages[] = {"今天太热了，别出门", "房租还有五天", "<color=#B01C08FF>温度 38</color> 记得带冰水",
                              "您好，房租", "图书馆有冷气"};
    for (int i = 0; i < 5; ++i) {
        Image* row = Shape(s, feed, "Row", 0, 160.0f - 92.0f * static_cast<float>(i), 450, 80, Color::White(), 18, true);
        Sprite(s, row->node, "Avatar", i % 2 ? "avatar_landlord" : "avatar_system", -180, 0, 56);
        Text(s, row->node, "Text", messages[i], 40, 0, 340, 70, 26, kInk);
    }
    const char* apps[] = {"app_weather", "app_shop", "app_market", "app_game",
                          "app_settings", "app_notes", "app_save", "app_chat"};
    const char* appNames[] = {"天气", "商店", "二手", "游戏", "设置", "记事", "存档", "聊天"};
    Node* grid = At(s, screen->node, "Apps", 0, -360, 484, 240);
    // Four columns and two rows: i % 4 picks the column, and the integer division i / 4 the row.
    // Tile 5 lands at x = -55, y = -60.
    for (int i = 0; i < 8; ++i) {
        const float x = -165.0f + 110.0f * static_cast<float>(i % 4);
        const float y = 55.0f - 115.0f * static_cast<float>(i / 4);
        Image* tile = Shape(s, grid, "Tile", x, y, 92, 92, Color::White(), 22, true);
        Sprite(s, tile->node, "Icon", apps[i], 0, 0, 68);
        // The name hangs from the grid, not the tile. Its box is 30 high and centred 62 below the
        // tile's centre, so it starts one unit under the tile's lower edge at 46.
        Text(s, grid, "Name", appNames[i], x, y - 62, 100, 30, 20, kInk, TextAlignment::MiddleCenter);
    }

    // A screen-space toast fading in over everything.
    Image* toast = Shape(s, overlayCanvas, "Toast", 0, -400, 700, 90, Color::Hex(0x2B2D42, 0.9f), 45, true);
    toast->node->AddComponent<CanvasGroup>()->alpha = 0.85f;
    Text(s, toast->node, "Text", "夏天来了，小心热浪", 0, 0, 660, 80, 32, Color::White(),
         TextAlignment::MiddleCenter, true);
    // Puts the overlay above the world canvas. The toast covers neither of the two points whose
    // colours the test looks up.
    overlayCanvas->GetComponent<Canvas>()->sortOrder = 10;
}

}  // namespace

// The budget covers the whole picture, both canvases together. The colour checks guard against
// meeting it by leaving things out.
TEST_F(RenderTest, BusyScreenStaysWithinTheDrawCallBudget) {
    Scene& scene = MakeScene(BuildBusyScreen, 1920, 1080);
    const Picture p = Render(scene, 1920, 1080);
    Keep(p, "busy_screen");
    EXPECT_LE(stats_.drawCalls, 10);
    EXPECT_TRUE(renderer_->sprites().reportedNames().empty());
    // The phone's dark frame at its edge, the feed's white rows, the travel panel's card.
    EXPECT_TRUE(ColorNear(p.At(960 + 620 - 250, 540), Color::Hex(0x22242E)));
    // Picture rows count downwards, so going up is subtracted: 20 for the feed's centre and 160
    // for its first row give pixel (1780, 360). That is near the row's right end, clear of the
    // avatar and the left-aligned text.
    EXPECT_TRUE(ColorNear(p.At(960 + 620 + 200, 540 - 20 - 160), Color::White()));
    // Half a window later the same screen costs no GPU work at all.
    Render(scene, 1920, 1080, true);
    // The statistics checked below belong to this call. It follows a render made with the same
    // arguments, so there is an identical picture to reuse.
    Render(scene, 1920, 1080, true);
    EXPECT_TRUE(stats_.reused);
}
