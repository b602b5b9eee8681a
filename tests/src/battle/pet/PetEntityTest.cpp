// The avatar's pets: which pet is shown for the equipped id, following the owner, no stray pet when
// the pet changes while a show is under way, and the battle pet's explosions and shots.
#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>

#include "tests/src/battle/player/AvatarFixture.h"

namespace AvatarTest {
namespace {

using GameLogic::BotPetEntity;
using GameLogic::PetEntity;
using GameLogic::PlayerEntity;

class PetEntityTest : public AvatarFixture {
protected:
    std::vector<PetEntity*> ShownPets() {
        std::vector<PetEntity*> pets;
        for (Platform::EntityLogic* logic : Manager().GetEntities("T_Pet"))
            if (auto* pet = dynamic_cast<PetEntity*>(logic)) pets.push_back(pet);
        return pets;
    }
    void ChangePet(PlayerEntity* avatar, int petId) {
        if (petId > 0) EquipPet(petId);
        else m_Role->PetData->EquipPetId = 0;
        avatar->OnPetEquipStateChange();
    }
    // Equips the pet and shows a ready avatar at (x, y), long enough for the pet's show to complete.
    PlayerEntity* ShowAvatarWithPet(int petId, int quality = 1, float x = 0.0f, float y = 0.0f) {
        EquipPet(petId, quality);
        PlayerEntity* avatar = ShowAvatar(x, y);
        MakeReady(avatar);
        Run(3);
        return avatar;
    }
    static float SqrDistance(Platform::EntityLogic* a, Platform::EntityLogic* b) {
        Platform::Vector3 d = a->CachedTransform().Position() - b->CachedTransform().Position();
        return d.X * d.X + d.Y * d.Y;
    }
};

TEST_F(PetEntityTest, TheEquippedPetIsShownBesideTheAvatarOnceReady) {
    PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Fox, 1, 1.0f, 0.0f);
    ASSERT_EQ(ShownPets().size(), 1u);
    PetEntity* pet = ShownPets()[0];
    EXPECT_EQ(avatar->Pet(), pet);
    EXPECT_EQ(pet->PetId(), AvatarIds::Fox);
    EXPECT_EQ(dynamic_cast<BotPetEntity*>(pet), nullptr);
    EXPECT_EQ(pet->CachedTransform().Position(), (Platform::Vector3{-1.0f, 0.0f, 0.0f}));  // 2 units to the left
}

TEST_F(PetEntityTest, PetChangesReplaceOrKeepOrHideThePet) {
    PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Fox);
    PetEntity* fox = avatar->Pet();
    ASSERT_NE(fox, nullptr);

    ChangePet(avatar, AvatarIds::Fox);  // the same pet again: nothing changes
    Run(3);
    EXPECT_EQ(avatar->Pet(), fox);
    EXPECT_EQ(ShownPets().size(), 1u);

    ChangePet(avatar, AvatarIds::Bot);  // to the battle pet
    Run(3);
    ASSERT_EQ(ShownPets().size(), 1u);
    EXPECT_NE(dynamic_cast<BotPetEntity*>(avatar->Pet()), nullptr);

    ChangePet(avatar, AvatarIds::Fox);  // and back
    Run(3);
    ASSERT_EQ(ShownPets().size(), 1u);
    EXPECT_EQ(dynamic_cast<BotPetEntity*>(avatar->Pet()), nullptr);

    ChangePet(avatar, 0);  // unequipped
    Run(3);
    EXPECT_TRUE(ShownPets().empty());
    EXPECT_EQ(avatar->Pet(), nullptr);
}

TEST_F(PetEntityTest, QuickChangesLeaveOnlyTheLastPet) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    // Three changes before any show completes.
    ChangePet(avatar, AvatarIds::Fox);
    ChangePet(avatar, AvatarIds::Bot);
    ChangePet(avatar, AvatarIds::Fox);
    Run(5);
    std::vector<PetEntity*> pets = ShownPets();
    ASSERT_EQ(pets.size(), 1u);
    EXPECT_EQ(avatar->Pet(), pets[0]);
    EXPECT_EQ(pets[0]->PetId(), AvatarIds::Fox);

    // Unequipped while the next show is under way: nothing arrives.
    ChangePet(avatar, AvatarIds::Bot);
    ChangePet(avatar, 0);
    Run(5);
    EXPECT_TRUE(ShownPets().empty());
}

TEST_F(PetEntityTest, PetShowCompletingAfterTheAvatarHidIsHidden) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    ChangePet(avatar, AvatarIds::Fox);
    Manager().HideEntity(avatar->Id());
    Run(5);
    EXPECT_TRUE(ShownPets().empty());
}

TEST_F(PetEntityTest, PetWalksWhenFarAndStopsWhenClose) {
    PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Fox);
    PetEntity* pet = avatar->Pet();
    ASSERT_NE(pet, nullptr);
    pet->CachedTransform().SetPosition({0.0f, 0.0f, 0.0f});
    avatar->CachedTransform().SetPosition({3.0f, 0.0f, 0.0f});  // d² 9: still idle
    Run(5);
    EXPECT_TRUE(pet->IsIdle());
    EXPECT_EQ(pet->CachedTransform().Position().X, 0.0f);

    avatar->CachedTransform().SetPosition({3.2f, 0.0f, 0.0f});  // d² 10.24: walks
    Run(1);
    EXPECT_FALSE(pet->IsIdle());
    Run(60);
    EXPECT_TRUE(pet->IsIdle());
    const float d2 = SqrDistance(pet, avatar);
    EXPECT_LT(d2, 5.0f);
    EXPECT_GT(d2, 4.0f);  // stopped at about 2.24 units, one step of 0.1 inside
    EXPECT_GT(pet->CachedTransform().Right().X, 0.0f);

    // Owner to the left: the pet turns round as it walks.
    avatar->CachedTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    Run(2);
    EXPECT_LT(pet->CachedTransform().Right().X, 0.0f);
}

TEST_F(PetEntityTest, BattlePetSkillFactorGrowsWithTheResets) {
    struct Case {
        int Quality;
        int Resets;
        float Expected;
    };
    for (const Case& c : {Case{1, 0, 0.02f}, Case{1, 2, 0.06f}, Case{6, 0, 0.08f}}) {
        SCOPED_TRACE(c.Resets);
        m_Role->PeakDotData->CurResetNumber = c.Resets;
        PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Bot, c.Quality);
        auto* bot = dynamic_cast<BotPetEntity*>(avatar->Pet());
        ASSERT_NE(bot, nullptr);
        EXPECT_NEAR(bot->SkillValue(), c.Expected, 1e-6f);
        Manager().HideEntity(bot->Id());
        Manager().HideEntity(avatar->Id());
    }
}

TEST_F(PetEntityTest, BattlePetExplodesEveryCooldownAndShootsInReach) {
    PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Bot);
    auto* bot = dynamic_cast<BotPetEntity*>(avatar->Pet());
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(bot->InBattle());
    // Close enough to stay idle, and an enemy on its crosshair beyond the avatar's own reach.
    bot->CachedTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Platform::Vector3 aim = bot->Crosshair()->Position();
    ASSERT_NE(AddEnemy(aim.X, aim.Y), nullptr);
    const float attack = avatar->GetPropertyState(PropertyType::Attack);
    auto count = [](PropertyType type) {
        int n = 0;
        for (const BattleTest::HitRecord& hit : BattleTest::Hits())
            if (std::find(hit.Types.begin(), hit.Types.end(), type) != hit.Types.end()) ++n;
        return n;
    };

    Run(95);  // 1.9 s: shots only
    EXPECT_EQ(count(PropertyType::RangeDamage), 0);
    const int shots = count(PropertyType::RemoteDamage);
    EXPECT_GE(shots, 1);
    EXPECT_LE(shots, 7);  // at most one every 0.3 s

    Run(10);  // past the 2 s cooldown
    ASSERT_EQ(count(PropertyType::RangeDamage), 1);
    for (const BattleTest::HitRecord& hit : BattleTest::Hits()) {
        if (std::find(hit.Types.begin(), hit.Types.end(), PropertyType::RangeDamage) == hit.Types.end()) continue;
        EXPECT_NEAR(hit.Damage, attack * 2.0 * 0.02, 1e-3);  // attack x BaseRadio x factor
        EXPECT_EQ(hit.OwnerId, bot->Id());
    }
    EXPECT_GT(bot->LeftExplosionTime(), 0.0f);
    // No shot while the explosion runs (0.8 s).
    const int before = count(PropertyType::RemoteDamage);
    const Platform::Vector3 standing = bot->CachedTransform().Position();
    avatar->CachedTransform().SetPosition({10.0f, 0.0f, 0.0f});  // far: it would walk if it could
    Run(20);
    EXPECT_EQ(bot->CachedTransform().Position(), standing);
    EXPECT_LE(count(PropertyType::RemoteDamage), before + 1);  // one already in flight may land
    avatar->CachedTransform().SetPosition({0.0f, 0.0f, 0.0f});

    Run(100);  // the next cooldown
    EXPECT_EQ(count(PropertyType::RangeDamage), 2);
}

TEST_F(PetEntityTest, BattlePetDoesNotShootBeyondEightUnits) {
    PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Bot);
    auto* bot = dynamic_cast<BotPetEntity*>(avatar->Pet());
    ASSERT_NE(bot, nullptr);
    // Just beyond reach, on the far side from the avatar: following it only takes the pet further away.
    Platform::Vector3 aim = bot->Crosshair()->Position();
    Platform::Vector3 from = avatar->CachedTransform().Position();
    float dx = aim.X - from.X, dy = aim.Y - from.Y;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-4f) {
        dx = -1.0f;
        dy = 0.0f;
        len = 1.0f;
    }
    AddEnemy(aim.X + dx / len * 8.05f, aim.Y + dy / len * 8.05f);
    Run(60);
    EXPECT_EQ(ShownCount("T_Bullet"), 0u);
    EXPECT_TRUE(BattleTest::Hits().empty());
}

TEST_F(PetEntityTest, BattlePetOnlyFollowsInTheMenu) {
    GameLogic::IGame::Instance = nullptr;
    PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Bot);
    auto* bot = dynamic_cast<BotPetEntity*>(avatar->Pet());
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->InBattle());
    Platform::Vector3 aim = bot->Crosshair()->Position();
    AddEnemy(aim.X, aim.Y - 0.5f);
    avatar->CachedTransform().SetPosition({6.0f, 0.0f, 0.0f});
    Run(150);
    EXPECT_TRUE(BattleTest::Hits().empty());
    EXPECT_EQ(ShownCount("T_Bullet"), 0u);
    EXPECT_LT(SqrDistance(bot, avatar), 5.0f);  // it followed
    EXPECT_EQ(bot->GetPropertyState(PropertyType::Attack), 0.0f);
}

TEST_F(PetEntityTest, BattlePetLeftOverAfterItsBattleStopsFighting) {
    PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Bot);
    auto* bot = dynamic_cast<BotPetEntity*>(avatar->Pet());
    ASSERT_NE(bot, nullptr);
    bot->CachedTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Platform::Vector3 aim = bot->Crosshair()->Position();
    AddEnemy(aim.X, aim.Y);
    GameLogic::IGame::Instance = nullptr;  // the battle ended; the scene change has not hidden it yet
    Run(150);
    EXPECT_TRUE(BattleTest::Hits().empty());
}

TEST_F(PetEntityTest, BattlePetTakesNoHits) {
    PlayerEntity* avatar = ShowAvatarWithPet(AvatarIds::Bot);
    auto* bot = dynamic_cast<BotPetEntity*>(avatar->Pet());
    ASSERT_NE(bot, nullptr);
    bot->DoDamage(PlainHit(100.0, bot, false));
    EXPECT_TRUE(m_Hits.Seen.empty());  // not announced
    EXPECT_FALSE(bot->IsDead());
    EXPECT_EQ(bot->AddBuffState(1, GameLogic::BuffType::None, nullptr, 1.0f, 1, nullptr, ""), nullptr);
}

}  // namespace
}  // namespace AvatarTest
