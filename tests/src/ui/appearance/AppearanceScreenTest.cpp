// The appearance screen over small costume and body-look tables on a fresh data folder: item
// states and marks, wear, take off and replace, unlocks and their refusals, the events that preview
// on the avatar, the colour picker and the paid dyes, and saved choices that lost their rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/src/ui/menu/MenuFixture.h"

#include "platform/framework/EventBus.h"
#include "platform/ui/UIDriver.h"
#include "src/data/EquipTip.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/appearance/UIClothForm.h"

namespace GameLogic::MenuTest {
namespace {

using Event = Constant::GameEvent;

// What the screen sends for the avatar, in order.
struct AvatarEvents {
    std::vector<int> Costumes;  // -1 for none
    // Uses the same -1 for an event that carries no row.
    std::vector<int> Looks;
    // Keeps the body part with each colour, so a test can check that the preview went to the right
    // part.
    std::vector<std::pair<BodyPart, Platform::Color>> Colors;
    // A bare count is enough, as the event carries nothing.
    int Restores = 0;
    // Stores the id instead of the pointer, so a whole sequence can be compared with a plain list
    // of numbers. The equip type is dropped.
    void OnEquip(const DREquip* row, EquipType) { Costumes.push_back(row ? row->Id : -1); }
    void OnLook(const DRBodyView* row) { Looks.push_back(row ? row->Id : -1); }
    void OnColor(BodyPart part, Platform::Color color) { Colors.emplace_back(part, color); }
    void OnRestore() { ++Restores; }
};

class AppearanceScreenTest : public MenuFixture {
protected:
    // The base fixture comes first, then the small tables replace its rows before a form is
    // opened. The listeners are added last, so the lists hold only what the test itself causes.
    void SetUp() override {
        MenuFixture::SetUp();
        Tables& tables = ConfigSystem::Instance().Tables();
        // The costumes differ only in id, slot and career, so these alone decide which of them a
        // tab lists.
        auto costume = [](int id, const char* type, const char* career) {
            return Row("DREquipTable", {{"Id", id}, {"Name", "时装"}, {"Icon", "Icon_Equip_Head"}, {"EquipType", type},
                                        {"Career", Json::array({career})}, {"Qualitys", Json::array({"Legend"})}});
        };
        // 503 belongs to another career and 504 to another slot, so both must be missing from the
        // head tab.
        tables.SetDREquipTable(FormTest::MakeTable<DREquipTable>(
            {costume(501, "Head", "None"), costume(502, "Head", "Warrior"), costume(503, "Head", "Archer"),
             costume(505, "Head", "None"), costume(504, "Shoulder", "None")}));
        auto look = [](int id, const char* part, const char* icon, bool paint, const char* unlock, int need) {
            return Row("DRBodyVieTable", {{"Id", id}, {"SpriteAsset", "01"}, {"IconAsset", icon}, {"PartType", part},
                                          {"IsPaint", paint}, {"UnlockType", unlock}, {"UnlockNeed", need}});
        };
        // 600 stands after 601 here but must come first in the beard tab. 202 is the only look
        // with a price, 200 diamonds.
        tables.SetDRBodyVieTable(FormTest::MakeTable<DRBodyVieTable>(
            {look(201, "Hair", "Icon_Hair_01", true, "None", 0), look(202, "Hair", "Icon_Hair_02", true, "Diamond", 200),
             look(301, "Eyebrows", "Icon_Eyebrows_01", true, "None", 0), look(601, "Beard", "Icon_Beard_01", true, "None", 0),
             look(600, "Beard", "pictoicon_block", false, "None", 0)}));
        tables.SetDRUISoundTable(FormTest::MakeTable<DRUISoundTable>(
            {Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}}), Row("DRUISoundTable", {{"Id", 1001}, {"AssetName", "Close"}})}));
        // The shown tips are static and outlive a test; without this LastTip could return one from
        // an earlier test.
        EquipTip::Clear();
        auto& bus = Platform::EventBus::Instance();
        bus.Subscribe(Event::RoleEquipChangeEventId, &events, &AvatarEvents::OnEquip);
        bus.Subscribe(Event::OnRoleBodyViewChangeEventId, &events, &AvatarEvents::OnLook);
        bus.Subscribe(Event::OnBodyColorChangeEventId, &events, &AvatarEvents::OnColor);
        bus.Subscribe(Event::OnCloseClothPageEventId, &events, &AvatarEvents::OnRestore);
    }
    // The bus is a singleton and holds the address of a member of this fixture. Each subscription
    // made in SetUp must be removed here, or a later event would call into a destroyed object.
    void TearDown() override {
        auto& bus = Platform::EventBus::Instance();
        bus.Unsubscribe(Event::RoleEquipChangeEventId, &events, &AvatarEvents::OnEquip);
        bus.Unsubscribe(Event::OnRoleBodyViewChangeEventId, &events, &AvatarEvents::OnLook);
        bus.Unsubscribe(Event::OnBodyColorChangeEventId, &events, &AvatarEvents::OnColor);
        bus.Unsubscribe(Event::OnCloseClothPageEventId, &events, &AvatarEvents::OnRestore);
        MenuFixture::TearDown();
    }

    // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value, so
    // the tests check the pointer themselves.
    UIClothForm* Open() {
        UIClothForm* form = OpenForm<UIClothForm>(UIFormId::UIClothForm);
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Works by the difference to what the role holds: with 100 diamonds, setting 300 adds 200, and
    // setting 0 takes away all that is held.
    void Set(PropType type, int64_t amount) { Role->UpdatePropCount(type, amount - Role->GetPropCount(type), false, false); }
    // The grid item of a costume or a look by its id.
    static ClothViewItem* Item(UIClothForm& form, int id) {
        // The grid shows the body list or the costume list depending on the mode, and a row's
        // index in that list is also its cell's index. An id that is not listed gives null.
        const int count = static_cast<int>(form.IsBody() ? form.BodyList().size() : form.EquipList().size());
        for (int i = 0; i < count; ++i)
            if ((form.IsBody() ? form.BodyList()[static_cast<size_t>(i)]->Id : form.EquipList()[static_cast<size_t>(i)]->Id) == id)
                return form.Cell(i);
        return nullptr;
    }
    static void Pick(UIClothForm& form, int id) {
        ClothViewItem* cell = Item(form, id);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(cell, nullptr) << id;
        // Turns the cell's toggle on, so the selection runs through the form's own handling.
        cell->m_Toggle->SetIsOn(true);
    }
    // Runs a frame after the switch, so the body list is in place before a test looks for its
    // cells.
    void ToBody(UIClothForm& form) {
        form.OnClickChangeType(true);
        Frames(1);
    }
    static std::string Text(UIClothForm& form, const char* name) { return form.Field(name)->GetText(); }
    static bool Shown(UIClothForm& form, const char* name) { return form.Object(name)->ActiveSelf(); }
    // A null node reads as hidden.
    static bool Shown(Platform::UINode* node) { return node && node->ActiveSelf(); }
    static std::string LastTip() { return EquipTip::Shown().empty() ? std::string() : EquipTip::Shown().back(); }
    static std::vector<int> Ids(const std::vector<const DREquip*>& rows) {
        std::vector<int> ids;
        for (const DREquip* row : rows) ids.push_back(row->Id);
        return ids;
    }

    AvatarEvents events;
};

TEST_F(AppearanceScreenTest, CostumesShowTheirStatesAndWearAndTakeOff) {
    // Three states side by side: 501 is ready to wear, 502 is obtained but still has to be
    // unlocked, and 505 has no entry at all.
    Role->EquipStateData.insert_or_assign(501, RewardType::Claimed);
    Role->EquipStateData.insert_or_assign(502, RewardType::Unlock);
    UIClothForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Costumes of other careers never appear; rows for all careers do.
    std::vector<int> ids = Ids(form->EquipList());
    // The order of the list is not what is tested here, so it is sorted before the comparison.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{501, 502, 505}));
    EXPECT_FALSE(form->IsBody());
    EXPECT_EQ(Text(*form, "m_PropertyTxt"), "请选择时装");
    EXPECT_FALSE(Shown(*form, "m_EquipImg"));
    EXPECT_FALSE(Shown(*form, "m_UnlockObj"));
    // Dyes belong to body looks, so the colour button is off in costume mode.
    EXPECT_FALSE(form->ColorBtn()->Interactable());
    EXPECT_EQ(form->Tab(0)->m_NameTxt->GetText(), "头盔");
    ClothViewItem* claimed = Item(*form, 501);
    ClothViewItem* obtained = Item(*form, 502);
    ClothViewItem* missing = Item(*form, 505);
    ASSERT_TRUE(claimed && obtained && missing);
    EXPECT_FALSE(Shown(claimed->m_LockObj));
    EXPECT_FALSE(Shown(claimed->m_UnlockObj));
    // The lock marks whatever cannot be worn yet, the second mark only what can be unlocked now.
    // So 501 shows neither, 502 both and 505 the lock alone.
    EXPECT_TRUE(Shown(obtained->m_LockObj));
    EXPECT_TRUE(Shown(obtained->m_UnlockObj));
    EXPECT_TRUE(Shown(missing->m_LockObj));
    EXPECT_FALSE(Shown(missing->m_UnlockObj));

    Pick(*form, 501);
    // Selecting is enough to preview on the avatar; nothing is worn until the button is pressed.
    EXPECT_EQ(events.Costumes, (std::vector<int>{501}));
    EXPECT_TRUE(Shown(*form, "m_DecObj"));
    EXPECT_EQ(Text(*form, "m_EquipTxt"), "穿戴");
    EXPECT_EQ(form->EquipImg()->SpriteName(), "btn_rectangle_01_n_green");
    form->OnClickEquip();
    EXPECT_EQ(Text(*form, "m_EquipTxt"), "卸下");
    EXPECT_EQ(form->EquipImg()->SpriteName(), "btn_rectangle_01_n_red");
    EXPECT_TRUE(Shown(claimed->m_EquipedObj));
    EXPECT_EQ(Role->ClothViewData.at(EquipType::Head), 501);
    // Pressed on the shown costume, the button takes it off.
    form->OnClickEquip();
    EXPECT_EQ(Text(*form, "m_EquipTxt"), "穿戴");
    EXPECT_FALSE(Shown(claimed->m_EquipedObj));
    // Taking off erases the slot's entry and does not leave a placeholder id behind.
    EXPECT_FALSE(Role->ClothViewData.contains(EquipType::Head));

    // Not obtained: a grey button that refuses.
    Pick(*form, 505);
    EXPECT_EQ(Text(*form, "m_EquipTxt"), "尚未拥有");
    EXPECT_EQ(form->EquipImg()->SpriteName(), "btn_rectangle_01_n_darkgray");
    // There is no unlock to pay for, because the costume was never obtained.
    EXPECT_FALSE(Shown(*form, "m_UnlockObj"));
    form->OnClickEquip();
    EXPECT_EQ(LastTip(), "需要先获得装备");
    EXPECT_FALSE(Role->ClothViewData.contains(EquipType::Head));
    // Only the two selections sent a costume event; wearing and taking off 501 in between added
    // none.
    EXPECT_EQ(events.Costumes, (std::vector<int>{501, 505}));
    CloseForm(UIFormId::UIClothForm);
    // Closing tells the avatar once to drop the previews.
    EXPECT_EQ(events.Restores, 1);
}

TEST_F(AppearanceScreenTest, AnUnlockPaysOnceAndClearsBothMarks) {
    Role->EquipStateData.insert_or_assign(502, RewardType::Unlock);
    // An empty purse first, so that the refusal can be tested.
    Set(PropType::Gold, 0);
    UIClothForm* form = Open();
    ASSERT_NE(form, nullptr);
    Pick(*form, 502);
    EXPECT_TRUE(Shown(*form, "m_UnlockObj"));
    // The unlock button takes the place of the wear button while payment is due.
    EXPECT_FALSE(Shown(*form, "m_EquipImg"));
    EXPECT_EQ(Text(*form, "m_UnlockCostTxt"), "[Gold]x30000");
    form->OnClickUnlcok();
    EXPECT_EQ(LastTip(), "<color=#F75826>金币</color> 不足");
    // A refused unlock leaves the state as it was, and the button stays for another try.
    EXPECT_EQ(Role->GetEquipState(502), RewardType::Unlock);
    EXPECT_TRUE(Shown(*form, "m_UnlockObj"));

    Set(PropType::Gold, 40000);
    form->OnClickUnlcok();
    EXPECT_EQ(Role->GetEquipState(502), RewardType::Claimed);
    // 40000 - 30000 = 10000: the price is taken exactly once.
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 10000);
    // Uses the same formatter as the expected text, so the check covers the amount and not the way
    // it is written.
    EXPECT_EQ(Text(*form, "m_GoldTxt"), StaticUtility::LongToString_C(10000, 3));
    EXPECT_FALSE(Shown(*form, "m_UnlockObj"));
    // Unlocking does not put the costume on; that still takes a press of the button.
    EXPECT_EQ(Text(*form, "m_EquipTxt"), "穿戴");
    ClothViewItem* item = Item(*form, 502);
    EXPECT_FALSE(Shown(item->m_LockObj));
    EXPECT_FALSE(Shown(item->m_UnlockObj));

    // Body looks: a paid look, refused while the diamonds are short.
    ToBody(*form);
    // Half of the 200 that look 202 costs.
    Set(PropType::Diamond, 100);
    Pick(*form, 202);
    ASSERT_EQ(form->SelectedId(), 202);
    EXPECT_EQ(Text(*form, "m_UnlockCostTxt"), "[Gem]x200");
    form->OnClickUnlcok();
    EXPECT_EQ(LastTip(), "道具数量不足");
    EXPECT_TRUE(Role->UnlockBodyData.empty());
    Set(PropType::Diamond, 300);
    form->OnClickUnlcok();
    // Exactly one entry after one refused and one paid attempt.
    EXPECT_EQ(Role->UnlockBodyData, (std::vector<int32_t>{202}));
    EXPECT_EQ(Text(*form, "m_EquipTxt"), "替换");
    // Looked up again because the grid now shows body looks and the earlier cell belonged to the
    // costume list.
    item = Item(*form, 202);
    EXPECT_FALSE(Shown(item->m_LockObj));
    EXPECT_FALSE(Shown(item->m_UnlockObj));
}

TEST_F(AppearanceScreenTest, BodyModeReplacesLooksAndNeverTakesThemOff) {
    // Saved before the form opens, so the screen finds a worn look when it changes to body mode.
    Role->BodyViewData.insert_or_assign(BodyPart::Hair, RoleViewData{201, Platform::Color(1, 1, 1, 1)});
    UIClothForm* form = Open();
    ASSERT_NE(form, nullptr);
    ToBody(*form);
    EXPECT_TRUE(form->IsBody());
    // The same tabs serve both modes and only their captions change: the first one was the helmet
    // before.
    EXPECT_EQ(form->Tab(0)->m_NameTxt->GetText(), "头发");
    EXPECT_EQ(form->Tab(5)->m_NameTxt->GetText(), "斗篷");
    EXPECT_FALSE(Shown(*form, "m_HeadRedPoint"));
    // The worn look is selected and previewed; a worn look has no button.
    EXPECT_EQ(form->SelectedId(), 201);
    // Changing the mode is enough to send the worn look once, without a pick.
    EXPECT_EQ(events.Looks, (std::vector<int>{201}));
    EXPECT_FALSE(Shown(*form, "m_EquipImg"));
    EXPECT_TRUE(Shown(Item(*form, 201)->m_EquipedObj));
    EXPECT_TRUE(form->ColorBtn()->Interactable());
    EXPECT_EQ(Text(*form, "m_PropertyTxt"), "无属性加成");

    // Written straight into the role's data, which skips the payment tested elsewhere.
    Role->UnlockBodyData.push_back(202);
    Pick(*form, 202);
    EXPECT_EQ(Text(*form, "m_EquipTxt"), "替换");
    form->OnClickEquip();
    EXPECT_EQ(Role->GetBodyViewId(BodyPart::Hair), 202);
    // Once worn, the look loses its button again, since a look can be replaced but not taken off.
    EXPECT_FALSE(Shown(*form, "m_EquipImg"));
    EXPECT_FALSE(Shown(Item(*form, 201)->m_EquipedObj));
    EXPECT_TRUE(Shown(Item(*form, 202)->m_EquipedObj));

    // The "no beard" look leads its tab.
    form->Tab(4)->Toggle->SetIsOn(true);
    Frames(1);
    ASSERT_EQ(form->BodyList().size(), 2u);
    EXPECT_EQ(form->BodyList()[0]->Id, 600);
    // Back to costume mode: the first tab again.
    form->OnClickChangeType(false);
    // The beard tab was open before the switch, so this shows that the tab is reset and not
    // carried over.
    EXPECT_EQ(form->Type(), EquipType::Head);
    EXPECT_FALSE(form->ColorBtn()->Interactable());
}

TEST_F(AppearanceScreenTest, DyesArePaidOnlyForAPartThatHoldsAColour) {
    // A colour saved out of range is clamped when read.
    Role->BodyViewData.insert_or_assign(BodyPart::Hair, RoleViewData{201, Platform::Color(2.0f, -1.0f, 0.5f, 1.0f)});
    UIClothForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(*form, "m_ADColorTxt"), "今日可用次数：<color=white>3</color>");
    ToBody(*form);
    // Drops colours sent while the mode changed, so what follows comes from the picker.
    events.Colors.clear();
    form->OnClickOpenColorView();
    EXPECT_TRUE(Shown(*form, "m_ColorPicker"));
    EXPECT_EQ(form->LastColor(), Platform::Color(1.0f, 0.0f, 0.5f, 1.0f));
    // Must hold before back() is called, which is undefined on an empty vector.
    ASSERT_FALSE(events.Colors.empty());
    EXPECT_EQ(events.Colors.back().second, Platform::Color(1.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_TRUE(Shown(*form, "m_ADColorBtn"));
    // A colour from the picker previews; closing unpaid brings the stored colour back.
    form->Picker()->SetValue({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(events.Colors.back(), std::make_pair(BodyPart::Hair, Platform::Color(0.0f, 1.0f, 0.0f, 1.0f)));
    form->OnClickCloseColorPicker();
    // The clamped stored colour comes back, not the green that was previewed.
    EXPECT_EQ(events.Colors.back().second, Platform::Color(1.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(Role->ToDayDyeNumber, 3);

    // A video that does not reward (no ad controller here) spends nothing.
    form->OnClickOpenColorView();
    form->Picker()->SetValue({0.0f, 0.0f, 1.0f, 1.0f});
    form->OnClickApplyColor();
    EXPECT_EQ(Role->ToDayDyeNumber, 3);
    // With the no-ads prop the reward comes at once: one dye spent, the colour stored.
    Set(PropType::NoAD, 1);
    form->OnClickApplyColor();
    EXPECT_EQ(Role->ToDayDyeNumber, 2);
    EXPECT_EQ(Role->BodyViewData.at(BodyPart::Hair).Color, Platform::Color(0.0f, 0.0f, 1.0f, 1.0f));
    // A paid dye closes the picker by itself.
    EXPECT_FALSE(Shown(*form, "m_ColorPicker"));
    EXPECT_EQ(Text(*form, "m_ADColorTxt"), "今日可用次数：<color=white>2</color>");

    // Eyebrows were never saved: the picker previews, but no dye is offered nor spent.
    form->Tab(1)->Toggle->SetIsOn(true);
    Frames(1);
    Pick(*form, 301);
    form->OnClickOpenColorView();
    // A dye is stored in the saved entry of its part. Eyebrows have none, so there is nowhere to
    // keep a paid colour.
    EXPECT_FALSE(Shown(*form, "m_ADColorBtn"));
    // Calls the handler although its button is hidden. The no-ads prop is still held and two dyes
    // are left, so only the missing entry can be what stops it.
    form->OnClickApplyColor();
    EXPECT_EQ(Role->ToDayDyeNumber, 2);
    // The press must not create an entry for the part either.
    EXPECT_FALSE(Role->BodyViewData.contains(BodyPart::Eyebrows));
    CloseForm(UIFormId::UIClothForm);

    // The day's count is written on every opening: at 0 the button is off and the count red.
    Role->ToDayDyeNumber = 0;
    // The earlier pointer belonged to the closed form and is replaced before further use.
    form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(*form, "m_ADColorTxt"), "今日可用次数：<color=red>0</color>");
    EXPECT_FALSE(form->ADColorBtn()->Interactable());
}

TEST_F(AppearanceScreenTest, SavedChoicesWithoutRowsAreLeftOutAndKept) {
    // Neither 999 nor 998 is in the tables built by SetUp, as can happen when a saved id outlives
    // its row.
    Role->ClothViewData.insert_or_assign(EquipType::Head, 999);
    Role->BodyViewData.insert_or_assign(BodyPart::Hair, RoleViewData{998, Platform::Color(1, 1, 1, 1)});
    UIClothForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SelectedItem(), nullptr);
    // The same prompt as with nothing worn: the screen treats the unknown id as no selection.
    EXPECT_EQ(Text(*form, "m_PropertyTxt"), "请选择时装");
    // The log names both the id and the slot, so a lost row can be traced.
    EXPECT_TRUE(Logs.Contains("The saved costume 999 of Head has no row"));
    ToBody(*form);
    EXPECT_EQ(form->SelectedItem(), nullptr);
    EXPECT_TRUE(Logs.Contains("The saved look 998 of Hair has no row"));
    // Opening and browsing the screen must not overwrite a saved choice just because its row
    // cannot be found.
    EXPECT_EQ(Role->ClothViewData.at(EquipType::Head), 999);
    EXPECT_EQ(Role->GetBodyViewId(BodyPart::Hair), 998);
}

// Headless screenshots of both modes and the picker, for the eye.
TEST_F(AppearanceScreenTest, ScreenshotsDrawEveryIcon) {
    // Sets up a worn costume, an unlockable one and one never obtained, so a single picture shows
    // the different marks.
    Role->EquipStateData.insert_or_assign(501, RewardType::Claimed);
    Role->EquipStateData.insert_or_assign(502, RewardType::Unlock);
    Role->ClothViewData.insert_or_assign(EquipType::Head, 501);
    Role->BodyViewData.insert_or_assign(BodyPart::Hair, RoleViewData{201, Platform::Color(0.8f, 0.5f, 0.2f, 1.0f)});
    Set(PropType::Gold, 123456);
    UIClothForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Gives the form a few frames to settle before it is drawn; the later pictures wait for the
    // same reason.
    Frames(5);
    const std::string bin = EMBERHOLD_BINARY_DIR;
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/appearance_costume.png"));
    ToBody(*form);
    Pick(*form, 202);
    Frames(3);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/appearance_body.png"));
    // Back to 201, the look whose part has a saved colour for the picker to start from.
    Pick(*form, 201);
    form->OnClickOpenColorView();
    Frames(3);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/appearance_picker.png"));
    // The pictures are meant for the eye, but this check is automatic: a missing icon would have
    // left this text in the log.
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
}

}  // namespace
}  // namespace GameLogic::MenuTest
