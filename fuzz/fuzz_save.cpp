// fuzz_save — a stored save record of arbitrary bytes, loaded into the real game scene.
//
// Whatever text sits under a slot's key (cut short by a full disk, edited by hand,
// written by another build), loading it must end in one of the reader's three outcomes
// and a game that goes on: refused with a notice and the old game still playing, or
// accepted (whole or repaired) and played from it.
//
// Each input goes the way a player's load goes: the bytes are stored under "Save1",
// the scene's SaveManager loads that slot, and a record it accepts rebuilds the game
// scene, whose components restore their fields from it while the scene is built (the
// slot faces read the store again, too). The restored game then runs a few frames,
// answers the driver's `state`, and saves into another slot; what it writes must read
// back whole. A record the game writes and then cannot read is a lost game.
//
// The program and its first scene are built once per process; every input starts from
// an empty store, so the damaged-record copies of earlier inputs neither pile up nor
// change what a later input finds. Each rebuilt scene seeds its random draws from the
// number of loads before it, so a fault that needs one particular draw (a month of
// weather drawn anew for a record whose own was unusable) may replay only with the
// inputs that ran before it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <sanitizer/common_interface_defs.h>

#include "engine/core/Device.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneDirector.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/store/DefaultStore.h"
#include "engine/store/MemoryStore.h"
#include "game/persistence/GameLoader.h"
#include "game/persistence/SaveDataReader.h"
#include "game/persistence/SaveManager.h"
#include "game/views/IntroContent.h"
#include "game/scene/Scenes.h"

namespace {

constexpr const char* kLoadedSlot = "Save1";
constexpr const char* kWrittenSlot = "Save2";
constexpr float kFrame = engine::HeadlessDriver::kDefaultFrame;
// Half a real second of play after the load: enough for the restored components' start
// steps, their first clock events and any sequence the load started.
constexpr long kFramesAfterLoad = 30;
// The save page zooms out of its button in a fraction of a second.
constexpr long kFramesToOpenAPage = 40;
const std::string kSlotPath = std::string("Phone/Screen/Pages/SavePage/Slots/Slot_") + kWrittenSlot;

// The whole story on stderr; the one line of it also where the sanitizers report, which
// stays open when the run drops the game's own stderr (-close_fd_mask=2).
[[noreturn]] void Fault(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz_save: %s\n%s\n", what, detail.c_str());
    __sanitizer_report_error_summary((std::string("fuzz_save: ") + what).c_str());
    std::abort();
}

bool Succeeded(const std::string& answer) { return answer.find("\"ok\":true") != std::string::npos; }

// The program, built once: the loader, then the game scene it hands over to.
class Program {
public:
    Program() {
        game::GameLoader::openStore = [this] {
            auto made = std::make_unique<engine::MemoryStore>();
            store_ = made.get();
            return engine::OpenedStore{std::move(made), {}, {}};
        };
        game::RegisterScenes(director_);
        director_.Load(game::kFirstScene);
        game::GameLoader::openStore = nullptr;
        game::ConnectDriver(driver_);
        driver_.RunFrames(1, kFrame);  // the loader hands over
        game::IntroContent::SkipIn(*director_.current());
        if (!store_ || !saveManager()) Fault("the game scene did not start");
    }

    // Every input starts from an empty store holding only its record, so the copies of
    // earlier damaged records neither pile up nor change what this one finds.
    void Store(std::string_view record) {
        *store_ = engine::MemoryStore{};
        store_->SetString(kLoadedSlot, record);
    }

    // The slot's record loaded, the way the ending screen's "load" and a slot's load
    // button both do it; false when the game refused it and played on.
    bool Load() {
        const std::uint64_t loadsBefore = director_.loads();
        saveManager()->LoadData(kLoadedSlot);
        driver_.RunFrames(1, kFrame);
        if (director_.loads() == loadsBefore) return false;
        game::IntroContent::SkipIn(*director_.current());
        driver_.RunFrames(kFramesAfterLoad, kFrame);
        driver_.Execute("state");
        return true;
    }

    // Saves into the other slot through the save page, as the player would. Nothing is
    // saved when the page cannot be reached (an ending or a faint covers the phone).
    void SaveThroughThePage() {
        if (!Succeeded(driver_.Execute("tap Phone/Screen/Apps/SavesButton"))) return;
        driver_.RunFrames(kFramesToOpenAPage, kFrame);
        if (!Succeeded(driver_.Execute("tap " + kSlotPath))) return;
        if (!Succeeded(driver_.Execute("tap " + kSlotPath + "/SaveButton"))) return;
        if (!store_->HasKey(kWrittenSlot)) Fault("the save page's save reported nothing stored");
        const std::string written = store_->GetString(kWrittenSlot);
        const game::SaveReadResult back = game::SaveDataReader::Read(written);
        if (back.status == game::SaveReadStatus::Ok) return;
        std::string problems;
        for (const std::string& p : back.problems) problems += "  " + p + "\n";
        Fault("the restored game wrote a record it cannot read back whole:", problems + written);
    }

private:
    game::SaveManager* saveManager() const {
        return director_.current() ? director_.current()->FindComponent<game::SaveManager>() : nullptr;
    }

    engine::MemoryStore* store_ = nullptr;  // owned by the loader
    engine::SceneDirector director_{1};
    engine::HeadlessDriver driver_{director_};
};

Program* theProgram = nullptr;  // lives for the whole run, like the program's own

}  // namespace

// Building the program's scenes (and synthesising its sounds) is done before the first
// input, so that its cost never counts against an input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Device::UseProfile("desktop");
    theProgram = new Program();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    theProgram->Store(std::string_view(reinterpret_cast<const char*>(data), size));
    if (theProgram->Load()) theProgram->SaveThroughThePage();
    return 0;
}
