/*
 * Rebuilds the shared UI, input, audio and timing singletons before each test and resets them
 * after it, so forms opened by one test do not show up in the next. SetUp fills the sound and form
 * tables, then registers the forms with the manager. A test opens forms through Ui(), moves time
 * with Frames or Seconds, and reads the outcome through Form and Played. The config tables are not
 * cleared in TearDown, so rows edited by a test stay until something replaces them.
 */
#pragma once
// A clean UI with the game's form groups and form classes, the content's form table, and interface
// sounds on a recording audio device; frames are stepped at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/engine/Assets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/UIFormManager.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprites.h"
#include "src/config/ConfigSystem.h"
#include "src/ui/framework/UIExtension.h"
#include "tests/src/config/ConfigFixtures.h"

namespace GameLogic::FormTest {

using Json = Testing::Json;

// Encodes the JSON rows as table bytes and builds T from a ConfigReader over them, so test rows go
// through the table's own reading code. The caller owns the result.
template <class T>
std::unique_ptr<T> MakeTable(const std::vector<Json>& rows) {
    ConfigReader reader(Testing::TableBytes(T::TableName, rows), Testing::FileOf(T::TableName));
    return std::make_unique<T>(reader);
}

// The content's form rows, each passed through `edit` (return false to drop the row).
template <class F>
std::vector<Json> ContentFormRows(F edit) {
    std::ifstream in(std::string(EMBERHOLD_SOURCE_DIR) + "/content/tables/DRUIFormTable.json");
    // A missing or malformed file makes parse throw, which fails the test instead of leaving an
    // empty table.
    nlohmann::json all = nlohmann::json::parse(in);
    std::vector<Json> rows;
    for (const auto& r : all) {
        // Going through text carries the value over into Testing::Json, the type Row is called
        // with here.
        Json row = Testing::Row("DRUIFormTable", Json::parse(r.dump()));
        // `edit` gets the row by reference, so changes it makes before returning true end up in
        // the table.
        if (edit(row)) rows.push_back(row);
    }
    return rows;
}

// Replaces the whole table. To change one form, pass ContentFormRows with an `edit` for that row,
// or the other forms lose their rows.
inline void SetFormRows(const std::vector<Json>& rows) {
    Singleton<ConfigSystem>::Instance().Tables().SetDRUIFormTable(MakeTable<DRUIFormTable>(rows));
}

class FormFixture : public ::testing::Test {
protected:
    // Used both for stepping the frame loop and as UIDriver::FrameTime; the two must agree for
    // waits in seconds to match the stepped time.
    static constexpr float Dt = 1.0f / 60.0f;
    void SetUp() override {
        Platform::FrameLoop::Instance().Reset();
        Platform::TaskScheduler::Instance().Reset();
        Platform::Time::Reset();
        Platform::Input::Instance().Reset();
        Platform::Screen::SetSize(800, 600);
        Platform::Assets::SetRoot(std::string(EMBERHOLD_SOURCE_DIR) + "/content");
        Platform::RenderSettings::SetFontPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        Platform::UISprites::Reload();
        Platform::EventBus::Instance().Clear();
        Platform::UIRoot::Instance().Reset();
        Platform::UIFormManager::Instance().Reset();
        Platform::UIFormManager::Instance().Install();
        Platform::UIDriver::FrameTime = Dt;

        auto& sounds = Platform::SoundManager::Instance();
        sounds.Reset();
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        // Taken before the move below, because `backend` is null once the sound manager has
        // received it.
        Device = backend.get();
        sounds.SetBackend(std::move(backend));
        sounds.AddDefaultGroups();
        Tables& tables = Singleton<ConfigSystem>::Instance().Tables();
        // Only these two ids have rows; a test that needs another interface sound has to install
        // its own table.
        tables.SetDRUISoundTable(MakeTable<DRUISoundTable>({
            Testing::Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}}),
            Testing::Row("DRUISoundTable", {{"Id", 1001}, {"AssetName", "Close"}}),
        }));
        SetFormRows(ContentFormRows([](Json&) { return true; }));
        UIExtension::RegisterForms(Ui());
    }
    void TearDown() override {
        Platform::UIFormManager::Instance().Reset();
        Platform::UIRoot::Instance().Reset();
        Platform::Tweens::KillAll();
        Platform::EventBus::Instance().Clear();
        Platform::SoundManager::Instance().Reset();
        Platform::Input::Instance().Reset();
        Platform::FrameLoop::Instance().Reset();
        Platform::TaskScheduler::Instance().Reset();
        // Root and screen size are set again here so that a test which changed them, or the
        // 800x600 of SetUp, does not carry over into tests outside this fixture.
        Platform::Assets::SetRoot(std::string(EMBERHOLD_SOURCE_DIR) + "/content");
        Platform::Screen::SetSize(1280, 720);
    }
    static Platform::UIFormManager& Ui() { return Platform::UIFormManager::Instance(); }
    void Frames(int n) { Platform::FrameLoop::Instance().RunFrames(n, Dt); }
    // Adding 0.5 rounds to the nearest frame. Seconds(0.1f) is about 6 frames, and a quotient of
    // 5.9999 would otherwise be cut to 5.
    void Seconds(float s) { Frames(static_cast<int>(s / Dt + 0.5f)); }
    // The interface sounds played so far, by asset.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : Device->History()) out.push_back(p.Asset);
        return out;
    }
    // A plain backdrop of `tint` under every form, so screenshots show what lies over a scene.
    static void AddBackdrop(Platform::Color tint) {
        Platform::UINode* back = Platform::UIRoot::Instance().Root().AddChild("Backdrop");
        back->StretchToParent();
        back->SetSiblingIndex(0);
        back->AddComponent<Platform::Canvas>()->OverrideSorting = true;
        back->AddComponent<Platform::UIImage>()->Tint = tint;
    }
    // Gives null both when the manager finds no such form and when the form is not a T, so check
    // the result before using it.
    template <class T>
    T* Form(UIFormId id) {
        UGuiForm* form = nullptr;
        return UIExtension::TryGetUIForm(Ui(), id, form) ? dynamic_cast<T*>(form) : nullptr;
    }
    // Not owned: the sound manager holds the backend, and this pointer is of use only while it
    // does.
    Platform::NullAudioBackend* Device = nullptr;
};

}  // namespace GameLogic::FormTest
