#pragma once
#include "src/battle/enemy/EnemyEntity.h"
