#pragma once
// The altar level a qualifying classical win leaves pending (the classical mode's static): the menu
// shows the tower entry while it is above 0, and the tower start takes it and clears it.
namespace GameLogic::AltarLevel {

int Get();
void Clear();

}  // namespace GameLogic::AltarLevel
