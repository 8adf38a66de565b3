#include "game/scene/GameScene.h"
#include "game/scene/GameStateHolder.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/DataFiles.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayout.h"
#include "game/views/Bar.h"
#include "game/views/DayNightIcon.h"
#include "game/core/FaintManager.h"
#include "game/core/GameEnd.h"
#include "game/views/HeaderStatusLabels.h"
#include "game/views/StatusHeader.h"
#include "game/world/PlayerBioClock.h"
#include "game/world/DateEnd.h"
#include "game/world/StaffLounge.h"
#include "game/possessions/RentCollector.h"
#include "game/world/MonthHistory.h"
#include "game/core/StatusManager.h"
#include "game/views/FaceIcon.h"
#include "game/views/ClockFace.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveButton.h"
#include "game/persistence/SaveNotice.h"
#include "game/feedback/AudioManager.h"
#include "game/scene/IntroOverlay.h"
#include "game/feedback/MessageManager.h"
#include "game/views/MessageRow.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameLayout.h"
#include "game/scene/GameParts.h"
#include "game/possessions/ItemsContent.h"
#include "game/scene/Overlays.h"
#include "game/scene/PhonePages.h"
#include "game/scene/SaveDriverState.h"
#include "game/scene/Scenes.h"
#include "game/scene/Subsystem.h"
#include "game/scene/pages/HistoryPage.h"
#include "game/scene/pages/MarketPage.h"
#include "game/scene/pages/NotePage.h"
#include "game/scene/pages/SavePage.h"
#include "game/scene/pages/ShopPage.h"
#include "game/scene/pages/SettingsPage.h"
#include "game/scene/pages/WeatherPage.h"
#include "game/world/DateEnd.h"
#include "game/world/StaffLounge.h"
#include "game/scene/Possessions.h"
#include "game/scene/pages/HealthPage.h"
#include "game/scene/pages/SideGamePage.h"
#include "game/views/HealthFigures.h"
#include "game/views/HistoryView.h"
#include "game/ui/SortOrder.h"
#include "game/views/GameSetting.h"
#include "game/ui/SwitchUI.h"
#include "game/ui/UiFactory.h"
#include "game/ui/CameraFit.h"
#include "game/world/MapContent.h"
#include "game/world/PointNavigation.h"
#include "game/world/WeatherSystem.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::TextAlignment;
using engine::Vector2;
using UI = UiFactory;

std::vector<std::string>& Problems() {
    static std::vector<std::string> problems;
    return problems;
}

// The sound library is made once per process: synthesising every clip takes a while and
// the clips never change.
const engine::SoundLibrary& Sounds() {
    static const engine::SoundLibrary library = [] {
        engine::SoundLibrary lib;
        lib.Load(engine::SoundLibrary::ShippedPath());
        return lib;
    }();
    return library;
}

// Canvas pixels of the phone frame.
constexpr float kPhoneW = GameScene::kPhoneWidth * engine::kPixelsPerWorldUnit;
constexpr float kPhoneH = GameScene::kPhoneHeight * engine::kPixelsPerWorldUnit;
constexpr float kBezel = 14.0f;
constexpr float kHeaderH = 268.0f;
constexpr float kHeaderW = kPhoneW - 2 * kBezel - 24;
// An upright phone's feed strip: one notice of three lines.
constexpr float kPortraitFeedHeight = 132.0f;

// Landscape, in world units: the play area (travel panel) fills the view left of the
// phone, the health page stands to its right, both inside the 16 : 9 view of the camera
// fit (x from about -22.6 to 45).
constexpr float kPlayX = -5.2f;
constexpr float kPlayWidth = 930.0f;   // canvas pixels
constexpr float kPlayHeight = 1010.0f;
constexpr float kBesideX = 37.0f;
constexpr float kBesideY = 6.5f;


// One of the three status bars: a caption, a rounded track and its fill, and the
// percentage label that phones show.
constexpr float kBarWidth = 120.0f;
constexpr float kBarGap = 14.0f;

Bar* MakeBar(Node* parent, const std::string& name, const std::string& caption, int column,
             Color color, engine::Label** percent) {
    const float x = 16.0f + static_cast<float>(column) * (kBarWidth + kBarGap);
    Node* root = UI::Box(parent, name, {0, 1}, {x, -196}, {kBarWidth, 56});
    UI::Text(UI::Box(root, "Caption", {0, 1}, {0, 0}, {70, 26}), caption, palette::kSmallSize,
             palette::kText, false, TextAlignment::MiddleLeft);
    *percent = UI::Text(UI::Box(root, "Percent", {1, 1}, {0, 0}, {64, 26}), "100%",
                        palette::kSmallSize, color, true, TextAlignment::MiddleRight);
    Node* track = UI::Box(root, "Track", {0, 0}, {0, 0}, {kBarWidth, 18});
    UI::Panel(track, Color::Hex(0x2B2D42, 0.12f), 9.0f, false);
    Node* fillNode = UI::Fill(track, "Fill");
    auto* fill = UI::Panel(fillNode, color, 9.0f, false);
    fill->fillMethod = engine::FillMethod::Horizontal;
    auto* bar = root->AddComponent<Bar>();
    bar->hotBar = fill;
    return bar;
}

void BuildHeader(GameParts& parts) {
    PhoneHeader& h = parts.headerParts;
    const GameContent& c = *parts.content;
    Node* screen = parts.screen;
    Node* header = UI::Box(screen, "Header", {0.5f, 1}, {0, -16}, {kHeaderW, kHeaderH});
    UI::Panel(header);

    // The clock face: a dial whose shade follows the daylight, a 24-hour plate carrying
    // the sun and the moon round, and two hands.
    Node* clock = UI::Box(header, "Clock", {0, 1}, {16, -16}, {150, 150});
    auto* dial = UI::Panel(clock, Color::White(), 75.0f, true);
    Node* plate = UI::Box(clock, "Plate", {0.5f, 0.5f}, {0, 0}, {150, 150});
    UI::Picture(UI::Box(plate, "Sun", {0.5f, 0.5f}, {0, 46}, {36, 36}), c.daySprite);
    UI::Picture(UI::Box(plate, "Moon", {0.5f, 0.5f}, {0, -46}, {32, 32}), c.nightSprite);
    Node* hour = UI::Box(clock, "HourHand", {0.5f, 0.5f}, {0, 0}, {8, 40});
    hour->rect.pivot = {0.5f, 0};
    UI::Panel(hour, palette::kText, 4.0f, false);
    Node* minute = UI::Box(clock, "MinuteHand", {0.5f, 0.5f}, {0, 0}, {5, 58});
    minute->rect.pivot = {0.5f, 0};
    UI::Panel(minute, palette::kHeat, 2.5f, false);
    UI::Panel(UI::Box(clock, "Pin", {0.5f, 0.5f}, {0, 0}, {14, 14}), palette::kText, 7.0f, false);

    auto* clockText = UI::Text(UI::Box(header, "ClockText", {0, 1}, {178, -22}, {250, 36}),
                               "05:00 6月23日 周日", 24.0f, palette::kText, true, TextAlignment::MiddleLeft);
    clockText->wrapping = false;

    // The face, the yen sign and the money share the row under the date; the money's box
    // takes what is left of the header's width so that a four-figure balance (a month's
    // savings for the air conditioner) fits with room to spare.
    auto* face = UI::Picture(UI::Box(header, "Face", {0, 1}, {176, -74}, {76, 76}),
                             c.faceSprites.empty() ? std::string() : c.faceSprites.front());
    // The day/night badge sits on the dial's rim.
    Node* badge = UI::Box(clock, "DayNight", {1, 0}, {6, -6}, {46, 46});
    UI::Panel(badge, Color::White(), 23.0f, true);
    auto* dayNight = UI::Picture(UI::Fill(badge, "Icon", 6.0f), c.daySprite);
    UI::Text(UI::Box(header, "Yen", {0, 1}, {256, -88}, {28, 48}), "￥", 28.0f, palette::kText, true,
             TextAlignment::MiddleLeft);
    constexpr float kMoneyX = 284.0f, kHeaderPad = 10.0f;
    auto* money = UI::Text(UI::Box(header, "Money", {0, 1}, {kMoneyX, -82}, {kHeaderW - kMoneyX - kHeaderPad, 60}), "200.0", 36.0f,
                           palette::kText, true, TextAlignment::MiddleLeft);
    money->wrapping = false;

    engine::Label *hotPct = nullptr, *energyPct = nullptr, *waterPct = nullptr;
    Bar* hotBar = MakeBar(header, "HotBar", "体温", 0, palette::kHeat, &hotPct);
    Bar* energyBar = MakeBar(header, "EnergyBar", "体力", 1, palette::kEnergy, &energyPct);
    Bar* waterBar = MakeBar(header, "WaterBar", "水分", 2, palette::kWater, &waterPct);

    auto* clockFace = clock->AddComponent<ClockFace>();
    clockFace->ClockText = clockText;
    clockFace->timePlate = &plate->rect;
    clockFace->hourPointer = &hour->rect;
    clockFace->minutePointer = &minute->rect;
    clockFace->BackImage = dial;

    auto* expression = header->AddComponent<FaceIcon>();
    expression->image = face;
    expression->sprites = c.faceSprites;
    expression->values = c.faceValues;

    auto* percents = header->AddComponent<HeaderStatusLabels>();
    percents->energyColor = c.energyColor;
    percents->HotColor = c.HotColor;
    percents->waterColor = c.waterColor;
    percents->lowColor = c.lowColor;
    percents->energyBar = energyBar;
    percents->hotBar = hotBar;
    percents->waterBar = waterBar;
    percents->energyText = energyPct;
    percents->hotText = hotPct;
    percents->waterText = waterPct;

    auto* icon = badge->AddComponent<DayNightIcon>();
    icon->minTime = c.dayStart;
    icon->maxTime = c.dayEnd;
    icon->daySprite = c.daySprite;
    icon->nightSprite = c.nightSprite;
    icon->icon = dayNight;

    auto* statuses = header->AddComponent<StatusHeader>();
    statuses->state = parts.state;
    statuses->moneyText = money;
    statuses->expression = expression;
    statuses->hotBar = hotBar;
    statuses->energyBar = energyBar;
    statuses->waterBar = waterBar;
    statuses->clockFace = clockFace;

    parts.header = header;
    h.money = money;
    h.statuses = statuses;
    h.clockFace = clockFace;
    h.dayNight = icon;
}

// The feed: a masked scroll view whose content is a vertical list of pooled rows.
void BuildFeed(GameParts& parts) {
    Node* view = UI::Box(parts.screen, "Feed", {0.5f, 0}, {0, 0}, {kPhoneW - 2 * kBezel - 24, 100});
    parts.feed = view;
    view->AddComponent<engine::RectMask>();
    // Takes the wheel and drags anywhere over the feed, also where no row is, so the
    // player can scroll back to older notices.
    UI::Panel(view, Color::Clear(), 0.0f, false)->raycastTarget = true;
    Node* content = view->CreateChild("Content");
    content->rect.SetAnchors({0, 1}, {1, 1});
    content->rect.pivot = {0.5f, 1};
    content->rect.sizeDelta = {0, 0};
    auto* layout = content->AddComponent<engine::VerticalLayout>();
    layout->controlChildWidth = true;
    layout->fitHeight = true;
    layout->spacing = 10.0f;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content;

    auto* feed = view->AddComponent<MessageManager>();
    feed->contentTransform = content;
    feed->scrollPanelTransform = view;
    // One icon per IconType value, in the type's order.
    feed->iconSprites = {"icon_shop",  "app_market", "icon_weather", "icon_food",   "icon_map",
                         "icon_game",  "icon_money", "icon_health",  "icon_unknown"};
    feed->messagePrefab = &MessageRow::Build;
    parts.messages = feed;
}

// A top-level canvas in the world plane; x and y in world units, size in canvas pixels.
Node* WorldCanvas(engine::Scene& scene, const std::string& name, Vector2 worldPos, Vector2 size, int sortOrder) {
    engine::Canvas* canvas = engine::Canvas::Create(scene, name, engine::RenderMode::WorldSpace);
    canvas->sortOrder = sortOrder;
    canvas->node->rect.anchoredPosition = worldPos;
    canvas->node->rect.sizeDelta = size;
    return canvas->node;
}

void BuildBackground(GameParts& parts) {
    engine::Scene& scene = *parts.scene;
    // The game's background: a summer sky behind everything, softly dimmed so that panels
    // stay readable. It covers the widest and the tallest view the camera fit can show.
    Node* root = WorldCanvas(scene, "Background", {CameraFit::kLandscapeX, 0}, {4000, 2400}, sortOrder::kBackground);
    auto* sky = UI::Picture(UI::Fill(root, "Sky"), "bg_sunny");
    sky->preserveAspect = false;
    UI::Panel(UI::Fill(root, "Dim"), Color::Hex(0xFFF4E0, 0.35f), 0.0f, false);
    parts.background = root;
}

void BuildSound(GameParts& parts) {
    Node* node = parts.scene->CreateNode("Sound");
    auto* manager = node->AddComponent<AudioManager>();
    manager->audioSource = node->AddComponent<engine::AudioSource>();
    manager->sfxAudioSource = node->AddComponent<engine::AudioSource>();
    manager->LoadClips(Sounds());
    // The introduction switches the music on: at once for a loaded game, after the guide
    // for a new one.
    manager->IsOkPlayBgm = false;
    parts.sound = manager;
}

// ---- phase 1: the parts ----

void BuildSystems(GameParts& parts) {
    const GameContent& c = *parts.content;
    Node* cameraNode = parts.scene->CreateNode("MainCamera");
    parts.camera = cameraNode->AddComponent<engine::Camera>();
    parts.cameraFit = cameraNode->AddComponent<CameraFit>();
    parts.cameraFit->cam = parts.camera;
    parts.cameraFit->layout = parts.layout;
    // At once, not only when the scene starts: screen-space canvases made while building
    // take their size from the camera's screen.
    parts.cameraFit->Fit(parts.layout);

    BuildSound(parts);

    Node* systems = parts.scene->CreateNode("Systems");
    parts.statues = systems->AddComponent<StatusManager>();
    parts.statues->state = parts.state;
    parts.statues->TimeMulti = c.TimeMulti;
    parts.statues->TimePassingMulti = c.TimePassingMulti;
    parts.statues->BasicHotness = c.BasicHotness;
    parts.statues->StartTime = c.start;
    parts.statues->StartStatuses = c.statues;
    parts.faint = systems->AddComponent<FaintManager>();
    parts.gameEnd = systems->AddComponent<GameEnd>();
    parts.save = systems->AddComponent<SaveManager>();
    parts.history = systems->AddComponent<MonthHistory>();
}

// The phone: its frame, the screen inside it, the header and the feed. Where the screen
// puts them is the placing phase's business.
void BuildPhone(GameParts& parts) {
    parts.phone = WorldCanvas(*parts.scene, "Phone", {GameScene::kPhoneX, 0}, {kPhoneW, kPhoneH}, sortOrder::kWorld);
    parts.frame = UI::Fill(parts.phone, "Frame");
    UI::Panel(parts.frame, palette::kBezel, 64.0f, true);
    parts.screen = UI::Fill(parts.phone, "Screen", kBezel);
    auto* screenBg = UI::Panel(parts.screen, palette::kCream, 52.0f, false);
    screenBg->gradient.enabled = true;
    screenBg->gradient.bottomColor = palette::kPeach;
    BuildHeader(parts);
    BuildFeed(parts);
}

// The homes of the parts that change place with the layout: the travel panel's canvas
// and the health page's canvas beside the phone, and the travel panel's box inside the
// phone screen.
void BuildHomes(GameParts& parts) {
    parts.play = WorldCanvas(*parts.scene, "Play", {kPlayX, 0}, {kPlayWidth, kPlayHeight}, sortOrder::kWorld);
    const Vector2 beside = HealthPage::kLandscapeSize + Vector2{28, 56};
    parts.beside = WorldCanvas(*parts.scene, "Beside", {kBesideX, kBesideY}, beside, sortOrder::kWorld);
    parts.phoneTravel = UI::Box(parts.screen, "Travel", {0.5f, 1}, {0, 0}, {100, 100});
}

// Landscape: the feed takes the phone's body, from the header down to the app icons.
// Upright phone: the travel panel takes the body, and the feed is a strip over the top of
// the header, where notices come in as the phone's own banners do: the header has nothing
// to tap, and every height under it is needed for the map and two whole cards. The strip
// is as high as the tallest notice the game posts (three lines), so the newest one always
// shows whole; with none new it is empty and the header shows through.
void PlacePhoneBody(GameParts& parts) {
    const bool portrait = parts.layout.portrait;
    const float top = kHeaderH + 16 + 10;
    const float bottom = parts.apps->rect.sizeDelta.y + 6;
    const float body = kPhoneH - 2 * kBezel - top - bottom;
    engine::RectTransform& feed = parts.feed->rect;
    if (portrait) {
        feed.SetAnchors({0.5f, 1}, {0.5f, 1});
        feed.pivot = {0.5f, 1};
        feed.anchoredPosition = {0, -16};
        feed.sizeDelta = {kPhoneW - 2 * kBezel - 24, kPortraitFeedHeight};
    } else {
        feed.SetAnchors({0.5f, 0}, {0.5f, 0});
        feed.pivot = {0.5f, 0};
        feed.anchoredPosition = {0, bottom};
        feed.sizeDelta = {kPhoneW - 2 * kBezel - 24, body};
    }
    parts.phoneTravel->rect.anchoredPosition = {0, -top};
    parts.phoneTravel->rect.sizeDelta = {kPhoneW - 2 * kBezel - 16, body};
    parts.phoneTravel->SetActive(portrait);
    parts.play->SetActive(!portrait);
    parts.beside->SetActive(!portrait);
}

void BuildWorld(GameParts& parts) {
    const MapContent& city = *parts.city;
    const std::string& dir = parts.contentDir;
    const ActionsContent actions = ActionsContent::Load(dir, *parts.problems, city);
    // The panel is made for its home's size, so the homes are sized first.
    PlacePhoneBody(parts);
    Node* home = parts.layout.portrait ? parts.phoneTravel : parts.play;
    parts.travel = TravelPanel::Build(home, city, parts.layout.portrait);

    ActionCards::Services services;
    services.statusManager = parts.statues;
    services.gameEnd = parts.gameEnd;
    services.pointNavigation = parts.travel.navigation;
    services.scrollContent = &parts.travel.content->rect;
    services.weather = parts.weather;
    services.compact = parts.layout.portrait;
    services.state = parts.state;
    parts.cards = ActionCards::Build(*parts.scene, parts.travel.cards, actions, services);
}

// ---- phase 2: the wiring between parts ----

void WireSystems(GameParts& parts) {
    StatusManager* statues = parts.statues;
    const PhoneHeader& header = parts.headerParts;
    header.statuses->statusManager = statues;
    header.clockFace->mainCamera = parts.camera;
    header.dayNight->sm = statues;

    statues->faintManager = parts.faint;
    statues->gameEnd = parts.gameEnd;
    parts.faint->statusManager = statues;
    parts.faint->state = parts.state;
    parts.faint->gameEnd = parts.gameEnd;
    parts.gameEnd->statusManager = statues;
    parts.gameEnd->typeList = parts.sound->typingClips;
    parts.cameraFit->phone = parts.phone;
}

void WireWorld(GameParts& parts) {
    if (parts.travel.panel) {
        parts.travel.panel->layCards = [cards = parts.cards](bool portrait) { ActionCards::Place(cards, portrait); };
    }

    PointNavigation* navigation = parts.travel.navigation;
    navigation->statusManager = parts.statues;
    navigation->state = parts.state;
    navigation->NowPointIndex() = parts.city->startIndex;
    navigation->weather = parts.weather;
    for (WayPoint& p : navigation->wayPoints) p.ActionList = parts.cards.ActionsAt(p.id);
    navigation->locationAM = parts.cards.manager;

    if (parts.weather) parts.weather->RainCloseList = parts.cards.rainCloseList;

    // The card builders leave these unwired (the sleep schedule has the state from its
    // builder); from here on they keep the game's state.
    if (parts.cards.staffLounge) parts.cards.staffLounge->state = parts.state;
    if (parts.cards.dateEnd) parts.cards.dateEnd->state = parts.state;
    if (parts.setting) parts.setting->state = parts.state;
    if (parts.rent) parts.rent->state = parts.state;

    if (parts.cards.bioClock) {
        SaveButton* slot = parts.autoSave;
        parts.cards.bioClock->AutoSave = nullptr;
        if (slot) parts.cards.bioClock->AutoSave = [slot] { slot->LetSaveManagerSaveData(); };
    }
}

void WireMonth(GameParts& parts) {
    parts.history->statusManager = parts.statues;
    parts.history->faintManager = parts.faint;
    parts.history->state = parts.state;
    if (parts.historyView) parts.historyView->history = parts.history;
}

// ---- phase 3: placing, per subsystem ----

void PlaceSystems(GameParts& parts) { parts.cameraFit->Fit(parts.layout); }

// On an upright phone the phone is the screen itself: no bezel, no rounded corners, the
// screen's warm gradient from edge to edge.
void PlacePhone(GameParts& parts) {
    const bool portrait = parts.layout.portrait;
    auto* frame = parts.frame->GetComponent<engine::Image>();
    frame->color = portrait ? palette::kCream : palette::kBezel;
    frame->cornerRadius = portrait ? 0.0f : 64.0f;
    frame->shadow.enabled = !portrait;
    frame->gradient.enabled = portrait;
    frame->gradient.bottomColor = palette::kPeach;
    parts.screen->GetComponent<engine::Image>()->cornerRadius = portrait ? 0.0f : 52.0f;
    // The rent chat's shade follows the screen's corners.
    if (Node* shade = parts.phone->Find("RentChat/Shade")) {
        if (auto* image = shade->GetComponent<engine::Image>()) image->cornerRadius = portrait ? 0.0f : 52.0f;
    }
}

void PlaceWorld(GameParts& parts) {
    const bool portrait = parts.layout.portrait;
    // Where the player has scrolled the travel panel is taken before its window changes,
    // and given back once it is placed.
    if (parts.travel.panel) parts.travel.panel->KeepView();
    PlacePhoneBody(parts);
    // The feed's rows are as wide in both layouts, so they stay where they are in the
    // list; the feed then shows its window what it should (the notices still to be read)
    // by its own rule.
    if (parts.messages) parts.messages->WindowPlaced();
    // The travel panel and its cards move home and are laid out for the shape there: the
    // same nodes, so a trip, a running card and the view's scroll go on where they were.
    if (parts.travel.panel) parts.travel.panel->Place(portrait ? parts.phoneTravel : parts.play, portrait);
}

// ---- the record's sections ----

void SaveClockAndBody(const GameParts& parts, SaveData& d) {
    SaveManager::FillClockAndBody(*parts.statues, parts.cards.bioClock, d);
}
void RestoreClockAndBody(GameParts& parts, const SaveData& r, std::vector<std::string>&) {
    SaveManager::RestoreClockAndBody(*parts.statues, parts.cards.bioClock, r);
}

void SaveWorld(const GameParts& parts, SaveData& d) {
    if (parts.travel.navigation) d.nowPointIndex = parts.travel.navigation->NowPointIndex();
    if (parts.cards.dateEnd) d.dateSum = parts.cards.dateEnd->DateSum();
    if (parts.cards.staffLounge) d.moneySum = parts.cards.staffLounge->MoneySum();
}
void RestoreWorld(GameParts& parts, const SaveData& r, std::vector<std::string>&) {
    if (parts.travel.navigation) parts.travel.navigation->NowPointIndex() = r.nowPointIndex;
    if (parts.cards.dateEnd) parts.cards.dateEnd->DateSum() = r.dateSum;
    if (parts.cards.staffLounge) parts.cards.staffLounge->MoneySum() = r.moneySum;
}
void WorldRules(const GameParts& parts, SaveContentRules& rules) {
    if (const PointNavigation* nav = parts.travel.navigation) {
        rules.pointCount = static_cast<int>(nav->wayPoints.size());
        rules.startPointIndex = nav->NowPointIndex();
    }
}

void SaveMonth(const GameParts& parts, SaveData& d) {
    if (parts.faint) d.faintNumber = parts.faint->FaintNumber();
    if (parts.history) d.history = parts.history->Days();
}
void RestoreMonth(GameParts& parts, const SaveData& r, std::vector<std::string>&) {
    if (parts.faint) parts.faint->FaintNumber() = r.faintNumber;
    if (parts.history) parts.history->Restore(r.history);
}

// The two volumes are the player's settings; the sound player takes them up on a load.
void SaveSound(const GameParts& parts, SaveData& d) {
    d.BGMvolume = parts.state->settings.musicVolume;
    d.sfxVolume = parts.state->settings.effectsVolume;
}
void RestoreSound(GameParts& parts, const SaveData& r, std::vector<std::string>&) {
    parts.statues->RestoreVolumes(r.BGMvolume, r.sfxVolume);
    SaveManager::RestoreVolumes(r);
}

// The scene's subsystems, in the one order every phase walks (see Subsystem.h): the
// builders in the order they read each other's parts, the record's sections in the
// order they restore, the placing steps in the order they lay out.
const Subsystem kClockAndBody{
    .name = "clock and body",
    .build = &BuildSystems,
    .wire = &WireSystems,
    .place = &PlaceSystems,
    .keys = {"TimeMulti", "TimePassingMulti", "IsTimeNaturalPass", "IsCheckStatueBeforeAction", "BasicHotness",
             "statues", "_cTime", "NextForceSleepTime"},
    .save = &SaveClockAndBody,
    .restore = &RestoreClockAndBody,
    .state = &ClockAndBodyState,
};
const Subsystem kBackground{.name = "background", .build = &BuildBackground};
const Subsystem kPhone{.name = "phone", .build = &BuildPhone, .place = &PlacePhone, .state = &FeedAndSoundState};
const Subsystem kHomes{.name = "homes", .build = &BuildHomes};
const Subsystem kWorld{
    .name = "world",
    .build = &BuildWorld,
    .wire = &WireWorld,
    .place = &PlaceWorld,
    .keys = {"nowPointIndex", "dateSum", "moneySum"},
    .save = &SaveWorld,
    .restore = &RestoreWorld,
    .rules = &WorldRules,
    .state = &WorldState,
};
const Subsystem kMonth{
    .name = "month",
    .wire = &WireMonth,
    .keys = {"faintNumber", "history"},
    .save = &SaveMonth,
    .restore = &RestoreMonth,
    .state = &MonthHistoryState,
};
const Subsystem kSound{
    .name = "sound",
    .keys = {"BGMvolume", "sfxVolume"},
    .save = &SaveSound,
    .restore = &RestoreSound,
};
const Subsystem kLayout{.name = "layout", .state = &LayoutState};

// The phone's apps are entries too: their icons stand in this list's order (weather,
// health, shop, market, the side game, the month, saves, settings, the note), and each
// app's own phases run where it stands: the weather restores before the world, the side
// game after the possessions, the note after the settings whose GameSetting it joins.
const Subsystem* const kEntries[] = {
    &kClockAndBody,
    &Possessions::kRegistryEntry,
    &kBackground,
    &kPhone,
    &kHomes,
    &PhonePages::kEntry,
    &WeatherPage::kEntry,
    &kWorld,
    &kMonth,
    &Possessions::kEntry,
    &HealthPage::kEntry,
    &ShopPage::kEntry,
    &MarketPage::kEntry,
    &Overlays::kEntry,
    &IntroOverlay::kEntry,
    &kSavesEntry,
    &SideGamePage::kEntry,
    &HistoryPage::kEntry,
    &SavePage::kEntry,
    &SettingsPage::kEntry,
    &NotePage::kEntry,
    &kSound,
    &kLayout,
};

}  // namespace

// ---- phase 3: placing for the screen's shape ----

void GameScene::Place(GameParts& parts) {
    for (const Subsystem* entry : Entries()) {
        if (entry->place) entry->place(parts);
    }
    PhonePages::BringToFront(parts.screen);
}

std::span<const Subsystem* const> GameScene::Entries() { return kEntries; }

std::vector<RecordSection> GameScene::RecordSections(GameParts& parts) {
    std::vector<RecordSection> sections;
    for (const Subsystem* entry : Entries()) {
        if (entry->keys.empty() && !entry->save && !entry->restore && !entry->rules) continue;
        RecordSection section;
        section.name = entry->name;
        section.keys = entry->keys;
        GameParts* p = &parts;
        if (entry->save) section.fill = [p, save = entry->save](SaveData& d) { save(*p, d); };
        if (entry->restore) {
            section.restore = [p, restore = entry->restore](const SaveData& r, std::vector<std::string>& problems) {
                restore(*p, r, problems);
            };
        }
        if (entry->rules) section.rules = [p, rules = entry->rules](SaveContentRules& r) { rules(*p, r); };
        sections.push_back(std::move(section));
    }
    return sections;
}

void GameScene::State(engine::Scene& scene, nlohmann::json& state) {
    for (const Subsystem* entry : Entries()) {
        if (entry->state) entry->state(scene, state);
    }
}

const std::vector<std::string>& GameScene::ContentProblems() { return Problems(); }

void GameScene::BuildLoader(engine::Scene& scene) {
    scene.CreateNode("Loader")->AddComponent<GameLoader>();
    scene.LoadScene(kName);
}

void GameScene::Build(engine::Scene& scene) {
    Problems().clear();
    GameParts parts;
    parts.scene = &scene;
    parts.contentDir = engine::DataFiles::Folder("content");
    parts.problems = &Problems();
    parts.layout = ScreenLayout::Current();
    const GameContent content = GameContent::Load(parts.contentDir, Problems());
    parts.content = &content;
    const MapContent city = MapContent::Load(parts.contentDir, Problems());
    parts.city = &city;
    const ItemsContent items = ItemsContent::Load(parts.contentDir, Problems());
    parts.itemsContent = &items;
    scene.AddHook<engine::EventSystem>();
    parts.state = &scene.CreateNode("GameState")->AddComponent<GameStateHolder>()->state;

    // 1. Every part, 2. the wiring between them, 3. the placing for this screen (kept on
    // the scene to run again when the layout changes), all by the list of entries.
    for (const Subsystem* entry : Entries()) {
        if (entry->build) entry->build(parts);
    }
    for (const Subsystem* entry : Entries()) {
        if (entry->wire) entry->wire(parts);
    }
    Place(parts);
    // The content is gone once the scene is built.
    parts.content = nullptr;
    parts.city = nullptr;
    parts.itemsContent = nullptr;
    parts.problems = nullptr;
    auto* layout = scene.CreateNode("Layout")->AddComponent<GameLayout>();
    layout->parts = parts;
    // The save manager restores in its creation step, after this builder returns.
    parts.save->sections = RecordSections(layout->parts);

    for (const std::string& p : Problems()) std::fprintf(stderr, "heatwave: content: %s\n", p.c_str());
}

}  // namespace game
