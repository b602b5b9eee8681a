// The gem screen over small socket and gem tables on a fresh data folder: the slots and lock
// lines of each type, the offer of the property page (groups expanded by career, the gem's own
// property left out), socket and switch prices, upgrades to the top level, and a change of role.
#include <gtest/gtest.h>

#include "tests/src/ui/menu/MenuFixture.h"

#include "platform/ui/UIDriver.h"
#include "src/data/EquipTip.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/gem/UIGemForm.h"

namespace GameLogic::MenuTest {
namespace {

using P = PropertyType;

// Sets up a role, its purse and its gems directly in the data, then works the form through its
// toggles and click handlers. Data has to be in place before Open(), because the form builds its
// views from it.
class GemScreenTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Tables& tables = ConfigSystem::Instance().Tables();
        auto type = [](const char* equip, int unlock, std::vector<const char*> properties) {
            return Row("DREquipTypGemTable", {{"EquipType", equip}, {"UnlockLevel", unlock}, {"Properties", properties}});
        };
        // The types cover the different kinds of offer: several plain properties for Weapon, a
        // lone group for Ring, one plain property for Head, and a plain property beside a group
        // for Armor.
        tables.SetDREquipTypGemTable(FormTest::MakeTable<DREquipTypGemTable>(
            {type("Weapon", 20, {"Attack", "AttackRate", "Critical"}), type("Necklace", 25, {"Health", "HealthRate"}),
             type("Ring", 30, {"ElementDamage"}), type("Head", 35, {"Attack"}),
             type("Armor", 20, {"Health", "AllElementDamageReduce"})}));
        std::vector<Json> gems;
        // Some properties share a gem type: Attack and FireDamage are both red, so a colour alone
        // does not tell which property a gem carries.
        const std::pair<const char*, const char*> rows[] = {
            {"Attack", "RedGem"},        {"AttackRate", "OrangeGem"},  {"Critical", "YellowGem"},   {"Health", "GreenGem"},
            {"HealthRate", "GreenGem"},  {"PhysicalDamage", "BrownGem"}, {"IceDamage", "BlueGem"},  {"DivineDamage", "YellowGem"},
            {"LightningDamage", "PurpleGem"}, {"ToxinDamage", "GreenGem"}, {"FireDamage", "RedGem"}};
        for (const auto& [property, gem] : rows) {
            std::vector<float> values;
            // Level times ten, so level 4 shows as +40 and level 10 as +100.
            for (int level = 1; level <= 10; ++level) values.push_back(static_cast<float>(level * 10));
            gems.push_back(Row("DRGemPropertyTable", {{"PropertyType", property}, {"GemType", gem}, {"LevelValues", values}}));
        }
        tables.SetDRGemPropertyTable(FormTest::MakeTable<DRGemPropertyTable>(gems));
        tables.SetDRUISoundTable(FormTest::MakeTable<DRUISoundTable>(
            {Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}}), Row("DRUISoundTable", {{"Id", 1001}, {"AssetName", "Close"}}),
             Row("DRUISoundTable", {{"Id", 1007}, {"AssetName", "GemUp"}})}));
        EquipTip::Clear();
        // 40 lies above the highest gate in the table, 35, so every type starts unlocked.
        Clear(40);
    }

    // Sets an exact amount by booking the difference: owning 500 and asking for 0 books -500.
    void Own(PropType type, int64_t amount) { Role->UpdatePropCount(type, amount - Role->GetPropCount(type), false, false); }
    // Writes the gem straight into the role's data, past all prices and checks. The reference
    // stays valid as long as the role keeps that gem object.
    GemData::PosGemData& Put(EquipType pos, int socket, P property, int level) {
        auto gem = std::make_shared<GemData::PosGemData>();
        gem->RoleProperty = property;
        gem->GemLevel = level;
        Role->GemData->EquipGemDatas.at(pos)[static_cast<size_t>(socket)] = gem;
        return *gem;
    }
    UIGemForm* Open() {
        UIGemForm* form = OpenForm<UIGemForm>(UIFormId::UIGemForm);
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Searches by type, so the tests do not depend on the order of the list. Null when the type
    // has no entry.
    static EquipGemViewItem* Equip(UIGemForm& form, EquipType type) {
        for (EquipGemViewItem* item : form.EquipItems())
            if (item->GetEquipType() == type) return item;
        return nullptr;
    }
    // Switches the toggle as a click would, so the selection runs through the form's own handler.
    static void PickType(UIGemForm& form, EquipType type) {
        EquipGemViewItem* item = Equip(form, type);
        ASSERT_NE(item, nullptr);
        item->m_Toggle->SetIsOn(true);
    }
    // Takes the position on the screen, not the socket number: with three sockets, slot 3 stands
    // for socket 2.
    static void PickSlot(UIGemForm& form, int slot) { form.GemItems()[static_cast<size_t>(slot)]->m_Toggle->SetIsOn(true); }
    static std::vector<int> ShownSlots(UIGemForm& form) {
        std::vector<int> shown;
        for (size_t i = 0; i < form.GemItems().size(); ++i)
            if (form.GemItems()[i]->Node().ActiveSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Null when the scroll view is not showing that index at the moment.
    GemListViewItem* Offered(UIGemForm& form, int index) {
        Platform::UINode* node = form.ScrollView()->ShownItemByIndex(index);
        return node ? node->GetComponent<GemListViewItem>() : nullptr;
    }
    // The frames give the list time to lay out its items before Offered() asks for them.
    void OpenPage(UIGemForm& form) {
        form.OnClickOpenGemsPage();
        Frames(2);
    }
    static std::string LastTip() { return EquipTip::Shown().empty() ? std::string() : EquipTip::Shown().back(); }
    static std::string Text(UIGemForm& form, const char* name) { return form.Field(name)->GetText(); }
    static bool Shown(UIGemForm& form, const char* name) { return form.Object(name)->ActiveSelf(); }
};

TEST_F(GemScreenTest, SlotsFollowTheSocketCountAndLockedTypesShowTheirGate) {
    // Only the middle socket is filled, so empty and filled slots can be compared on one type.
    Put(EquipType::Weapon, 1, P::Attack, 4);
    UIGemForm* form = Open();
    ASSERT_NE(form, nullptr);
    // The first type, three sockets: slots 0, 1 and 3 with sockets 0, 1 and 2.
    ASSERT_EQ(form->SelectedEquip(), Equip(*form, EquipType::Weapon));
    EXPECT_EQ(ShownSlots(*form), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(form->GemItems()[3]->GemIndex(), 2);
    // Opening selects the first slot without a click, and the buttons below follow that selection.
    ASSERT_EQ(form->SelectedGem(), form->GemItems()[0]);
    EXPECT_EQ(form->SelectedGem()->GemState, GemViewItem::State::Empty);
    EXPECT_EQ(form->SelectedGem()->m_IconImg->SpriteName(), "pictoicon_tool_3");
    EXPECT_EQ(form->SelectedGem()->m_IconImg->Tint, GemViewItem::m_Color);
    EXPECT_EQ(form->SelectedGem()->m_TipTxt->GetText(), "嵌入");
    EXPECT_TRUE(Shown(*form, "m_AddGemObj"));
    EXPECT_FALSE(Shown(*form, "m_GemBtnsObj"));
    EXPECT_FALSE(Shown(*form, "m_LockTipTxt"));
    // A filled socket: its level's picture in its type's colour, its value, the switch and upgrade buttons.
    GemViewItem* filled = form->GemItems()[1];
    PickSlot(*form, 1);
    EXPECT_EQ(filled->GemState, GemViewItem::State::Filled);
    EXPECT_EQ(filled->m_IconImg->SpriteName(), "Tex_Gem_4");
    EXPECT_EQ(filled->m_IconImg->Tint, GemColor(GemType::RedGem));
    EXPECT_TRUE(filled->m_PropertyObj->ActiveSelf());
    // Level 4 gives 4 * 10 = 40. Searching for a part leaves the rest of the label free.
    EXPECT_NE(filled->m_PropertyValueTxt->GetText().find("+40"), std::string::npos);
    EXPECT_TRUE(Shown(*form, "m_GemBtnsObj"));
    EXPECT_FALSE(Shown(*form, "m_AddGemObj"));
    EquipGemViewItem* weapon = Equip(*form, EquipType::Weapon);
    // In the list of types an empty socket hides its small icon, while a filled one shows the
    // gem's level picture.
    EXPECT_FALSE(weapon->m_GemItems[0]->Node().ActiveSelf());
    EXPECT_TRUE(weapon->m_GemItems[1]->Node().ActiveSelf());
    EXPECT_EQ(weapon->m_GemItems[1]->SpriteName(), "Tex_Gem_4");

    // Two sockets behind a gate: slots 0 and 2, locked, no button, the gate's dungeon named.
    Clear(25);
    // The form is opened anew so that its lock states are built from the lowered level.
    CloseForm(UIFormId::UIGemForm);
    form = Open();
    PickType(*form, EquipType::Ring);
    EXPECT_EQ(ShownSlots(*form), (std::vector<int>{0, 2}));
    EXPECT_EQ(form->GemItems()[2]->GemIndex(), 1);
    EXPECT_EQ(form->SelectedGem()->GemState, GemViewItem::State::Locked);
    EXPECT_EQ(form->SelectedGem()->m_IconImg->SpriteName(), "stage_lock_icon");
    EXPECT_FALSE(Shown(*form, "m_AddGemObj"));
    EXPECT_FALSE(Shown(*form, "m_GemBtnsObj"));
    EXPECT_TRUE(Shown(*form, "m_LockTipTxt"));
    // The number is the UnlockLevel of the Ring row.
    EXPECT_EQ(Text(*form, "m_LockTipTxt"), "通关关卡30解锁");
    for (Platform::UIImage* socket : Equip(*form, EquipType::Ring)->m_GemItems) EXPECT_EQ(socket->SpriteName(), "stage_lock_icon");
    // Reopening selects the first type again.
    CloseForm(UIFormId::UIGemForm);
    form = Open();
    EXPECT_EQ(form->SelectedEquip(), Equip(*form, EquipType::Weapon));
    CloseForm(UIFormId::UIGemForm);

    // Another role in play: nothing of the previous role's gems shows.
    auto other = RoleData::CreateRole(RoleCareer::Archer, Platform::DateTime::FromParts(2026, 12, 2, 8, 0, 0, 0, Platform::DateTimeKind::Local));
    // Keeps the weapon unlocked for the new role; otherwise slot 1 would read Locked and not
    // Empty.
    other->DungeonLevel = 40;
    PlayerData::RoleData = other;
    form = Open();
    // This slot held the level 4 gem of the first role.
    EXPECT_EQ(form->GemItems()[1]->GemState, GemViewItem::State::Empty);
    EXPECT_FALSE(Equip(*form, EquipType::Weapon)->m_GemItems[1]->Node().ActiveSelf());
}

TEST_F(GemScreenTest, TheOfferExpandsGroupsByCareerAndLeavesOutTheGemsOwnProperty) {
    const DREquipTypeGem* ring = ConfigSystem::Instance().Tables().DREquipTypGemTable().GetOrDefault(EquipType::Ring);
    const DREquipTypeGem* armor = ConfigSystem::Instance().Tables().DREquipTypGemTable().GetOrDefault(EquipType::Armor);
    ASSERT_TRUE(ring && armor);
    struct Case {
        const DREquipTypeGem* Type;
        RoleCareer Career;
        P Current;
        std::vector<P> Offer;
    };
    // Each case pairs a type, a career and the gem's current property. For Ring with Magic and
    // FireDamage, the group's six properties lose PhysicalDamage to the career and FireDamage to
    // the gem itself, which leaves four.
    const Case cases[] = {
        {ring, RoleCareer::Warrior, P::None, {P::PhysicalDamage, P::IceDamage, P::DivineDamage, P::LightningDamage, P::ToxinDamage, P::FireDamage}},
        {ring, RoleCareer::Magic, P::None, {P::IceDamage, P::DivineDamage, P::LightningDamage, P::ToxinDamage, P::FireDamage}},
        {ring, RoleCareer::Magic, P::FireDamage, {P::IceDamage, P::DivineDamage, P::LightningDamage, P::ToxinDamage}},
        {armor, RoleCareer::Archer, P::Health,
         {P::PhysicalDamageReduce, P::IceDamageReduce, P::DivineDamageReduce, P::LightningDamageReduce, P::ToxinDamageReduce, P::FireDamageReduce}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ToText(c.Type->EquipType) << " " << ToText(c.Career) << " " << ToText(c.Current));
        EXPECT_EQ(UIGemForm::OfferedProperties(*c.Type, c.Career, c.Current), c.Offer);
    }

    // On the screen: a type whose one entry is a group still switches among the group's gems;
    // a type with one plain property refuses; a gem its type no longer offers shows and switches.
    Put(EquipType::Ring, 0, P::FireDamage, 2);
    Put(EquipType::Head, 0, P::Attack, 1);
    // The Head row offers only Attack, so this Health gem stands for one that was set before the
    // table changed.
    GemData::PosGemData& stale = Put(EquipType::Head, 1, P::Health, 3);
    Own(PropType::Gold, 1000000);
    UIGemForm* form = Open();
    ASSERT_NE(form, nullptr);
    PickType(*form, EquipType::Ring);
    OpenPage(*form);
    EXPECT_TRUE(Shown(*form, "m_GemsPage"));
    // The group expands to six properties, and the gem's own FireDamage drops out.
    EXPECT_EQ(form->Propertys(), (std::vector<P>{P::PhysicalDamage, P::IceDamage, P::DivineDamage, P::LightningDamage, P::ToxinDamage}));
    // Each offered gem at the socket's level; the first chosen.
    ASSERT_NE(Offered(*form, 1), nullptr);
    // Index 1 is IceDamage, a blue gem, offered at level 2 like the gem it would replace.
    EXPECT_EQ(Offered(*form, 1)->m_GemNameTxt->GetText(), "2级蓝宝石");
    EXPECT_EQ(Offered(*form, 1)->m_GemIcon->Tint, GemColor(GemType::BlueGem));
    EXPECT_EQ(form->SelectProperty(), P::PhysicalDamage);
    // Hidden by hand, so the next part starts with the page closed and can show that it stays so.
    form->Object("m_GemsPage")->SetActive(false);

    PickType(*form, EquipType::Head);
    EquipTip::Clear();
    OpenPage(*form);
    // The only property of the type is the one the gem already has, which leaves an empty offer: a
    // tip appears and no page opens.
    EXPECT_EQ(LastTip(), "此孔位只能嵌入当前类型的宝石");
    EXPECT_FALSE(Shown(*form, "m_GemsPage"));

    PickSlot(*form, 1);
    EXPECT_EQ(form->SelectedGem()->GemState, GemViewItem::State::Filled);
    EXPECT_EQ(form->SelectedGem()->m_IconImg->Tint, GemColor(GemType::GreenGem));
    OpenPage(*form);
    EXPECT_EQ(form->Propertys(), (std::vector<P>{P::Attack}));
    // Nothing was picked on the page, so the preselected first offer is taken.
    form->OnClickAddGem();
    // The switch changes the existing gem object, so the reference from Put() sees the new
    // property, and the level 3 is kept.
    EXPECT_EQ(stale.RoleProperty, P::Attack);
    EXPECT_EQ(stale.GemLevel, 3);
}

// Embedding into an empty socket costs gem debris, and switching a gem costs gold by its level.
// The amounts are the exact price or one unit less, which tests the limit from both sides.
TEST_F(GemScreenTest, SocketAndSwitchPricesAsATable) {
    struct Case {
        int Level;  // 0: an empty socket
        int64_t Owned;
        const char* PriceText;
        bool Done;
    };
    const Case cases[] = {
        {0, 50, "[Gem]50", true},           {0, 49, "[Gem]<color=red>50</color>", false},
        {1, 500, "[Gold]500", true},        {4, 5000, "[Gold]5000", true},
        {4, 4999, "[Gold]<color=red>5000</color>", false}, {10, 50000, "[Gold]50000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.Level << ", owned " << c.Owned);
        EquipTip::Clear();
        // The role lives through the whole loop, so the gem of the previous case has to be cleared
        // away.
        Role->GemData = std::make_shared<GemData>();
        if (c.Level > 0) Put(EquipType::Weapon, 0, P::Attack, c.Level);
        const PropType pay = c.Level > 0 ? PropType::Gold : PropType::GemDebris;
        // The currency that is not due stays at zero, so charging the wrong one would fail.
        Own(PropType::Gold, 0);
        Own(PropType::GemDebris, 0);
        Own(pay, c.Owned);
        UIGemForm* form = Open();
        ASSERT_NE(form, nullptr);
        OpenPage(*form);
        EXPECT_EQ(Text(*form, "m_AddGemCostTxt"), c.PriceText);
        EXPECT_EQ(Text(*form, "m_AddGemBtnTxt"), c.Level > 0 ? "更换宝石" : "嵌入宝石");
        // The current gem's icon makes sense only for a switch; an empty socket has none to show.
        EXPECT_EQ(Shown(*form, "m_GemIcon"), c.Level > 0);
        if (c.Level > 0) EXPECT_EQ(Text(*form, "m_GemNameTxt"), Platform::Format("{0}级红宝石", c.Level));
        // The second offer is chosen.
        Offered(*form, 1)->m_Toggle->SetIsOn(true);
        // The second offer is not the preselected one, so this proves that the player's choice is
        // used. For an empty weapon socket it is AttackRate, for one holding Attack it is
        // Critical.
        const P chosen = form->Propertys()[1];
        form->OnClickAddGem();
        Frames(1);
        // Read after the click, because embedding puts a gem object where there was none.
        const GemData::PosGemData* gem = Role->GemData->EquipGemDatas.at(EquipType::Weapon)[0].get();
        if (c.Done) {
            ASSERT_NE(gem, nullptr);
            EXPECT_EQ(gem->RoleProperty, chosen);
            // A new gem starts at level 1, and a switched one keeps its level, even the top level
            // 10.
            EXPECT_EQ(gem->GemLevel, std::max(c.Level, 1));
            // The purse held exactly the price, so nothing may be left.
            EXPECT_EQ(Role->GetPropCount(pay), 0);
            EXPECT_FALSE(Shown(*form, "m_GemsPage"));
            EXPECT_TRUE(Shown(*form, "m_GemBtnsObj"));
            EXPECT_FALSE(Shown(*form, "m_AddGemObj"));
            EXPECT_EQ(form->SelectedGem()->GemState, GemViewItem::State::Filled);
            EXPECT_TRUE(Equip(*form, EquipType::Weapon)->m_GemItems[0]->Node().ActiveSelf());
            EXPECT_EQ(Text(*form, "m_CoinTxt"), StaticUtility::LongToString_C(Role->GetPropCount(PropType::Gold), 3));
        } else {
            // A refusal names the currency that is short, takes nothing, leaves the socket as it
            // was and keeps the page open.
            EXPECT_EQ(LastTip(), c.Level > 0 ? "<color=#F75826>金币</color> 不足" : "<color=#F75826>宝石碎片</color> 不足");
            EXPECT_EQ(Role->GetPropCount(pay), c.Owned);
            EXPECT_TRUE(Shown(*form, "m_GemsPage"));
            if (c.Level > 0) EXPECT_EQ(gem->RoleProperty, P::Attack);
            else EXPECT_EQ(gem, nullptr);
        }
        // The next case needs a form built from its own data.
        CloseForm(UIFormId::UIGemForm);
    }
}

TEST_F(GemScreenTest, UpgradeToTheTopLevelClosesThePageAndThenRefuses) {
    GemData::PosGemData& gem = Put(EquipType::Weapon, 0, P::Attack, 9);
    // One less than the 50000 that the step from level 9 to 10 costs.
    Own(PropType::GemDebris, 49999);
    UIGemForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->OnClickOpenUpgradePage();
    EXPECT_TRUE(Shown(*form, "m_UpgradePage"));
    EXPECT_EQ(Text(*form, "m_UpgradeGemNameTxt_0"), "<color=#FFC69C>9级</color> 红宝石");
    EXPECT_EQ(Text(*form, "m_UpgradeGemNameTxt_1"), "<color=#FFC69C>10级</color> 红宝石");
    EXPECT_NE(Text(*form, "m_UpgradeGemValueTxt_1").find("+100"), std::string::npos);
    // Index 0 is the gem as it is, index 1 the gem after the upgrade.
    EXPECT_EQ(form->UpgradeGem(1)->SpriteName(), "Tex_Gem_10");
    EXPECT_EQ(Text(*form, "m_NeedGemTxt"), "50000");

    // Forgets the sounds of opening the page, so the list below holds only what the upgrade click
    // plays.
    Device->ClearHistory();
    form->OnClickUpgradeGem();
    EXPECT_EQ(gem.GemLevel, 9);
    EXPECT_EQ(LastTip(), "<color=#F75826>宝石碎片</color> 不足");
    // A refused upgrade sounds like an ordinary click; a successful one plays only the upgrade
    // sound.
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Click"}));
    EXPECT_TRUE(Shown(*form, "m_UpgradePage"));

    Own(PropType::GemDebris, 50000);
    Device->ClearHistory();
    form->OnClickUpgradeGem();
    EXPECT_EQ(gem.GemLevel, 10);
    // Exactly the price was owned, so nothing remains, and the debris label must follow at once.
    EXPECT_EQ(Role->GetPropCount(PropType::GemDebris), 0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_GemUp"}));
    // No further level exists, so the page closes by itself and does not offer a next step.
    EXPECT_FALSE(Shown(*form, "m_UpgradePage"));
    EXPECT_EQ(form->SelectedGem()->m_IconImg->SpriteName(), "Tex_Gem_10");
    EXPECT_EQ(Equip(*form, EquipType::Weapon)->m_GemItems[0]->SpriteName(), "Tex_Gem_10");
    EXPECT_EQ(Text(*form, "m_GemTxt"), "0");

    form->OnClickOpenUpgradePage();
    // At the top level the page does not even open, and the tip gives the reason.
    EXPECT_EQ(LastTip(), "此宝石已满级");
    EXPECT_FALSE(Shown(*form, "m_UpgradePage"));
    // Level frames of the offered gems: 1 and 2 plain, 3 and 4 rare, 5 to 7 epic, 8 to 10 legend.
    const std::pair<int, EquipQuality> frames[] = {{1, EquipQuality::Common}, {2, EquipQuality::Common}, {3, EquipQuality::Rare},
                                                   {4, EquipQuality::Rare},   {7, EquipQuality::Epic},   {8, EquipQuality::Legend},
                                                   {10, EquipQuality::Legend}};
    // The samples include both sides of the step from epic to legend, 7 and 8.
    for (const auto& [level, quality] : frames) EXPECT_EQ(UIGemForm::LevelQuality(level), quality) << level;
}

// Headless screenshots of the screen and its two pages, for the eye.
TEST_F(GemScreenTest, ScreenshotsDrawEveryIcon) {
    // The weapon's sockets 0 and 2 are filled and socket 1 is left empty for the property page
    // below.
    Put(EquipType::Weapon, 0, P::Attack, 4);
    Put(EquipType::Weapon, 2, P::Critical, 8);
    Put(EquipType::Armor, 1, P::Health, 2);
    Own(PropType::Gold, 1234567);
    Own(PropType::GemDebris, 5600);
    UIGemForm* form = Open();
    ASSERT_NE(form, nullptr);
    Frames(10);
    const std::string bin = EMBERHOLD_BINARY_DIR;
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/gem_screen.png"));
    // Slot 1 is the empty socket, so the page shows the offer for embedding a gem.
    PickSlot(*form, 1);
    OpenPage(*form);
    Frames(4);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/gem_property_page.png"));
    // Only one page should be on the next picture.
    form->Object("m_GemsPage")->SetActive(false);
    // Back to a filled socket, since an upgrade needs a gem.
    PickSlot(*form, 0);
    form->OnClickOpenUpgradePage();
    Frames(4);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/gem_upgrade_page.png"));
    // The one check of what was drawn: no image may have been replaced by a placeholder. The
    // pictures themselves are not compared.
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
}

}  // namespace
}  // namespace GameLogic::MenuTest
