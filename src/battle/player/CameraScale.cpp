/*
 * Divides the screen's aspect ratio by 1280/720, so a 2400 x 1080 screen gives 2.222 / 1.778 =
 * 1.25.
 */
#include "src/battle/player/CameraScale.h"

#include "platform/engine/scene/Camera.h"

namespace GameLogic::CameraScale {

float HorizontalFactor() {
    const int width = Platform::Screen::Width();
    const int height = Platform::Screen::Height();
    if (width <= 0 || height <= 0) return 1.0f;
    return (static_cast<float>(width) / static_cast<float>(height)) / (DesignWidth / DesignHeight);
}

}  // namespace GameLogic::CameraScale
