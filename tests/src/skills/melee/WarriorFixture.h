#pragma once
// What the warrior skill tests share: a warrior controller made with the learned skills and the
// worn equipment runes, sturdy enemies, health events, and a real enemy whose death is announced.
#include <map>

#include "src/battle/EnemyEntity.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::CareerTest {

class QuietEnemy : public EnemyEntity {
public:
    void OnShow(Platform::ShowRecord* userData) override {
        Entity::OnShow(userData);
        m_Health = m_MaxHealth = Platform::LargeNumber(1000.0);
    }
    void OnUpdate(float, float) override {}
    void OnHide(bool, Platform::ShowRecord*) override {}
    void SetHealth(double value) { m_Health = Platform::LargeNumber(value); }

    static QuietEnemy* Show(float x, double health) {
        auto& entities = Platform::EntityManager::Instance();
        auto* enemy = dynamic_cast<QuietEnemy*>(entities.ShowEntity(
            entities.GenerateSerialId(), Platform::EntityLogicType::Of<QuietEnemy>("Test.QuietEnemy"), "Unit", "Enemy",
            nullptr));
        if (enemy == nullptr) return nullptr;
        enemy->CachedTransform().SetPosition({x, 0.0f, 0.0f});
        enemy->SetHealth(health);
        return enemy;
    }

protected:
    void PlayAnim(EnemyAnimType) override {}
    void DoDrop() override {}
};

class WarriorFixtureBase : public CareerFixtureBase {
protected:
    void SetUp() override {
        CareerFixtureBase::SetUp();
        View.Unit->Base[P::CriticalDamage] = 0;
    }
    // The controller with skill id learned; it neither attacks nor casts by itself unless canCast.
    template <class T>
    T* Make(int id, bool canCast = false) {
        Learn(id);
        auto* career = MakeCareer<WarriorCareer>("Warrior");
        if (career == nullptr) return nullptr;
        career->CanCast = canCast;
        for (const auto& [rune, level] : Worn) EquipSkillData::Data[rune] = level;  // after the controller's reset
        career->OnPropertyChange();
        SkillHandleBase* handle = nullptr;
        return Career->TryGetSkillHandle(id, handle) ? dynamic_cast<T*>(handle) : nullptr;
    }
    FakeUnit* Sturdy(float x) {
        FakeUnit* enemy = AddEnemy(x, 0.0f);
        enemy->Health = enemy->MaxHp = Platform::LargeNumber(1.0e9);
        return enemy;
    }
    static void HealthRatioIs(float ratio) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::RoleHealthChangeEventId, ratio);
    }
    std::map<int, int> Worn;  // equipment runes and their levels
};

}  // namespace GameLogic::CareerTest
