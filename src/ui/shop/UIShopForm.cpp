/*
 * Binds the goods of the shop layout to their config rows by the id in each node's name, and turns
 * a press into an offer on one shared buy page. A press on a good or box stores the row and count
 * in m_ConfigItem, m_ShopItem and m_BuyNumber; a pet press clears m_ConfigItem and stores m_PetId,
 * and the confirm button picks the rule to call from these fields. Video goods skip the page.
 * Grants come back through the event bus to OnBuyShopItem, while a pet purchase is refreshed at
 * the confirm. OnInit must have filled the item lists before OnOpen refreshes them and subscribes.
 */
#include "src/ui/shop/UIShopForm.h"

#include <optional>
#include <string_view>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/framework/NodeNames.h"
#include "src/ui/shop/StorePages.h"

namespace GameLogic {

namespace {

// Skips a null text, so a good that lacks one of its text nodes still shows the rest.
void SetText(Platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The nodes below root whose names carry the prefix and an id, in tree order.
void Collect(Platform::UINode& root, std::string_view prefix, std::vector<Platform::UINode*>& out) {
    for (const auto& child : root.Children()) {
        // A match ends the descent: nodes below a matched good are not searched, so a good nested
        // in another of the same prefix is not collected.
        if (NodeNames::NameNumber(child->Name(), prefix)) out.push_back(child.get());
        else Collect(*child, prefix, out);
    }
}

std::vector<Platform::UINode*> Collect(Platform::UINode& root, std::string_view prefix) {
    std::vector<Platform::UINode*> out;
    Collect(root, prefix, out);
    return out;
}

// The caller names Row; Table and Key are deduced. The accessor is passed as a member pointer so
// that it too runs inside the try: a failing table and a failing lookup both end as a logged error
// and null, and callers need only one null check.
template <class Row, class Table, class Key>
const Row* RowOf(const Table& (Tables::*table)(), const Key& key) {
    try {
        return (ConfigSystem::Instance().Tables().*table)().GetOrDefault(key);
    } catch (const std::exception& e) {
        Platform::Log::Error("The shop cannot read a table: {0}", e.what());
        return nullptr;
    }
}

// Without a role in play everything counts as 0 owned, so any price above 0 is shown in red.
int64_t Owned(PropType type) {
    const auto& role = PlayerData::RoleData;
    return role ? role->GetPropCount(type) : 0;
}

// Without a role or its shop record nothing counts as bought, so the full daily limit is shown as
// remaining.
int BoughtTodayOf(const DRShopData& row) {
    const auto& role = PlayerData::RoleData;
    return role && role->ShopData ? role->ShopData->GetShopItemBuyData(row.Id) : 0;
}

// What a buy type pays with on the buy page, and its picture-text price; None for the others.
struct Currency {
    PropType Prop = PropType::None;
    // Slot {0} takes the price and {1} the colour. It is null whenever Prop is None, so Prop must
    // be checked before formatting.
    const char* Format = nullptr;
};

Currency CurrencyOf(BuyType type) {
    switch (type) {
        case BuyType::Coin: return {PropType::Gold, "[Gold] <color={1}>{0}</color>"};
        case BuyType::SourceGem: return {PropType::SoulStone, "[Stone] <color={1}>{0}</color>"};
        case BuyType::Diamond: return {PropType::Diamond, "[Dimaond] <color={1}>{0}</color>"};
        default: return {};
    }
}

// Owning exactly the price is enough: 100 owned for a price of 100 is white, 99 is red.
const char* Colour(int64_t owned, int64_t price) { return owned < price ? "red" : "white"; }

}  // namespace

// ---- prop good ----

ShopItem::ShopItem(Platform::UINode& node) : Platform::UIComponent(node) {
    // A node named "ShopItem_12" gives 12. OnInit adds this component only to nodes that Collect
    // matched with the same prefix, so the 0 is for a node that got it in another way.
    m_ConfigId = NodeNames::NameNumber(node.Name(), Prefix).value_or(0);
    m_IconImg = EquipScreens::Find<Platform::UIImage>(node, "m_IconImg");
    m_ItemNameTxt = EquipScreens::Find<Platform::Text>(node, "m_ItemNameTxt");
    m_NumberTxt = EquipScreens::Find<Platform::Text>(node, "m_NumberTxt");
    m_LimitTxt = EquipScreens::Find<Platform::Text>(node, "m_LimitTxt");
    m_LimitTxt_2 = EquipScreens::Find<Platform::Text>(node, "m_LimitTxt_2");
    m_CostTxt = EquipScreens::Find<Platform::Text>(node, "m_CostTxt");
    m_CostImg = EquipScreens::Find<Platform::UIImage>(node, "m_CostImg");
}

void ShopItem::InitView(std::function<void()> clickEvent) {
    m_ClickEvent = std::move(clickEvent);
    m_Button = Node().GetComponentInChildren<Platform::Button>(true);
    // Each call of InitView adds one more listener, so it belongs in the one-time setup; OnInit
    // calls it once per good.
    if (m_Button) m_Button->OnClick.AddListener([this] {
        if (m_ClickEvent) m_ClickEvent();
    });
    else Platform::Log::Error("Shop good {0} has no button.", m_ConfigId);
    // Looked up after the button is bound, so a press on a blank good still reaches the form,
    // which finds Config null and offers nothing. The pointer is kept, and later refreshes use it
    // without a new lookup.
    Config = RowOf<DRShopData>(&Tables::DRShopDataTable, m_ConfigId);
    if (!Config) {
        Platform::Log::Error("Shop good {0} has no shop row; it is shown blank.", m_ConfigId);
        return;
    }
    if (m_IconImg) m_IconImg->SetSprite(Config->ItemIcon);
    SetText(m_ItemNameTxt, Config->Name);
    // A video good has no price to show, so the fixed amount, the limit line and the currency icon
    // below are left out for it.
    if (Config->BuyType == BuyType::AD) {
        WriteVideoView();
        return;
    }
    SetText(m_NumberTxt, Platform::Format("x{0}", StaticUtility::LongToString_C(Config->Reward, 3)));
    WriteLimitLine();
    SetText(m_CostTxt, StaticUtility::LongToString_C(Config->Cost, 3));
    // The list price shows the icon of what pays it.
    const PropType currency = Config->BuyType == BuyType::Coin        ? PropType::Gold
                              : Config->BuyType == BuyType::SourceGem ? PropType::SoulStone
                                                                      : PropType::Diamond;
    // Every buy type but Coin and SourceGem falls to the diamond icon. If the prop has no row, the
    // sprite set in the layout stays.
    if (const DRPropData* prop = EquipScreens::PropRow(currency); prop && m_CostImg) m_CostImg->SetSprite(prop->Icon);
}

// Name, icon and price come from the fixed row and need no refresh; only the texts that depend on
// the role's counts are rewritten. A blank good has nothing to rewrite.
void ShopItem::UpdateRewardView() {
    if (!Config) return;
    if (Config->BuyType == BuyType::AD) WriteVideoView();
    else WriteLimitLine();
}

const std::string& ShopItem::Icon() const {
    // The method returns a reference, so the empty result needs a string that outlives the call.
    static const std::string none;
    return m_IconImg ? m_IconImg->SpriteName() : none;
}

void ShopItem::WriteVideoView() {
    const auto& role = PlayerData::RoleData;
    const int64_t watched = role && role->ShopData ? role->ShopData->GetShopItemADData(*Config) : 0;
    // The amount grows with the video count: Reward 100, RewardAdd 50 and a count of 3 give 250.
    // The casts come before the multiplication, so the product is computed in 64 bits.
    const int64_t amount = static_cast<int64_t>(Config->Reward) + static_cast<int64_t>(Config->RewardAdd) * watched;
    SetText(m_NumberTxt, Platform::Format("x{0}", StaticUtility::LongToString_C(amount, 3)));
    // The remaining number uses the day's purchases, not the video count above: a limit of 5 with
    // 2 bought reads (3/5).
    SetText(m_LimitTxt, Platform::Format("({0}/{1})", Config->DailyLimit - BoughtTodayOf(*Config), Config->DailyLimit));
}

void ShopItem::WriteLimitLine() {
    if (!m_LimitTxt_2) return;
    // A DailyLimit of 0 or less means no limit. The text is then emptied, or the layout's own text
    // would stay visible. With a limit of 10 and 3 bought the line ends in 7/10.
    if (Config->DailyLimit > 0)
        m_LimitTxt_2->SetText(Platform::Format("每日限购{0}/{1}", Config->DailyLimit - BoughtTodayOf(*Config), Config->DailyLimit));
    else
        m_LimitTxt_2->SetText("");
}

// ---- pet good ----

ShopPetItem::ShopPetItem(Platform::UINode& node) : Platform::UIComponent(node) {
    m_PetId = NodeNames::NameNumber(node.Name(), Prefix).value_or(0);
    m_Btn = EquipScreens::Find<Platform::Button>(node, "m_Btn");
    m_NameTxt = EquipScreens::Find<Platform::Text>(node, "m_NameTxt");
    m_Icon = EquipScreens::Find<Platform::UIImage>(node, "m_Icon");
    m_CostImg = EquipScreens::Find<Platform::UIImage>(node, "m_CostImg");
    m_CostTxt = EquipScreens::Find<Platform::Text>(node, "m_CostTxt");
}

void ShopPetItem::InitView(std::function<void(int)> action) {
    m_Action = std::move(action);
    // Set before the row lookup, so the button follows ownership even for a pet shown blank.
    UpdateBtnState();
    if (m_Btn) m_Btn->OnClick.AddListener([this] {
        if (m_Action) m_Action(m_PetId);
    });
    else Platform::Log::Error("Shop pet {0} has no button.", m_PetId);
    const DRPet* row = RowOf<DRPet>(&Tables::DRPetTable, m_PetId);
    if (!row) {
        Platform::Log::Error("Shop pet {0} has no pet row; it is shown blank.", m_PetId);
        return;
    }
    SetText(m_NameTxt, row->Name);
    if (m_Icon) m_Icon->SetSprite(Platform::Format("Pet_{0}_Icon", row->AssetName));
    // A pet with no unlock prop has no price in the game: words replace the price, the currency
    // icon is left alone, and a press opens the store page instead of the buy page.
    if (row->UnlockPropType == PropType::None) {
        SetText(m_CostTxt, "前往获取");
        return;
    }
    if (const DRPropData* prop = EquipScreens::PropRow(row->UnlockPropType); prop && m_CostImg) m_CostImg->SetSprite(prop->Icon);
    SetText(m_CostTxt, StaticUtility::LongToString_C(row->UnlockNeed, 3));
}

void ShopPetItem::UpdateBtnState() {
    const auto& role = PlayerData::RoleData;
    // Without a role or its pet record the pet counts as not owned and the button stays active;
    // the confirm step tests for both again.
    const bool owned = role && role->PetData && role->PetData->HasPet(m_PetId);
    if (m_Btn) m_Btn->SetInteractable(!owned);
}

// ---- screen ----

void UIShopForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Bind yields a reference, so these pointers are not null after OnInit and are used without
    // checks, unlike the goods' own fields.
    m_GoldTxt = &Bind<Platform::Text>("m_GoldTxt");
    m_DiamondTxt = &Bind<Platform::Text>("m_DiamondTxt");
    m_SourceStoneTxt = &Bind<Platform::Text>("m_SourceStoneTxt");
    m_BuyPage = &BindNode("m_BuyPage");
    m_ItemTitle = &Bind<Platform::Text>("m_BuyPage/Panel/m_ItemTitle");
    m_ItemIcon = &Bind<Platform::UIImage>("m_BuyPage/Panel/m_ItemIcon");
    m_ItemNumber = &Bind<Platform::Text>("m_BuyPage/Panel/m_ItemNumber");
    m_AddBtn = &Bind<Platform::Button>("m_BuyPage/Panel/m_AddBtn");
    m_RemoveBtn = &Bind<Platform::Button>("m_BuyPage/Panel/m_RemoveBtn");
    m_CostTxt = &Bind<Platform::Text>("m_BuyPage/Panel/m_CostTxt");
    BindCloseButton(*this);

    // Tabs and panels are paired by position. A child of m_Toggles without a Toggle takes no
    // index, while every child of m_Scrolls counts as a panel. The lists are cleared first so that
    // a repeated OnInit does not append to old entries.
    m_Toggles.clear();
    for (const auto& tab : BindNode("m_Toggles").Children())
        if (auto* toggle = tab->GetComponent<Platform::Toggle>()) m_Toggles.push_back(toggle);
    m_Scrolls.clear();
    for (const auto& scroll : BindNode("m_Scrolls").Children()) m_Scrolls.push_back(scroll.get());
    if (m_Toggles.size() != m_Scrolls.size())
        Platform::Log::Error("The shop has {0} tabs for {1} panels.", m_Toggles.size(), m_Scrolls.size());
    // The toggle group shows the panel of the tab that is on.
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        m_Toggles[i]->OnValueChanged.AddListener([this, i](bool on) {
            // The bound matters when the layout has more tabs than panels, which above is only
            // logged: a surplus tab then switches no panel.
            if (i < m_Scrolls.size()) m_Scrolls[i]->SetActive(on);
        });
    }

    m_ShopItems.clear();
    for (Platform::UINode* node : Collect(CachedTransform(), ShopItem::Prefix)) m_ShopItems.push_back(node->AddComponent<ShopItem>());
    // The handler captures the index, not the item, so the order of m_ShopItems must not change
    // once the buttons are bound.
    for (int i = static_cast<int>(m_ShopItems.size()) - 1; i >= 0; --i)
        m_ShopItems[static_cast<size_t>(i)]->InitView([this, i] { OnClickBuyShopItem(i); });
    m_PetItems.clear();
    for (Platform::UINode* node : Collect(CachedTransform(), ShopPetItem::Prefix)) m_PetItems.push_back(node->AddComponent<ShopPetItem>());
    for (ShopPetItem* pet : m_PetItems) pet->InitView([this](int petId) { OnClickBuyPet(petId); });
    // Boxes get no component of their own. Only the id is captured, and the shop row is looked up
    // at each press, so a box without a row shows up in the log only then.
    for (Platform::UINode* node : Collect(CachedTransform(), EquipBoxPrefix)) {
        const int id = NodeNames::NameNumber(node->Name(), EquipBoxPrefix).value_or(0);
        auto* button = node->GetComponentInChildren<Platform::Button>(true);
        if (button) button->OnClick.AddListener([this, id] { OnClickBuyEquipBox(id); });
        else Platform::Log::Error("Equipment box {0} has no button.", id);
    }

    m_AddBtn->OnClick.AddListener([this] { OnClickUpdateBuyNumber(true); });
    m_RemoveBtn->OnClick.AddListener([this] { OnClickUpdateBuyNumber(false); });
    // This is the overload without an index: it acts on the choice stored by the last press.
    Bind<Platform::Button>("m_BuyPage/Panel/m_BuyBtn").OnClick.AddListener([this] { OnClickBuyShopItem(); });
    Bind<Platform::Button>("m_BuyPage/Panel/m_BuyPageCloseBtn").OnClick.AddListener([this] {
        ClickSound(1);
        // Only hides the page. The stored choice stays, which is harmless to the next offer
        // because each press sets the fields its confirm reads before the page is shown.
        m_BuyPage->SetActive(false);
    });
}

void UIShopForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The flag keeps a second opening without a close from subscribing twice, which would bring
    // two popups per grant. It holds the result of Subscribe, so a failed attempt is repeated at
    // the next opening.
    if (!m_Subscribed)
        m_Subscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::ShopItemViewChangeEventId, this,
                                                                &UIShopForm::OnBuyShopItem);
    int tab = 0;
    // The cast matches exactly int: an index passed as size_t or as an enum is not recognised and
    // ends in the warning. Empty user data picks tab 0 silently.
    if (const int* index = std::any_cast<int>(&userData)) tab = *index;
    else if (userData.has_value()) Platform::Log::Warning("The shop was opened with user data that is no tab index; it shows tab 0.");
    // A layout without toggles also lands here, since even 0 is out of range; ShowTab then returns
    // at once.
    if (tab < 0 || tab >= static_cast<int>(m_Toggles.size())) {
        Platform::Log::Warning("The shop has no tab {0}; it shows tab 0.", tab);
        tab = 0;
    }
    ShowTab(tab);
    // A page left open by the last visit is not shown again.
    m_BuyPage->SetActive(false);
    WriteCurrencies();
    // These texts depend on the role's daily counts, which can change while the shop is closed, so
    // they are rewritten at every opening.
    for (int i = static_cast<int>(m_ShopItems.size()) - 1; i >= 0; --i) m_ShopItems[static_cast<size_t>(i)]->UpdateRewardView();
    // The pet buttons follow the role in play, which may have changed since the form was made.
    for (ShopPetItem* pet : m_PetItems) pet->UpdateBtnState();
}

void UIShopForm::OnClose(bool isShutdown, const std::any& userData) {
    // The bus is given this form and the same method as in OnOpen. Left subscribed, a closed shop
    // would still open the popup for grants made elsewhere.
    if (m_Subscribed)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::ShopItemViewChangeEventId, this, &UIShopForm::OnBuyShopItem);
    m_Subscribed = false;
    UGuiForm::OnClose(isShutdown, userData);
}

void UIShopForm::ShowTab(int index) {
    if (m_Toggles.empty()) return;
    // The index is not checked here: the caller must pass one within m_Toggles, as OnOpen does.
    m_Toggles[static_cast<size_t>(index)]->SetIsOn(true);
    for (size_t i = 0; i < m_Scrolls.size(); ++i) {
        // The panels are set directly as well as through the toggle's listener, so the right one
        // shows even if the toggle was already on and reports no change.
        m_Scrolls[i]->SetActive(static_cast<int>(i) == index);
        // Hidden panels are reset too, so no tab keeps the scroll position of the last visit.
        if (auto* scroll = m_Scrolls[i]->GetComponent<Platform::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void UIShopForm::WriteCurrencies() {
    SetText(m_GoldTxt, StaticUtility::LongToString_C(Owned(PropType::Gold), 3));
    SetText(m_DiamondTxt, StaticUtility::LongToString_C(Owned(PropType::Diamond), 3));
    SetText(m_SourceStoneTxt, StaticUtility::LongToString_C(Owned(PropType::SoulStone), 3));
}

int UIShopForm::BoughtToday(const DRShopData& row) const { return BoughtTodayOf(row); }

void UIShopForm::OnClickBuyShopItem(int index) {
    ClickSound();
    if (index < 0 || index >= static_cast<int>(m_ShopItems.size())) return;
    m_ShopItem = m_ShopItems[static_cast<size_t>(index)];
    // Stored before the null check, so a press on a blank good also drops the row chosen earlier.
    m_ConfigItem = m_ShopItem->Config;
    m_BuyNumber = 1;
    if (!m_ConfigItem) return;
    const auto& role = PlayerData::RoleData;
    // A video good goes straight to the shop rule with a count of 1. m_ShopItem is already set, so
    // the announcement that follows refreshes this good.
    if (m_ConfigItem->BuyType == BuyType::AD) {
        if (role && role->ShopData) role->ShopData->BuyItem(*m_ConfigItem, 1);
        return;
    }
    // A limited good opens at all that is left today: a limit of 5 with 2 bought starts at 3. With
    // nothing left it is 0, and both count buttons are off. An unlimited good starts at 1.
    if (m_ConfigItem->DailyLimit > 0) m_BuyNumber = m_ConfigItem->DailyLimit - BoughtToday(*m_ConfigItem);
    ShowBuyPage();
}

void UIShopForm::OnClickBuyEquipBox(int id) {
    ClickSound();
    // The null marks the offer as a box: the confirm then calls BuyEquipBox instead of BuyItem,
    // and OnBuyShopItem has no good to refresh.
    m_ShopItem = nullptr;
    // Boxes open at the maximum, so for a row without a daily limit the add button starts disabled
    // and the player counts down from 20.
    m_BuyNumber = MaxBuyNumber;
    m_ConfigItem = RowOf<DRShopData>(&Tables::DRShopDataTable, id);
    if (!m_ConfigItem) {
        Platform::Log::Error("Equipment box {0} has no shop row; nothing is offered.", id);
        return;
    }
    ShowBuyPage();
}

// Needs m_ConfigItem to be set; both callers return earlier when the row is missing.
void UIShopForm::ShowBuyPage() {
    m_BuyPage->SetActive(true);
    m_ItemTitle->SetText(Platform::Format("确认购买 <color=white>{0}</color>", m_ConfigItem->Name));
    m_ItemIcon->SetSprite(m_ConfigItem->ItemIcon);
    UpdateBuyPage();
}

void UIShopForm::UpdateBuyPage() {
    // A pet offer has no shop row; its texts and buttons are written by OnClickBuyPet and must not
    // be replaced here.
    if (!m_ConfigItem) return;
    const DRShopData& row = *m_ConfigItem;
    m_ItemNumber->SetText(std::to_string(m_BuyNumber));
    // A limited row allows what is left today, any other row 20. With a limit of 5 and 2 bought
    // the cap is 3, so adding works at 2 and stops at 3.
    const int cap = row.DailyLimit > 0 ? row.DailyLimit - BoughtToday(row) : MaxBuyNumber;
    bool addable = m_BuyNumber < cap;
    const Currency currency = CurrencyOf(row.BuyType);
    if (currency.Prop != PropType::None) {
        // With a cost of 100 and 250 owned, a count of 2 costs 200 and can still be raised; at 3
        // the price of 300 turns red and adding stops. So the count can go one step past what the
        // player can pay, but no further. The cast keeps the product in 64 bits.
        const int64_t price = static_cast<int64_t>(m_BuyNumber) * row.Cost;
        const int64_t owned = Owned(currency.Prop);
        m_CostTxt->SetText(Platform::Format(currency.Format, price, Colour(owned, price)));
        // The price of the count shown, not of one more.
        addable = addable && owned >= price;
    }
    m_AddBtn->SetInteractable(addable);
    m_RemoveBtn->SetInteractable(m_BuyNumber > 1);
}

void UIShopForm::OnClickUpdateBuyNumber(bool isAdd) {
    ClickSound();
    // The count is not clamped here. Its range is held by the button states that UpdateBuyPage
    // sets after each change, so a caller other than the two buttons must respect them.
    m_BuyNumber += isAdd ? 1 : -1;
    UpdateBuyPage();
}

void UIShopForm::OnClickBuyPet(int petId) {
    ClickSound();
    const DRPet* row = RowOf<DRPet>(&Tables::DRPetTable, petId);
    if (!row) {
        Platform::Log::Error("Shop pet {0} has no pet row; nothing is offered.", petId);
        return;
    }
    if (row->UnlockPropType == PropType::None) {
        StorePages::OpenPetStorePage();
        return;
    }
    // Clearing the shop row sends the confirm to its pet branch, because m_PetId is read only
    // while m_ConfigItem is null.
    m_ConfigItem = nullptr;
    m_PetId = petId;
    m_BuyPage->SetActive(true);
    m_ItemTitle->SetText(Platform::Format("确认购买 <color=white>{0}</color>", row->Name));
    m_ItemIcon->SetSprite(Platform::Format("Pet_{0}_Icon", row->AssetName));
    // A pet is bought singly, so the count is a fixed text with both buttons off; m_BuyNumber is
    // neither set nor read for it.
    m_ItemNumber->SetText("1");
    m_AddBtn->SetInteractable(false);
    m_RemoveBtn->SetInteractable(false);
    const int64_t owned = Owned(row->UnlockPropType);
    const char* colour = Colour(owned, row->UnlockNeed);
    if (row->UnlockPropType == PropType::Diamond) {
        m_CostTxt->SetText(Platform::Format("[Dimaond] <color={1}>{0}</color>", row->UnlockNeed, colour));
    } else if (row->UnlockPropType == PropType::Gold) {
        m_CostTxt->SetText(Platform::Format("[Gold] <color={1}>{0}</color>", row->UnlockNeed, colour));
    } else {
        // Any other prop is named in words: a price left from the good opened before would mislead.
        const DRPropData* prop = EquipScreens::PropRow(row->UnlockPropType);
        // The slots differ from the formats above: {0} is the prop's name, {1} the price and {2}
        // the colour. A prop without a row leaves the name empty and still shows the price.
        m_CostTxt->SetText(Platform::Format("{0} <color={2}>{1}</color>", prop ? prop->Name : std::string(), row->UnlockNeed, colour));
    }
}

void UIShopForm::OnClickBuyShopItem() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    // The shop row has priority: a pet id left from an earlier offer is ignored while a row is
    // set.
    if (m_ConfigItem) {
        if (role && role->ShopData) {
            // The result is not read here; the counts and the popup follow from the announcement
            // handled in OnBuyShopItem.
            if (m_ShopItem == nullptr) role->ShopData->BuyEquipBox(*m_ConfigItem, m_BuyNumber);
            else role->ShopData->BuyItem(*m_ConfigItem, m_BuyNumber);
        }
    } else if (m_PetId != 0 && role && role->PetData) {
        // The buttons and counts are rewritten only when the pet was really obtained; a refused
        // purchase changes nothing on the screen but the closing page.
        if (role->PetData->GetPet(m_PetId, true)) {
            for (ShopPetItem* pet : m_PetItems) pet->UpdateBtnState();
            // The pet rule announces nothing to the shop: the price paid shows in the counts here.
            WriteCurrencies();
        }
    }
    // Closes the page whatever the outcome, so a further purchase starts with a new press and
    // fresh counts.
    m_BuyPage->SetActive(false);
}

void UIShopForm::OnBuyShopItem(const RewardViewList& datas) {
    WriteCurrencies();
    // This is the good pressed last; after a box offer it is null and only the currency counts are
    // rewritten.
    if (m_ShopItem) m_ShopItem->UpdateRewardView();
    // The rules give their records back to the pool after the announcement: the popup gets its own.
    RewardViewList copies;
    copies.reserve(datas.size());
    for (const RewardViewData* data : datas)
        if (data) copies.push_back(RewardViewData::Create(data->Quality, data->Icon, data->Dec));
    // The list is moved, which hands the copied records over to the popup; they must not be used
    // here afterwards.
    UIRewardForm::Open(std::move(copies));
}

ShopItem* UIShopForm::Good(int configId) const {
    // Returns the first good with the id if the layout holds it twice, and null if it holds none.
    for (ShopItem* item : m_ShopItems)
        if (item->m_ConfigId == configId) return item;
    return nullptr;
}

ShopPetItem* UIShopForm::PetGood(int petId) const {
    for (ShopPetItem* item : m_PetItems)
        if (item->m_PetId == petId) return item;
    return nullptr;
}

Platform::Text* UIShopForm::Field(std::string_view name) const {
    // The table is built from the current pointers at each call, so before OnInit even a known
    // name gives null. Here "m_CostTxt" is the buy page's price, not that of a single good.
    const std::pair<std::string_view, Platform::Text*> fields[] = {
        {"m_GoldTxt", m_GoldTxt},       {"m_DiamondTxt", m_DiamondTxt}, {"m_SourceStoneTxt", m_SourceStoneTxt},
        {"m_ItemTitle", m_ItemTitle},   {"m_ItemNumber", m_ItemNumber}, {"m_CostTxt", m_CostTxt}};
    for (const auto& [field, text] : fields)
        if (field == name) return text;
    return nullptr;
}

}  // namespace GameLogic
