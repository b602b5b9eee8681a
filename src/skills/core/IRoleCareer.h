#pragma once
// What the skill handles need of the role's career controller, and how they reach it from the
// player entity. The career controller implements IRoleCareer; the player entity that owns it
// implements IRoleCareerOwner.
namespace GameLogic {

class IDamage;

class IRoleCareer {
public:
    virtual ~IRoleCareer() = default;

    // The role may cast a skill now (not dead, not in a state that forbids casting).
    virtual bool CanCastSkill() = 0;
    // Energy left to pay casts with.
    virtual float LeftEnergy() = 0;
    // Pays a cast's (effective) energy cost.
    virtual void CostEnergy(float value) = 0;
    // The enemy the role aims at, or null.
    virtual IDamage* TargetEnemy() = 0;
};

class IRoleCareerOwner {
public:
    virtual ~IRoleCareerOwner() = default;
    virtual IRoleCareer* RoleController() = 0;
};

}  // namespace GameLogic
