#pragma once
// The object layers of the UI. The UI draws and hit-tests only nodes on UILayer (with their
// subtrees); a window stack hides a window by moving its canvases to HiddenUILayer.
namespace Platform {

inline constexpr int UILayer = 5;
inline constexpr int HiddenUILayer = 2;

}  // namespace Platform
