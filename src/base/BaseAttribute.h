#pragma once
// The base of the game's class markers: CodeTypes indexes a class under each marker deriving from it.
#include "platform/framework/CodeModule.h"

namespace GameLogic {

class BaseAttribute : public Platform::ClassMarker {};

}  // namespace GameLogic
