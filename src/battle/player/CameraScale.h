#pragma once
// The horizontal scale-adaptation factor of the screens: the screen's width-to-height ratio over the
// design ratio of the layouts (1280 x 720). The battle camera's orthographic size is divided by it.
namespace GameLogic::CameraScale {

inline constexpr float DesignWidth = 1280.0f;
inline constexpr float DesignHeight = 720.0f;

// 1 for a screen of the design ratio, and for a screen without a size.
float HorizontalFactor();

}  // namespace GameLogic::CameraScale
