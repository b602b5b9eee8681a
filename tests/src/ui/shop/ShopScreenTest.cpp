// The shop over small shop, pet and prop tables on a fresh data folder: the goods' lines and list
// prices, the buy page's count and price, video goods, equipment boxes, pets and the tabs.
#include <gtest/gtest.h>

#include <map>

#include "tests/src/ui/menu/MenuFixture.h"

#include "platform/ui/UIDriver.h"
#include "src/data/EquipTip.h"
#include "src/data/GameData.h"
#include "src/ui/reward/UIRewardForm.h"
#include "src/ui/shop/UIShopForm.h"

namespace GameLogic::MenuTest {
namespace {

// The layout's goods 1000..1014 and boxes 2000..2009; each case changes only the rows it needs.
Json ShopRow(int id, const Json& fields = Json::object()) {
    // Without changes a row is an unlimited good: 1000 CommonMat for 10 diamonds. A DailyLimit of
    // 0 means no daily limit, so the good shows an empty limit text.
    Json row = {{"Id", id}, {"Name", Platform::Format("商品{0}", id)}, {"RewardType", "CommonMat"}, {"Reward", 1000},
                {"BuyType", "Diamond"}, {"Cost", 10}, {"DailyLimit", 0}, {"RewardAdd", 0},
                {"ItemIcon", Platform::Format("Icon_{0}", id)}};
    // Ids from 2000 on are equipment boxes, paid with SourceGem. This comes before the caller's
    // fields are applied, so a case can still override the box values.
    if (id >= 2000) {
        row["RewardType"] = "HeadBox";
        row["BuyType"] = "SourceGem";
        row["Cost"] = 100;
        row["Reward"] = 1;
    }
    // The caller's fields go in last and win over the defaults, for goods and boxes alike.
    for (const auto& [key, value] : fields.items()) row[key] = value;
    return Row("DRShopDataTable", row);
}

// Keeps the shop tests on small fixed tables, so that the expected prices, names and icons can be
// worked out from this file. A test sets its rows and the role's belongings first, then opens the
// form, acts on it, and reads the outcome from the form, the role, the tips and the reward popup.
class ShopScreenTest : public MenuFixture {
protected:
    // The base set-up runs first; the tables set after it are the ones the tests see.
    void SetUp() override {
        MenuFixture::SetUp();
        Tables& tables = ConfigSystem::Instance().Tables();
        auto prop = [](const char* type, const char* name, const char* icon) {
            return Row("DRPropDataTable", {{"Type", type}, {"Quality", "Epic"}, {"Name", name}, {"Icon", icon}});
        };
        // These names and icons come back in the expectations: "金币" in the refusal toast,
        // Tex_Res_Gold beside a price in coins, "宠物水晶" in the price of a pet.
        tables.SetDRPropDataTable(FormTest::MakeTable<DRPropDataTable>(
            {prop("Gold", "金币", "Tex_Res_Gold"), prop("Diamond", "钻石", "Tex_Res_Diamond"), prop("SoulStone", "魂石", "Tex_Res_SoulStone"),
             prop("CommonMat", "普通材料", "Tex_Res_Common_Mat"), prop("PetCrystal", "宠物水晶", "Tex_Res_PetCrystal"),
             prop("HighPetCrystal", "高级宠物水晶", "Tex_Res_HighPetCrystal"), prop("HeadBox", "头盔宝箱", "ItemIcon_HeadBox")}));
        // The pets differ in what unlocks them, so one table covers several currencies as well as
        // 1090, whose type None makes it a pet that the shop does not sell for props.
        auto pet = [](int id, const char* unlock, int need) {
            return Row("DRPetTable", {{"Id", id}, {"Name", Platform::Format("宠物{0}", id)}, {"Quality", "Rare"}, {"AssetName", "FireDragon"},
                                      {"UnlockPropType", unlock}, {"UnlockNeed", need}, {"UpgradeProp", "PetCrystal"}});
        };
        tables.SetDRPetTable(FormTest::MakeTable<DRPetTable>({pet(1002, "PetCrystal", 300), pet(1003, "Diamond", 50),
                                                               pet(1006, "Gold", 1000), pet(1009, "HighPetCrystal", 3),
                                                               pet(1090, "None", 0)}));
        // Starts with unchanged rows. A test that needs others calls SetShop again before it opens
        // the form.
        SetShop({});
        // Boxes draw Legend, Inherit or Mythic pieces.
        auto head = [](int id, const char* quality) {
            return Row("DREquipTable", {{"Id", id}, {"Name", "烈焰之盔"}, {"Icon", Platform::Format("Equip_{0}", id)}, {"EquipType", "Head"},
                                        {"Career", Json::array({"Warrior"})}, {"Suit", 0}, {"Qualitys", Json::array({quality})}});
        };
        tables.SetDREquipTable(FormTest::MakeTable<DREquipTable>({head(301, "Legend"), head(304, "Inherit"), head(305, "Mythic")}));
        tables.SetDRUISoundTable(FormTest::MakeTable<DRUISoundTable>(
            {Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}}), Row("DRUISoundTable", {{"Id", 1001}, {"AssetName", "Close"}})}));
        // Shown tips are static and outlive a test, so LastTip could otherwise return one from an
        // earlier test.
        EquipTip::Clear();
    }

    // The shop table with the layout's ids, these rows changed.
    void SetShop(const std::map<int, Json>& changed) {
        // The whole table is rebuilt on each call, so changes from an earlier call do not carry
        // over. An id outside the two ranges below is ignored without a message.
        std::vector<Json> rows;
        for (int id = 1000; id <= 1014; ++id) rows.push_back(ShopRow(id, changed.contains(id) ? changed.at(id) : Json::object()));
        for (int id = 2000; id <= 2009; ++id) rows.push_back(ShopRow(id, changed.contains(id) ? changed.at(id) : Json::object()));
        ConfigSystem::Instance().Tables().SetDRShopDataTable(FormTest::MakeTable<DRShopDataTable>(rows));
    }
    // UpdatePropCount takes a difference, so the wanted total is turned into one: going from 1000
    // to 100 passes -900.
    void Set(PropType type, int64_t amount) { Role->UpdatePropCount(type, amount - Role->GetPropCount(type), false, false); }
    // The tab index travels to the form as a std::any holding an int. A failed open is recorded
    // here but does not stop the test, which is why callers assert on the result before using it.
    UIShopForm* Open(int tab = 0) {
        UIShopForm* form = OpenForm<UIShopForm>(UIFormId::UIShopForm, std::any(tab));
        EXPECT_NE(form, nullptr);
        return form;
    }
    // OnClickBuyShopItem takes a position in ShopItems, not a config id. An unknown id fails the
    // test and gives -1.
    int IndexOf(UIShopForm& form, int configId) {
        for (size_t i = 0; i < form.ShopItems().size(); ++i)
            if (form.ShopItems()[i]->m_ConfigId == configId) return static_cast<int>(i);
        ADD_FAILURE() << "no good " << configId;
        return -1;
    }
    static std::string Text(UIShopForm& form, const char* name) { return form.Field(name)->GetText(); }
    static std::string LastTip() { return EquipTip::Shown().empty() ? std::string() : EquipTip::Shown().back(); }
    // Reads the popup's active items and skips the inactive ones. With no popup open the list is
    // empty, so comparing it with expected entries fails instead of crashing.
    std::vector<std::string> PopupTexts() {
        std::vector<std::string> out;
        auto* popup = Form<UIRewardForm>(UIFormId::UIRewardForm);
        if (!popup) return out;
        for (RewardItem* item : popup->RewardItems())
            if (item->Node().ActiveSelf() && item->Txt()) out.push_back(item->Txt()->GetText());
        return out;
    }
};

TEST_F(ShopScreenTest, GoodsShowTheirAmountLimitAndTheIconOfWhatPays) {
    SetShop({{1003, {{"BuyType", "Coin"}, {"Cost", 50000}, {"DailyLimit", 10}}},
             {1011, {{"BuyType", "SourceGem"}, {"Cost", 30}}},
             {1001, {{"Reward", 100000}, {"Cost", 100}}}});
    // Recorded before the form opens: 4 of the 10 are used, so the line must read 6/10, the
    // remaining count first.
    Role->ShopData->RecordItemBuyData(1003, 4);
    UIShopForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Goods 1000 to 1014 make 15; the ten boxes are not part of ShopItems.
    EXPECT_EQ(form->ShopItems().size(), 15u);
    struct Case {
        int Id;
        const char* Amount, *Limit, *Cost, *CostIcon;
    };
    // Large amounts are shortened in units of 万 (10,000): 50000 becomes 5万 and 100000 becomes 10万,
    // while 1000 stays in digits. The icon follows BuyType, so Coin shows the gold icon and
    // SourceGem the soul stone icon.
    const Case cases[] = {
        {1003, "x1000", "每日限购6/10", "5万", "Tex_Res_Gold"},
        {1011, "x1000", "", "30", "Tex_Res_SoulStone"},
        {1001, "x10万", "", "100", "Tex_Res_Diamond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        ShopItem* good = form->Good(c.Id);
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->m_ItemNameTxt->GetText(), Platform::Format("商品{0}", c.Id));
        EXPECT_EQ(good->Icon(), Platform::Format("Icon_{0}", c.Id));
        EXPECT_EQ(good->m_NumberTxt->GetText(), c.Amount);
        EXPECT_EQ(good->m_LimitTxt_2->GetText(), c.Limit);
        EXPECT_EQ(good->m_CostTxt->GetText(), c.Cost);
        EXPECT_EQ(good->m_CostImg->SpriteName(), c.CostIcon);
    }
    EXPECT_EQ(Text(*form, "m_GoldTxt"), "0");
}

TEST_F(ShopScreenTest, TheBuyPageCountAndPriceFollowTheLimitTheCapAndWhatIsOwned) {
    // 1003 tests the daily limit, 1004 the money owned, and 1001 is so cheap that the cap of
    // twenty is what stops it.
    SetShop({{1003, {{"BuyType", "Coin"}, {"Cost", 100}, {"DailyLimit", 5}}},
             {1004, {{"BuyType", "Coin"}, {"Cost", 100}}},
             {1001, {{"Cost", 1}}}});
    struct Case {
        const char* Name;
        int Id;  // a good, or a box from 2000 on
        int BoughtToday;
        PropType Currency;
        int64_t Owned;
        int Adds;  // add clicks after opening
        int Count;
        bool Add, Remove;
        const char* Cost;
    };
    // A limited good opens at the rest of its day (5 - 2 = 3), an unlimited one at 1, a box at 20.
    // Eight adds on 1004 give 9 for 900, exactly what is owned, so the price is white and one more
    // add is allowed. The ninth gives 10 for 1000, which turns the price red and disables the add
    // button. The 25 adds on 1001 stop at 20.
    const Case cases[] = {
        {"a day's limit used up", 1003, 5, PropType::Gold, 10000, 0, 0, false, false, "[Gold] <color=white>0</color>"},
        {"the rest of the day's limit", 1003, 2, PropType::Gold, 10000, 0, 3, false, true, "[Gold] <color=white>300</color>"},
        {"unlimited, up to twenty", 1001, 0, PropType::Diamond, 1000, 25, 20, false, true, "[Dimaond] <color=white>20</color>"},
        {"900 gold at nine", 1004, 0, PropType::Gold, 900, 8, 9, true, true, "[Gold] <color=white>900</color>"},
        {"900 gold at ten", 1004, 0, PropType::Gold, 900, 9, 10, false, true, "[Gold] <color=red>1000</color>"},
        {"an equipment box", 2002, 0, PropType::SoulStone, 500, 0, 20, false, true, "[Stone] <color=red>2000</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The role is shared by all cases, so purchases recorded for an earlier case must go
        // before this one's are entered.
        Role->ShopData->ItemBuyData.clear();
        if (c.BoughtToday > 0) Role->ShopData->RecordItemBuyData(c.Id, c.BoughtToday);
        Set(c.Currency, c.Owned);
        UIShopForm* form = Open();
        ASSERT_NE(form, nullptr);
        // Boxes are bought by config id, goods by their position in the list.
        if (c.Id >= 2000) form->OnClickBuyEquipBox(c.Id);
        else form->OnClickBuyShopItem(IndexOf(*form, c.Id));
        ASSERT_TRUE(form->BuyPage()->ActiveSelf());
        // Clicks on the buttons as a player makes them: a disabled button does nothing.
        for (int i = 0; i < c.Adds; ++i) Platform::UIDriver::Click("m_BuyPage/Panel/m_AddBtn");
        EXPECT_EQ(form->BuyNumber(), c.Count);
        EXPECT_EQ(Text(*form, "m_ItemNumber"), std::to_string(c.Count));
        EXPECT_EQ(form->AddBtn()->Interactable(), c.Add);
        EXPECT_EQ(form->RemoveBtn()->Interactable(), c.Remove);
        EXPECT_EQ(Text(*form, "m_CostTxt"), c.Cost);
        EXPECT_EQ(Text(*form, "m_ItemTitle"), Platform::Format("确认购买 <color=white>商品{0}</color>", c.Id));
        EXPECT_EQ(form->ItemIcon()->SpriteName(), Platform::Format("Icon_{0}", c.Id));
        // Closing the form lets the next case open it again with its own count and money.
        CloseForm(UIFormId::UIShopForm);
    }
}

TEST_F(ShopScreenTest, ConfirmPaysThroughTheRulesAndHidesThePageAlsoWhenRefused) {
    SetShop({{1003, {{"BuyType", "Coin"}, {"Cost", 100}, {"DailyLimit", 5}}}});
    Set(PropType::Gold, 1000);
    UIShopForm* form = Open();
    ASSERT_NE(form, nullptr);
    const int index = IndexOf(*form, 1003);
    form->OnClickBuyShopItem(index);
    // The page opens at 5, the whole day's limit. Two removals leave 3, so confirming costs 3 ×
    // 100 gold, gives 3 × 1000 material and leaves 2 of 5 for the day.
    form->OnClickUpdateBuyNumber(false);
    form->OnClickUpdateBuyNumber(false);
    // The overload without an argument confirms the open page; the one with an index opens it.
    form->OnClickBuyShopItem();
    Frames(2);
    EXPECT_FALSE(form->BuyPage()->ActiveSelf());
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 700);
    EXPECT_EQ(Role->GetPropCount(PropType::CommonMat), 3000);
    EXPECT_EQ(form->Good(1003)->m_LimitTxt_2->GetText(), "每日限购2/5");
    EXPECT_EQ(Text(*form, "m_GoldTxt"), "700");
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"3000"}));
    // Closed so that the popup check further down does not read this purchase's entry.
    CloseForm(UIFormId::UIRewardForm);

    // The rest of the day costs more than is owned: the rule refuses, the page goes all the same.
    Set(PropType::Gold, 100);
    // Opens at the 2 left for the day, which cost 200 against the 100 owned.
    form->OnClickBuyShopItem(index);
    form->OnClickBuyShopItem();
    EXPECT_EQ(LastTip(), "<color=#F75826>金币</color>不足");
    EXPECT_FALSE(form->BuyPage()->ActiveSelf());
    EXPECT_EQ(Role->GetPropCount(PropType::CommonMat), 3000);

    // A day used up opens with 0 and is refused with the day's toast.
    Role->ShopData->RecordItemBuyData(1003, 2);
    // There is gold enough again, so the refusal can come from the daily limit alone: 3 bought
    // plus the 2 just recorded make 5.
    Set(PropType::Gold, 1000);
    form->OnClickBuyShopItem(index);
    EXPECT_EQ(form->BuyNumber(), 0);
    form->OnClickBuyShopItem();
    EXPECT_EQ(LastTip(), "今日次数已用完，请明日再来");
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 1000);

    // Twenty boxes with a backpack that holds them; one popup entry per item.
    Set(PropType::SoulStone, 2000);
    // The boxes are on the third tab, which is switched to and given two frames before the box is
    // clicked.
    form->Toggles()[2]->SetIsOn(true);
    Frames(2);
    ASSERT_TRUE(Platform::UIDriver::Click("EquipBox_2000/m_Button"));
    EXPECT_EQ(form->BuyNumber(), 20);
    form->OnClickBuyShopItem();
    Frames(2);
    // 20 × 100 spends all 2000 soul stones, and a reward of 1 per box makes 20 backpack items.
    EXPECT_EQ(Role->GetPropCount(PropType::SoulStone), 0);
    EXPECT_EQ(Role->EquipData->BackpackItems.size(), 20u);
    EXPECT_EQ(PopupTexts().size(), 20u);
}

TEST_F(ShopScreenTest, AVideoGoodIsTakenAtOnceAndGrowsWithEachVideo) {
    // The reward is 50000 plus 5000 for each video recorded.
    SetShop({{1002, {{"BuyType", "AD"}, {"RewardType", "Gold"}, {"Reward", 50000}, {"RewardAdd", 5000}, {"DailyLimit", 5}, {"Cost", 0}}}});
    // The no-ads card pays a video at once.
    GameData::UpdatePropCount(PropType::NoAD, 1);
    // Videos are recorded apart from purchases: this one raises the amount to 55000 (x5.5万) but
    // leaves the limit at 5/5.
    Role->ShopData->RecordItemADData(1002);
    UIShopForm* form = Open();
    ASSERT_NE(form, nullptr);
    ShopItem* good = form->Good(1002);
    EXPECT_EQ(good->m_NumberTxt->GetText(), "x5.5万");
    EXPECT_EQ(good->m_LimitTxt->GetText(), "(5/5)");
    // A video good has its limit in m_LimitTxt and lacks the second text that the priced goods
    // use.
    EXPECT_EQ(good->m_LimitTxt_2, nullptr);
    ASSERT_TRUE(Platform::UIDriver::Click("ShopItem_1002/m_Button"));
    Frames(2);
    EXPECT_FALSE(form->BuyPage()->ActiveSelf());
    // The video just taken counts towards its own reward: 50000 + 2 × 5000 = 60000.
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), 60000);
    EXPECT_EQ(good->m_NumberTxt->GetText(), "x6万");
    EXPECT_EQ(good->m_LimitTxt->GetText(), "(4/5)");
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"6万"}));
    // The card is held through GameData, not through this test's role, so it is taken back here.
    GameData::UpdatePropCount(PropType::NoAD, -1);
}

TEST_F(ShopScreenTest, PetsForPropsForTheStoreAndOwned) {
    // An owned pet has its buy button disabled. Pet 1002 keeps its button although 100 crystals do
    // not cover its 300; the refusal comes on confirming.
    Role->PetData->GetPet(1006, false);
    Set(PropType::PetCrystal, 100);
    Set(PropType::Diamond, 60);
    SetShop({{1003, {{"BuyType", "Coin"}, {"Cost", 100}}}});
    UIShopForm* form = Open(1);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Toggles()[1]->IsOn());
    EXPECT_TRUE(form->Scrolls()[1]->ActiveSelf());
    EXPECT_FALSE(form->Scrolls()[0]->ActiveSelf());
    EXPECT_FALSE(form->PetGood(1006)->m_Btn->Interactable());
    EXPECT_TRUE(form->PetGood(1002)->m_Btn->Interactable());
    EXPECT_EQ(form->PetGood(1002)->m_CostTxt->GetText(), "300");
    EXPECT_EQ(form->PetGood(1002)->m_CostImg->SpriteName(), "Tex_Res_PetCrystal");
    EXPECT_EQ(form->PetGood(1002)->m_Icon->SpriteName(), "Pet_FireDragon_Icon");
    // With no price to show, the button carries words instead.
    EXPECT_EQ(form->PetGood(1090)->m_CostTxt->GetText(), "前往获取");

    // Not sold here: the store page of the settings, and no buy page. (An address the browser
    // helper refuses, so that no browser starts here.)
    Platform::AppConfig::Instance().LoadText(R"({"Links": {"PetStorePage": "store://pets"}})");
    form->OnClickBuyPet(1090);
    // Puts the settings back as soon as the click has used them, so the test address does not stay
    // in the shared instance.
    Platform::AppConfig::Instance().Reset();
    EXPECT_FALSE(form->BuyPage()->ActiveSelf());
    EXPECT_TRUE(Logs.Contains("Not opening 'store://pets'"));

    // A pet for pet crystals after a good: its own price in words, never the good's.
    form->OnClickBuyShopItem(IndexOf(*form, 1003));
    // The good's page is deliberately still open. The pet must replace the pending good, or the
    // price would read 100 gold and the confirm below would buy the wrong thing.
    form->OnClickBuyPet(1002);
    EXPECT_EQ(Text(*form, "m_ItemTitle"), "确认购买 <color=white>宠物1002</color>");
    EXPECT_EQ(form->ItemIcon()->SpriteName(), "Pet_FireDragon_Icon");
    EXPECT_EQ(Text(*form, "m_ItemNumber"), "1");
    EXPECT_FALSE(form->AddBtn()->Interactable());
    EXPECT_FALSE(form->RemoveBtn()->Interactable());
    // Pet crystals are written by their name from the prop table, where gold and diamonds use a
    // bracketed tag. Red means that the 100 owned fall short.
    EXPECT_EQ(Text(*form, "m_CostTxt"), "宠物水晶 <color=red>300</color>");
    form->OnClickBuyShopItem();
    EXPECT_EQ(LastTip(), "道具不足");
    EXPECT_FALSE(Role->PetData->HasPet(1002));

    form->OnClickBuyPet(1003);
    EXPECT_EQ(Text(*form, "m_CostTxt"), "[Dimaond] <color=white>50</color>");
    // The same confirm serves goods, boxes and pets. Here 60 - 50 leaves 10 diamonds, and the open
    // form must show the new total and disable the pet's button without being reopened.
    form->OnClickBuyShopItem();
    Frames(2);
    EXPECT_TRUE(Role->PetData->HasPet(1003));
    EXPECT_EQ(Role->GetPropCount(PropType::Diamond), 10);
    EXPECT_EQ(Text(*form, "m_DiamondTxt"), "10");
    EXPECT_FALSE(form->PetGood(1003)->m_Btn->Interactable());
    EXPECT_FALSE(form->BuyPage()->ActiveSelf());
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"1"}));
    CloseForm(UIFormId::UIRewardForm);
    CloseForm(UIFormId::UIShopForm);

    // Another role: its own pets, on the tab asked for.
    PlayerData::RoleData = RoleData::CreateRole(RoleCareer::Archer, Platform::DateTime::FromParts(2026, 12, 2, 8, 0, 0, 0, Platform::DateTimeKind::Local));
    // The form was closed before the role changed and is built anew here. Pets 1003 and 1006
    // belonged to the first role, so both are for sale again.
    form = Open(0);
    EXPECT_TRUE(form->PetGood(1003)->m_Btn->Interactable());
    EXPECT_TRUE(form->PetGood(1006)->m_Btn->Interactable());
    EXPECT_TRUE(form->Scrolls()[0]->ActiveSelf());
    EXPECT_FALSE(form->Scrolls()[1]->ActiveSelf());
}

// Our own content: every pet for sale costs pet crystals of one kind or the other.
TEST(ShopContent, EveryPetForSaleCostsPetCrystals) {
    // A plain TEST without the fixture, so the check runs on the loaded tables and not on the
    // small ones above.
    ConfigSystem::Instance().Load();
    int sold = 0;
    for (const DRPet* row : ConfigSystem::Instance().Tables().DRPetTable().DataList()) {
        // Type None marks a pet that is not sold for props, so it has no price to check.
        if (row->UnlockPropType == PropType::None) continue;
        ++sold;
        EXPECT_TRUE(row->UnlockPropType == PropType::PetCrystal || row->UnlockPropType == PropType::HighPetCrystal) << row->Id;
        EXPECT_GT(row->UnlockNeed, 0) << row->Id;
    }
    // Without this the test would pass on an empty table or one with no pets for sale.
    EXPECT_GT(sold, 0);
}

// Headless screenshots of the three tabs and the buy page on our own content, for the eye.
TEST_F(ShopScreenTest, ScreenshotsOfEachTabAndTheBuyPageDrawEveryIcon) {
    // Loaded after SetUp and before the form opens, so that the screens show these tables in place
    // of the small ones.
    ConfigSystem::Instance().Load();
    Set(PropType::Gold, 1234567);
    Set(PropType::Diamond, 860);
    Set(PropType::SoulStone, 450);
    Role->PetData->GetPet(1002, false);
    Role->ShopData->RecordItemBuyData(1003, 3);
    UIShopForm* form = Open(0);
    ASSERT_NE(form, nullptr);
    Frames(5);
    const std::string bin = EMBERHOLD_BINARY_DIR;
    const char* names[] = {"shop_props.png", "shop_pets.png", "shop_boxes.png"};
    for (int tab = 0; tab < 3; ++tab) {
        form->Toggles()[static_cast<size_t>(tab)]->SetIsOn(true);
        Frames(2);
        EXPECT_TRUE(form->Scrolls()[static_cast<size_t>(tab)]->ActiveSelf());
        EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/" + names[tab]));
    }
    // The loop ends on the boxes tab; going back puts the goods behind the buy page in the next
    // picture.
    form->Toggles()[0]->SetIsOn(true);
    form->OnClickBuyShopItem(IndexOf(*form, 1003));
    Frames(2);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/shop_buy.png"));
    // Opened over the good's page without closing it, so the second picture shows the same page
    // switched to a pet.
    form->OnClickBuyPet(1003);
    Frames(2);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/shop_buy_pet.png"));
    // A missing image is replaced by a placeholder and the screenshot still succeeds, so the log
    // is what reveals it.
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
    EXPECT_FALSE(Logs.Contains("has no shop row"));
}

}  // namespace
}  // namespace GameLogic::MenuTest
