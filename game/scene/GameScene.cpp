#include "game/scene/GameScene.h"

#include <cstdio>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/DataFiles.h"
#include "engine/core/Device.h"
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
#include "game/core/Bar.h"
#include "game/core/ChangeByTime.h"
#include "game/core/FaintManager.h"
#include "game/core/GameEnd.h"
#include "game/core/HeaderStatues.h"
#include "game/core/StatueManager.h"
#include "game/core/changeExpression.h"
#include "game/core/time.h"
#include "game/persistence/GetSaveBeforeLoad.h"
#include "game/persistence/SaveManager.h"
#include "game/phone/AudioManager.h"
#include "game/phone/MessageManager.h"
#include "game/phone/MessageRow.h"
#include "game/scene/ActionCards.h"
#include "game/scene/GameContent.h"
#include "game/scene/PhonePages.h"
#include "game/scene/Possessions.h"
#include "game/scene/TravelPanel.h"
#include "game/ui/HealthFigures.h"
#include "game/ui/healthPage.h"
#include "game/world/MapContent.h"
#include "game/world/PointNavigation.h"
#include "game/world/SetWeather.h"
#include "game/scene/UiFactory.h"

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

// Portrait is a phone or tablet held upright; any other screen, however tall its window,
// gets the landscape layout.
bool IsPortrait() { return healthPage::IsUprightPhone(); }

// Canvas pixels of the phone frame.
constexpr float kPhoneW = GameScene::kPhoneWidth * engine::kPixelsPerWorldUnit;
constexpr float kPhoneH = GameScene::kPhoneHeight * engine::kPixelsPerWorldUnit;
constexpr float kBezel = 14.0f;
constexpr float kHeaderH = 268.0f;

// Landscape, in world units: the play area (travel panel) fills the view left of the
// phone, the health page stands to its right, both inside the 16 : 9 view of the camera
// fit (x from about -22.6 to 45).
constexpr float kPlayX = -5.2f;
constexpr float kPlayWidth = 930.0f;   // canvas pixels
constexpr float kPlayHeight = 1010.0f;
constexpr float kBesideX = 37.0f;
constexpr float kBesideY = 6.5f;

struct Wiring {
    Node* screen = nullptr;
    StatueManager* statues = nullptr;
    FaintManager* faint = nullptr;
    GameEnd* gameEnd = nullptr;
    SaveManager* save = nullptr;
    engine::Camera* camera = nullptr;
};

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

void BuildHeader(Node* screen, const GameContent& c, Wiring& w) {
    Node* header = UI::Box(screen, "Header", {0.5f, 1}, {0, -16}, {kPhoneW - 2 * kBezel - 24, kHeaderH});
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

    auto* face = UI::Picture(UI::Box(header, "Face", {0, 1}, {178, -70}, {84, 84}),
                             c.faceSprites.empty() ? std::string() : c.faceSprites.front());
    // The day/night badge sits on the dial's rim.
    Node* badge = UI::Box(clock, "DayNight", {1, 0}, {6, -6}, {46, 46});
    UI::Panel(badge, Color::White(), 23.0f, true);
    auto* dayNight = UI::Picture(UI::Fill(badge, "Icon", 6.0f), c.daySprite);
    UI::Text(UI::Box(header, "Yen", {0, 1}, {272, -88}, {28, 48}), "￥", 28.0f, palette::kText, true,
             TextAlignment::MiddleLeft);
    auto* money = UI::Text(UI::Box(header, "Money", {0, 1}, {298, -82}, {110, 60}), "200.0", 36.0f,
                           palette::kText, true, TextAlignment::MiddleLeft);
    money->wrapping = false;

    engine::Label *hotPct = nullptr, *energyPct = nullptr, *waterPct = nullptr;
    Bar* hotBar = MakeBar(header, "HotBar", "体温", 0, palette::kHeat, &hotPct);
    Bar* energyBar = MakeBar(header, "EnergyBar", "体力", 1, palette::kEnergy, &energyPct);
    Bar* waterBar = MakeBar(header, "WaterBar", "水分", 2, palette::kWater, &waterPct);

    auto* clockFace = clock->AddComponent<time>();
    clockFace->ClockText = clockText;
    clockFace->timePlate = &plate->rect;
    clockFace->hourPointer = &hour->rect;
    clockFace->minutePointer = &minute->rect;
    clockFace->BackImage = dial;
    clockFace->mainCamera = w.camera;

    auto* expression = header->AddComponent<changeExpression>();
    expression->image = face;
    expression->sprites = c.faceSprites;
    expression->values = c.faceValues;

    auto* percents = header->AddComponent<HeaderStatues>();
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

    auto* icon = badge->AddComponent<ChangeByTime>();
    icon->minTime = c.dayStart;
    icon->maxTime = c.dayEnd;
    icon->daySprite = c.daySprite;
    icon->nightSprite = c.nightSprite;
    icon->icon = dayNight;
    icon->sm = w.statues;

    w.statues->moneyText = money;
    w.statues->expression = expression;
    w.statues->hotBar = hotBar;
    w.statues->energyBar = energyBar;
    w.statues->waterBar = waterBar;
    w.statues->time = clockFace;
}

// The feed: a masked scroll view whose content is a vertical list of pooled rows.
void BuildFeed(Node* view) {
    view->AddComponent<engine::RectMask>();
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
}

// A top-level canvas in the world plane; x and y in world units, size in canvas pixels.
Node* WorldCanvas(engine::Scene& scene, const std::string& name, Vector2 worldPos, Vector2 size, int sortOrder) {
    engine::Canvas* canvas = engine::Canvas::Create(scene, name, engine::RenderMode::WorldSpace);
    canvas->sortOrder = sortOrder;
    canvas->node->rect.anchoredPosition = worldPos;
    canvas->node->rect.sizeDelta = size;
    return canvas->node;
}

void BuildBackground(engine::Scene& scene) {
    // The game's background: a summer sky behind everything, softly dimmed so that panels
    // stay readable. It covers the widest screen the landscape camera can show.
    Node* root = WorldCanvas(scene, "Background", {GameScene::kLandscapeCameraX, 0}, {4000, 1400}, -10);
    auto* sky = UI::Picture(UI::Fill(root, "Sky"), "bg_sunny");
    sky->preserveAspect = false;
    UI::Panel(UI::Fill(root, "Dim"), Color::Hex(0xFFF4E0, 0.35f), 0.0f, false);
}

void BuildPhone(engine::Scene& scene, const GameContent& c, Wiring& w) {
    Node* phone = WorldCanvas(scene, "Phone", {GameScene::kPhoneX, 0}, {kPhoneW, kPhoneH}, 0);
    // On an upright phone the phone is the screen itself: no bezel, no rounded corners,
    // the screen's warm gradient from edge to edge.
    const bool bare = IsPortrait();
    auto* frame = UI::Panel(UI::Fill(phone, "Frame"), bare ? palette::kCream : palette::kBezel,
                            bare ? 0.0f : 64.0f, !bare);
    frame->gradient.enabled = bare;
    frame->gradient.bottomColor = palette::kPeach;
    Node* screen = UI::Fill(phone, "Screen", kBezel);
    auto* screenBg = UI::Panel(screen, palette::kCream, bare ? 0.0f : 52.0f, false);
    screenBg->gradient.enabled = true;
    screenBg->gradient.bottomColor = palette::kPeach;

    BuildHeader(screen, c, w);
    w.screen = screen;
}

// Below the header, from the top: in portrait the travel panel, then (both layouts) the
// feed, down to the app icons.
void LayOutPhoneBody(Node* screen, float appsHeight, bool portrait, Node** travelParent) {
    const float top = kHeaderH + 16 + 12;
    const float bottom = appsHeight + 8;
    const float body = kPhoneH - 2 * kBezel - top - bottom;
    // An upright phone keeps a strip of about two notifications under the map.
    const float feedHeight = portrait ? 150.0f : body;
    if (portrait) {
        Node* travel = UI::Box(screen, "Travel", {0.5f, 1}, {0, -top}, {kPhoneW - 2 * kBezel - 16, body - feedHeight - 10});
        *travelParent = travel;
    }
    Node* feed = UI::Box(screen, "Feed", {0.5f, 0}, {0, bottom}, {kPhoneW - 2 * kBezel - 24, feedHeight});
    BuildFeed(feed);
}

// A full-screen overlay canvas, hidden until its sequence shows it.
Node* Overlay(engine::Scene& scene, const std::string& name, int sortOrder, engine::CanvasGroup** group) {
    engine::Canvas* canvas = engine::Canvas::Create(scene, name, engine::RenderMode::ScreenSpace);
    canvas->sortOrder = sortOrder;
    *group = canvas->node->AddComponent<engine::CanvasGroup>();
    return canvas->node;
}

void BuildFaintScreen(engine::Scene& scene, const GameContent& c, Wiring& w) {
    engine::CanvasGroup* group = nullptr;
    Node* root = Overlay(scene, "FaintScreen", 100, &group);
    auto* shade = UI::Panel(UI::Fill(root, "Shade"), Color(0.06f, 0.05f, 0.09f, 0.92f), 0.0f, false);
    shade->raycastTarget = true;  // the faint swallows every tap but its button
    UI::Picture(UI::Box(root, "Picture", {0.5f, 0.5f}, {0, 250}, {180, 180}), c.faintPicture);
    Node* textNode = UI::Box(root, "Text", {0.5f, 0.5f}, {0, 0}, {1100, 300});
    auto* text = UI::Text(textNode, c.faintText, 36.0f, palette::kTextOnDark, false, TextAlignment::MiddleCenter);
    text->lineSpacing = 1.35f;
    Node* buttonNode = UI::Box(root, "ContinueButton", {0.5f, 0.5f}, {0, -260}, {280, 84});
    engine::Button* button = UI::TextButton(buttonNode, "继续");

    w.faint->canvasObj = root;
    w.faint->canvasGroup = group;
    w.faint->AppearTime = c.faintAppearTime;
    w.faint->faintText = text;
    FaintManager* faint = w.faint;
    button->onClick.Add([faint] { faint->OnButtonClick(); });
}

void BuildEndScreen(engine::Scene& scene, const GameContent& c, Wiring& w) {
    engine::CanvasGroup* group = nullptr;
    Node* root = Overlay(scene, "EndScreen", 110, &group);
    auto* bg = UI::Panel(UI::Fill(root, "Backdrop"), palette::kCream, 0.0f, false);
    bg->gradient.enabled = true;
    bg->gradient.bottomColor = palette::kPeach;
    bg->raycastTarget = true;
    auto* picture = UI::Picture(UI::Box(root, "Picture", {0.5f, 0.5f}, {0, 210}, {560, 315}), c.endSprites[0]);
    Node* textNode = UI::Box(root, "Text", {0.5f, 0.5f}, {0, -360}, {960, 480});
    auto* text = UI::Text(textNode, "", 64.0f, palette::kText, false, TextAlignment::TopCenter);
    text->lineSpacing = 1.2f;
    Node* load = UI::Box(root, "LoadButton", {0.5f, 0}, {-190, 48}, {320, 84});
    Node* restart = UI::Box(root, "RestartButton", {0.5f, 0}, {190, 48}, {320, 84});
    engine::Button* loadButton = UI::TextButton(load, "读取自动存档");
    engine::Button* restartButton = UI::TextButton(restart, "重新开始", palette::kHeat);

    w.gameEnd->cg = group;
    w.gameEnd->canvasObj = root;
    w.gameEnd->EndImage = picture;
    w.gameEnd->EndText = text;
    w.gameEnd->AppearTime = c.endAppearTime;
    w.gameEnd->EndSpritesList.assign(c.endSprites.begin(), c.endSprites.end());
    w.gameEnd->EndTextList.assign(c.endTexts.begin(), c.endTexts.end());
    SaveManager* save = w.save;
    loadButton->onClick.Add([save] { save->GameEndLoadAutoSave(); });
    restartButton->onClick.Add([save] { save->GameEndRestartGame(); });
}

AudioManager* BuildSound(engine::Scene& scene) {
    Node* node = scene.CreateNode("Sound");
    auto* manager = node->AddComponent<AudioManager>();
    manager->audioSource = node->AddComponent<engine::AudioSource>();
    manager->sfxAudioSource = node->AddComponent<engine::AudioSource>();
    manager->LoadClips(Sounds());
    // Music plays from the start; the introduction will hold it back once it exists.
    manager->IsOkPlayBgm = true;
    return manager;
}

}  // namespace

const std::vector<std::string>& GameScene::ContentProblems() { return Problems(); }

void GameScene::BuildLoader(engine::Scene& scene) {
    scene.CreateNode("Loader")->AddComponent<GetSaveBeforeLoad>();
    scene.LoadScene(kName);
}

void GameScene::Build(engine::Scene& scene) {
    Problems().clear();
    const GameContent c = GameContent::Load(engine::DataFiles::Folder("content"), Problems());

    scene.AddHook<engine::EventSystem>();
    Wiring w;

    // The camera fit of the layout chosen now; resizing later only re-fits the camera.
    Node* cameraNode = scene.CreateNode("MainCamera");
    w.camera = cameraNode->AddComponent<engine::Camera>();
    if (IsPortrait()) {
        w.camera->position = {kPhoneX, 0};
        w.camera->orthographicSize = kPortraitCameraSize;
    } else {
        w.camera->position = {kLandscapeCameraX, 0};
        w.camera->orthographicSize = kLandscapeCameraSize;
    }
    const auto& device = engine::Device::Current();
    w.camera->screenSize = {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};

    AudioManager* sound = BuildSound(scene);

    Node* systems = scene.CreateNode("Systems");
    w.statues = systems->AddComponent<StatueManager>();
    w.statues->TimeMulti = c.TimeMulti;
    w.statues->TimePassingMulti = c.TimePassingMulti;
    w.statues->BasicHotness = c.BasicHotness;
    w.statues->_cTime = c.start;
    w.statues->_Money = c.statues.Money;
    w.statues->_PlayerHotness = c.statues.Hotness;
    w.statues->_PlayerEnergy = c.statues.Energy;
    w.statues->_PlayerWater = c.statues.Water;
    w.faint = systems->AddComponent<FaintManager>();
    w.gameEnd = systems->AddComponent<GameEnd>();
    w.save = systems->AddComponent<SaveManager>();
    w.statues->faintManager = w.faint;
    w.statues->gameEnd = w.gameEnd;
    w.faint->statueManager = w.statues;
    w.faint->gameEnd = w.gameEnd;
    w.gameEnd->statueManager = w.statues;
    w.gameEnd->typeList = sound->typingClips;

    BuildBackground(scene);
    BuildPhone(scene, c, w);
    const bool portrait = IsPortrait();

    // The phone's apps and pages. In landscape the health page stands beside the phone.
    PhonePagesSetup pagesSetup;
    pagesSetup.screen = w.screen;
    if (!portrait) {
        const Vector2 size = PhonePages::kLandscapeHealthSize + Vector2{28, 56};
        pagesSetup.landscapeHealthParent = WorldCanvas(scene, "Beside", {kBesideX, kBesideY}, size, 0);
    }
    pagesSetup.statueManager = w.statues;
    pagesSetup.faintManager = w.faint;
    pagesSetup.problems = &Problems();
    const PhonePagesBuilt pages = PhonePages::Build(pagesSetup);

    Node* travelParent = nullptr;
    LayOutPhoneBody(w.screen, pages.apps->rect.sizeDelta.y, portrait, &travelParent);
    if (!portrait) travelParent = WorldCanvas(scene, "Play", {kPlayX, 0}, {kPlayWidth, kPlayHeight}, 0);
    PhonePages::BringToFront(w.screen);

    // The city and what can be done at each place.
    const std::string contentDir = engine::DataFiles::Folder("content");
    const MapContent city = MapContent::Load(contentDir, Problems());
    std::vector<std::string> placeIds;
    for (const MapPlace& p : city.places) placeIds.push_back(p.id);
    const ActionsContent actions = ActionsContent::Load(contentDir, Problems(), placeIds);
    TravelPanelParts travel = TravelPanel::Build(travelParent, city, portrait);
    travel.navigation->statueM = w.statues;
    travel.navigation->nowPointIndex = city.startIndex;

    ActionCards::Services services;
    services.statueManager = w.statues;
    services.gameEnd = w.gameEnd;
    services.pointNavigation = travel.navigation;
    services.scrollContent = &travel.content->rect;
    services.compact = portrait;
    const ActionCardsBuilt cards = ActionCards::Build(scene, travel.cards, actions, services);
    for (WayPoint& p : travel.navigation->wayPoints) p.ActionList = cards.ActionsAt(p.id);
    travel.navigation->locationAM = cards.manager;
    if (pages.weather) pages.weather->RainCloseList = cards.rainCloseList;
    if (pages.healthFigures) pages.healthFigures->bioClock = cards.bioClock;

    PossessionsSetup possessions;
    possessions.screen = w.screen;
    possessions.phone = scene.Find("Phone");
    possessions.currentUI = pages.currentUI;
    possessions.statueManager = w.statues;
    possessions.gameEnd = w.gameEnd;
    possessions.pointNavigation = travel.navigation;
    possessions.cards = &cards;
    possessions.contentDir = contentDir;
    possessions.problems = &Problems();
    Possessions::Build(scene, possessions);
    PhonePages::LayOutApps(pages.apps);
    PhonePages::BringToFront(w.screen);

    BuildFaintScreen(scene, c, w);
    BuildEndScreen(scene, c, w);

    for (const std::string& p : Problems()) std::fprintf(stderr, "heatwave: content: %s\n", p.c_str());
}

}  // namespace game
