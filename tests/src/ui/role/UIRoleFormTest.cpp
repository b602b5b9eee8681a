/*
 * Opens the role form headless and checks what its widgets show for skills, cooldowns, buffs,
 * experience, the backpack and red dots. A test prepares the shared role, a table of skill handles
 * or pooled buff records, lets the form take them up, and reads the widgets back. Skill and buff
 * views follow their handles once a frame, so those tests step Frames() after a change, while
 * event handlers act inside the call that triggers them. The fixture owns the skill rows and hands
 * the buff records back to their pool, since handles and icons refer to both by raw pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/EventBus.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/RedDotModel.h"
#include "src/ui/role/UIRoleForm.h"
#include "tests/src/ui/framework/FormFixture.h"

namespace GameLogic::FormTest {
namespace {

using SkillTable = std::vector<std::pair<int, std::unique_ptr<SkillHandleBase>>>;

class UIRoleFormTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        RedDotModel& model = RedDotModel::Singleton();
        // The model is a singleton that outlives a test, so Init() is skipped once an earlier test
        // has run it.
        if (!model.IsInitCompelte) model.Init();
        RedDotManager::Singleton().InitRedDotData();
        Singleton<ConfigSystem>::Instance().Tables().SetDRBattleLevelTable(MakeTable<DRBattleLevelTable>(
            {Testing::Row("DRBattleLevelTable", {{"Id", 1}, {"ExpUp", 0}})}));
        // Role and PlayerData::RoleData share one object, so a test that edits Role changes what
        // the form reads. Edits meant to show at opening must come before Open().
        Role = std::make_shared<RoleData>();
        Role->Level = 12;
        PlayerData::RoleData = Role;
    }
    void TearDown() override {
        // The form closes before the records are released, because its icons still point at them.
        if (Form() != nullptr) UIExtension::CloseUIForm(Ui(), UIFormId::UIRoleForm);
        for (BuffHandleBase* buff : m_BuffRecords) Platform::ReferencePool::Release(buff);
        PlayerData::RoleData.reset();
        FormFixture::TearDown();
    }

    // Returns null when the form did not open, so callers assert on the result before using it.
    UIRoleForm* Open() {
        UIExtension::OpenUIForm(Ui(), UIFormId::UIRoleForm);
        Frames(1);
        return Form();
    }
    UIRoleForm* Form() { return FormFixture::Form<UIRoleForm>(UIFormId::UIRoleForm); }

    // A skill row kept for the life of the test.
    const DRSkill* Row(int id, int unlock, int type = 0) {
        auto row = std::make_unique<DRSkill>();
        row->Id = id;
        row->UnlockSkillNeed = unlock;
        row->SkillType = type;
        row->SkillGroup = 1;
        row->SkillIcon = "Skill_" + std::to_string(id);
        // The vector holds pointers, so growing it moves only the pointers and a row address given
        // to an earlier handle stays valid.
        m_Rows.push_back(std::move(row));
        return m_Rows.back().get();
    }
    // H decides whether the skill can fill a slot: the default is an active handle, while the
    // plain SkillHandleBase takes a place in the order but shows as empty. The returned pointer is
    // owned by the table and lives only as long as its entry there.
    template <class H = ActiveSkillHandleBase>
    H* Add(SkillTable& table, int id, int unlock, bool enabled = true, int type = 0) {
        auto handle = std::make_unique<H>();
        handle->Skill = Row(id, unlock, type);
        handle->IsEnable = enabled;
        // Taken before the move, which leaves the unique_ptr null.
        H* raw = handle.get();
        table.emplace_back(id, std::move(handle));
        return raw;
    }
    BuffHandleBase* Buff(int id, float duration, int floors) {
        BuffHandleBase* buff = BuffHandleBase::Create(id, nullptr, BuffType::None, nullptr, duration, nullptr);
        // AddBuff runs once per floor, so Buff(6103, 4.0f, 3) makes three calls and its icon later
        // reads "3".
        for (int i = 0; i < floors; ++i) buff->AddBuff(floors);
        m_BuffRecords.push_back(buff);
        return buff;
    }
    // Lists skill ids in slot order with 0 for an empty slot, so test skills need ids other than
    // 0.
    static std::vector<int> SlotSkills(const UIRoleForm& form) {
        std::vector<int> ids;
        for (const SkillViewItem& slot : form.SkillItems())
            ids.push_back(slot.SkillHandle() != nullptr ? slot.SkillHandle()->SkillId() : 0);
        return ids;
    }

    std::shared_ptr<RoleData> Role;
    std::vector<std::unique_ptr<DRSkill>> m_Rows;
    // Records still owed to the pool, each released once in TearDown. A test that gives one back
    // itself must take it off this list first.
    std::vector<BuffHandleBase*> m_BuffRecords;
};

TEST_F(UIRoleFormTest, SlotsShowTheEnabledBarSkillsByUnlockLevelAndOnlyActiveHandles) {
    UIRoleForm* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->SkillItems().size(), 4u);
    SkillTable skills;
    Add(skills, 301, 30);
    // The rows go in out of order, with unlock levels 30, 10, 20 and 40, so the expected 101, 201,
    // 301, 401 can only come from sorting by unlock level.
    Add(skills, 101, 10);
    Add(skills, 201, 20);
    Add(skills, 401, 40);
    Add(skills, 501, 50);                      // beyond the slots
    // With unlock levels 1 and 2, skills 901 and 902 would take the first two slots if they were
    // not filtered out.
    Add(skills, 901, 1, /*enabled=*/false);    // disabled
    Add(skills, 902, 2, true, /*type=*/1);     // not a bar skill
    form->InitSkillViewItems(skills);
    EXPECT_EQ(SlotSkills(*form), (std::vector<int>{101, 201, 301, 401}));
    EXPECT_TRUE(form->SkillItems()[0].Icon()->Node().ActiveSelf());
    EXPECT_EQ(form->SkillItems()[0].Icon()->SpriteName(), "Skill_101");

    // A bar skill that cannot be cast keeps its place in the order but leaves its slot empty.
    Add<SkillHandleBase>(skills, 151, 15);
    form->InitSkillViewItems(skills);
    // Unlock level 15 puts 151 between 101 (10) and 201 (20). It reads as 0 because its handle is
    // not an active one, yet it uses up a slot, so 401 drops off the end.
    EXPECT_EQ(SlotSkills(*form), (std::vector<int>{101, 0, 201, 301}));
    EXPECT_FALSE(form->SkillItems()[1].Icon()->Node().ActiveSelf());

    // Fewer skills than slots: the last slots are emptied.
    SkillTable two;
    Add(two, 11, 1);
    Add(two, 12, 2);
    form->InitSkillViewItems(two);
    EXPECT_EQ(SlotSkills(*form), (std::vector<int>{11, 12, 0, 0}));
    EXPECT_FALSE(form->SkillItems()[3].Icon()->Node().ActiveSelf());
}

// The fill is the time left divided by the time seen on the first frame of that cooldown, and the
// text is the time left rounded up. With a start of 4 s, 3.2 s gives 0.8 and "4", and 0.01 s gives
// 0.0025 and "1". Zero and negative times both give an empty bar and no text.
TEST_F(UIRoleFormTest, CooldownFillStartsFullAndTheTextCountsWholeSecondsUp) {
    UIRoleForm* form = Open();
    ASSERT_NE(form, nullptr);
    SkillTable skills;
    ActiveSkillHandleBase* skill = Add(skills, 101, 10);
    form->InitSkillViewItems(skills);
    const SkillViewItem& slot = form->SkillItems()[0];

    struct Step {
        float Left;
        float Fill;
        const char* Text;
    };
    // A cooldown of 4 s (shortened from whatever the base is) fills fully on its first frame.
    for (const Step& step : {Step{4.0f, 1.0f, "4"}, Step{3.2f, 0.8f, "4"}, Step{2.0f, 0.5f, "2"},
                             Step{0.01f, 0.0025f, "1"}, Step{0.0f, 0.0f, ""}, Step{-1.0f, 0.0f, ""},
                             Step{6.0f, 1.0f, "6"}, Step{3.0f, 0.5f, "3"}}) {
        // The steps build on each other: after the cooldown has run out, 6 s counts as a new
        // start, so 3 s gives 3 / 6 = 0.5 and not a share of the earlier 4 s.
        skill->SetLeftCDTime(step.Left);
        Frames(1);
        EXPECT_NEAR(slot.CDSlider()->FillAmount, step.Fill, 1e-4f) << "left " << step.Left;
        EXPECT_EQ(slot.CDTimeTxt()->GetText(), step.Text) << "left " << step.Left;
    }

    // A disabled skill keeps its last view.
    skill->IsEnable = false;
    // If the slot still followed the skill it would show 1 / 6 and "1". The expected 0.5 and "3"
    // are left from the last step of the loop.
    skill->SetLeftCDTime(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(slot.CDSlider()->FillAmount, 0.5f);
    EXPECT_EQ(slot.CDTimeTxt()->GetText(), "3");
}

TEST_F(UIRoleFormTest, BuffIconsFollowTheirBuffsAndArePooled) {
    UIRoleForm* form = Open();
    ASSERT_NE(form, nullptr);
    BuffHandleBase* first = Buff(6103, 4.0f, 3);
    // The career's hook reaches the open form.
    RoleCareerBase::ShowBuffIcon(first, "Tex_Buff_Attack");
    BuffHandleBase* second = Buff(6091, 2.0f, 1);
    RoleCareerBase::ShowBuffIcon(second, "Tex_Buff_Defence");
    ASSERT_EQ(form->Buffs().size(), 2u);
    // Buffs() keeps the order in which buffs were added, while the sibling index sets the order on
    // screen, so the newest is last in one and first in the other.
    BuffViewItem* a = form->Buffs()[0];
    BuffViewItem* b = form->Buffs()[1];
    EXPECT_EQ(a->BuffHandle(), first);
    EXPECT_EQ(a->Icon()->SpriteName(), "Tex_Buff_Attack");
    // The newest buff is shown first.
    EXPECT_EQ(b->Node()->SiblingIndex(), 0);

    first->BuffUpdate(1.0f);
    Frames(1);
    EXPECT_EQ(a->FloorTxt()->GetText(), "3");
    // A buff with a single floor shows no number.
    EXPECT_EQ(b->FloorTxt()->GetText(), "");
    // The fill grows with the time passed, not the time left: 1 s of 4 s gives 0.25.
    EXPECT_FLOAT_EQ(a->Duration()->FillAmount, 0.25f);

    // The second buff runs out: its icon hides and goes back to the pool, and the next buff reuses it.
    second->BuffUpdate(2.5f);
    Frames(1);
    EXPECT_EQ(form->Buffs(), (std::vector<BuffViewItem*>{a}));
    EXPECT_FALSE(b->Node()->ActiveSelf());
    EXPECT_EQ(form->FreeBuffCount(), 1u);
    // Counted while the freed icon is still a hidden child of the parent, so an equal count after
    // AddBuff() shows that no new icon was made.
    const size_t icons = form->BuffParent()->ChildCount();
    form->AddBuff(Buff(6020, 3.0f, 1), "Tex_Buff_Speed");
    EXPECT_EQ(form->BuffParent()->ChildCount(), icons);
    EXPECT_EQ(form->Buffs().back(), b);
    EXPECT_TRUE(b->Node()->ActiveSelf());
}

TEST_F(UIRoleFormTest, AnIconLetsGoOfABuffRecordThatWasReusedForAnotherBuff) {
    UIRoleForm* form = Open();
    ASSERT_NE(form, nullptr);
    BuffHandleBase* buff = Buff(6103, 4.0f, 1);
    form->AddBuff(buff, "Tex_Buff_Attack");
    // The bearer drops the buff and the pool hands the same record out for another buff, all
    // before the form's next frame.
    m_BuffRecords.clear();
    // This hands the record back to the pool, which is why the list was cleared first. Buff()
    // below lists the same address again, and a leftover entry would make TearDown release it
    // twice.
    buff->RemoveBuff(true);
    BuffHandleBase* reused = Buff(7001, 4.0f, 1);
    // The test proves something only when the pool gives out the same address, so it stops here if
    // it does not.
    ASSERT_EQ(reused, buff);
    Frames(1);
    // Comparing pointers would not reveal the change, as the address is the same. The icon must
    // notice that the record now serves another buff, and 7001 has no icon because none was added
    // for it.
    EXPECT_TRUE(form->Buffs().empty());
}

TEST_F(UIRoleFormTest, ClosingReturnsEveryIconAndDetachesTheForm) {
    UIRoleForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->AddBuff(Buff(1, 5.0f, 1), "Tex_Buff_Attack");
    form->AddBuff(Buff(2, 5.0f, 1), "Tex_Buff_Attack");
    SkillTable skills;
    Add(skills, 101, 10);
    form->InitSkillViewItems(skills);
    UIExtension::CloseUIForm(Ui(), UIFormId::UIRoleForm);
    Frames(1);
    EXPECT_EQ(UIRoleForm::Current(), nullptr);
    // The old pointer is still read after closing, so these checks rely on the form object
    // outliving its close.
    EXPECT_TRUE(form->Buffs().empty());
    EXPECT_EQ(form->FreeBuffCount(), 2u);
    // Neither the slots nor the hooks keep the career's handles once the form is closed.
    EXPECT_EQ(form->SkillItems()[0].SkillHandle(), nullptr);
    RoleCareerBase::ShowBuffIcon(Buff(3, 5.0f, 1), "Tex_Buff_Attack");
    EXPECT_TRUE(form->Buffs().empty());
}

TEST_F(UIRoleFormTest, TheExperienceBarOpensAtTheShareOfTheNextLevel) {
    // Half of whatever the next level needs, so the expected 50.0% does not depend on the level
    // formula.
    Role->RoleEXP = Role->GetNextExp() * 0.5f;
    UIRoleForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(form->ExpSlider()->FillAmount, 0.5f);
    EXPECT_EQ(form->ExpTxt()->GetText(), "50.0%");
    EXPECT_EQ(form->LevelTxt()->GetText(), "12");
    EXPECT_FALSE(form->EquipFullObj()->ActiveSelf());
}

TEST_F(UIRoleFormTest, ExperienceLevelAndBackpackMarkerFollowTheirEvents) {
    // Both the role level and the peak level are put at their caps, and the experience at 0, so a
    // full bar cannot come from the experience itself.
    Role->PeakDotData->PeakLevel = PeakDotData::MaxLevel;
    Role->Level = RoleData::MaxLevel;
    Role->RoleEXP = 0.0f;
    for (int i = 0; i < EquipData::BackpackCapacity; ++i)
        Role->EquipData->BackpackItems.push_back(std::make_shared<EquipData::EquipItemData>());
    UIRoleForm* form = Open();
    ASSERT_NE(form, nullptr);
    // At the peak-level cap the bar is full whatever the experience.
    EXPECT_FLOAT_EQ(form->ExpSlider()->FillAmount, 1.0f);
    EXPECT_EQ(form->ExpTxt()->GetText(), Role->GetExpProgress(1.0f));
    EXPECT_EQ(form->LevelTxt()->GetText(), std::to_string(RoleData::MaxLevel));
    EXPECT_TRUE(form->EquipFullObj()->ActiveSelf());

    auto& bus = Platform::EventBus::Instance();
    Role->Level = 7;
    // The event carries the share to show. RoleEXP is still 0, so 0.25 can only come from the
    // argument, whereas the label takes level 7 from the role. No frame is stepped, so the form
    // must react within Send().
    bus.Send(Constant::GameEvent::ExpChangeEventId, 0.25f);
    EXPECT_FLOAT_EQ(form->ExpSlider()->FillAmount, 0.25f);
    EXPECT_EQ(form->ExpTxt()->GetText(), "25.0%");
    EXPECT_EQ(form->LevelTxt()->GetText(), "7");
    // One item below capacity is enough to hide the marker. The event has no argument, so the form
    // has to look at the backpack again.
    Role->EquipData->BackpackItems.pop_back();
    bus.Send(Constant::GameEvent::BackpackEquipChangeEventId);
    EXPECT_FALSE(form->EquipFullObj()->ActiveSelf());
}

TEST_F(UIRoleFormTest, RedDotsShowTheResultsOfTheirNamesAtOpen) {
    // Set before opening, because the form takes up existing results as it opens.
    RedDotManager::Singleton().SetRedDotUnitResult(RedDotUnit::SKILL, 2);
    UIRoleForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->SkillRedPoint()->ActiveSelf());
    EXPECT_FALSE(form->EquipRedPoint()->ActiveSelf());
    // Called directly on the form, so this checks its handler without going through the manager.
    form->OnRedDotRefresh(RedDotNames::ROLE_UI_EQUIP, 1, RedDotType::RED);
    EXPECT_TRUE(form->EquipRedPoint()->ActiveSelf());
}

}  // namespace
}  // namespace GameLogic::FormTest
