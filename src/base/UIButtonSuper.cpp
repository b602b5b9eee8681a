/*
 * Turns pointer events into button state and sounds, and reports clicks and long presses from the
 * frame step rather than from the events. Pointer down claims the button for one finger and starts
 * the press timer, and pointer up frees it. OnPointerClick merely counts; Step reads that count,
 * the timers and the flags and decides which event to invoke. Drag callbacks are passed straight
 * through, with no finger check.
 */
#include "src/base/UIButtonSuper.h"

#include "platform/core/Clock.h"
#include "platform/framework/SoundManager.h"

namespace GameLogic {

std::string ToText(ButtonSoundType type) {
    switch (type) {
        case ButtonSoundType::Down: return "Down";
        case ButtonSoundType::Up: return "Up";
        case ButtonSoundType::Click: return "Click";
        case ButtonSoundType::Enter: return "Enter";
        case ButtonSoundType::Exit: return "Exit";
        case ButtonSoundType::Drag: return "Drag";
    }
    // Reached by a value cast from outside the enum: 9 gives "9".
    return std::to_string(static_cast<int>(type));
}

std::string ToText(ButtonSoundAssetType type) {
    switch (type) {
        case ButtonSoundAssetType::Hotfix: return "Hotfix";
        case ButtonSoundAssetType::Native: return "Native";
    }
    return std::to_string(static_cast<int>(type));
}

std::string UIButtonSuper::SoundAsset(const ButtonSoundCell& cell) {
    std::string folder = cell.ButtonSoundAssetType == ButtonSoundAssetType::Native ? "Assets/GameMain/AssetsNative/Sound/"
                                                                                  : "Assets/GameMain/AssetsHotfix/Sound/";
    return folder + "UISound" + "/" + cell.ButtonUISoundName + ".mp3";
}

void UIButtonSuper::PlaySound(ButtonSoundType type) {
    const ButtonSoundCell* cell = nullptr;
    // The first cell for the event wins and later ones are ignored. With the default single Click
    // cell, the other events stay silent.
    for (const ButtonSoundCell& c : m_ButtonUISounds) {
        if (c.ButtonSoundType == type) {
            cell = &c;
            break;
        }
    }
    if (!cell) return;
    auto& sounds = Platform::SoundManager::Instance();
    if (!sounds.HasSoundGroup(SoundGroupName)) sounds.AddSoundGroup(SoundGroupName, 5);
    Platform::PlaySoundParams params;
    params.Loop = false;
    params.VolumeInSoundGroup = 1.0f;
    params.Priority = 100;
    params.SpatialBlend = 0.0f;
    sounds.PlaySound(SoundAsset(*cell), SoundGroupName, 50, params);
}

void UIButtonSuper::OnPointerEnter(const Platform::PointerEventData&) { PlaySound(ButtonSoundType::Enter); }

void UIButtonSuper::OnPointerExit(const Platform::PointerEventData& e) {
    // While no finger holds the button fingerId is NoFinger, so a pointer merely passing over it
    // gets the Enter sound but no Exit sound.
    if (e.PointerId != fingerId) return;
    isPress = false;
    isDownExit = true;
    PlaySound(ButtonSoundType::Exit);
}

void UIButtonSuper::OnPointerDown(const Platform::PointerEventData& e) {
    // Ids below -1 are refused, and so is a second finger until the first one's OnPointerUp resets
    // fingerId.
    if (e.PointerId < -1 || fingerId != NoFinger) return;
    Platform::Button::OnPointerDown(e);  // the pressed look
    fingerId = e.PointerId;
    isDownExit = false;
    isDown = true;
    downTime = 0.0f;
    PlaySound(ButtonSoundType::Down);
}

void UIButtonSuper::OnPointerUp(const Platform::PointerEventData& e) {
    if (e.PointerId != fingerId) return;
    Platform::Button::OnPointerUp(e);
    isDown = false;
    fingerId = NoFinger;
    isDownExit = true;
    PlaySound(ButtonSoundType::Up);
}

void UIButtonSuper::OnPointerClick(const Platform::PointerEventData&) {
    // The ordinary click is raised by the frame step, after the double-click interval if needed.
    if (isPress) {
        // The long press was already reported, so this click uses up the mark instead of being
        // counted.
        isPress = false;
    } else {
        ++clickTimes;
    }
    PlaySound(ButtonSoundType::Click);
}

void UIButtonSuper::OnBeginDrag(const Platform::PointerEventData& e) {
    if (onBeginDrag) onBeginDrag(e);
}

void UIButtonSuper::OnDrag(const Platform::PointerEventData& e) {
    if (onDrag) onDrag(e);
    PlaySound(ButtonSoundType::Drag);
}

void UIButtonSuper::OnEndDrag(const Platform::PointerEventData& e) {
    if (onEndDrag) onEndDrag(e);
}

void UIButtonSuper::UIUpdate(float realDelta) {
    Platform::Button::UIUpdate(realDelta);
    // The base class runs on realDelta, while the press and click timers run on Time::DeltaTime.
    Step(Platform::Time::DeltaTime());
}

void UIButtonSuper::Step(float deltaTime) {
    if (isDown && m_CanLongPress && !(m_ResponseOnceByPress && isPress)) {
        downTime += deltaTime;
        // The limit must be exceeded: with 1.0 and frames of 0.25, the fourth frame reaches 1.0
        // and the fifth fires. downTime is not reset here, so onPress repeats on each further
        // frame unless m_ResponseOnceByPress is set.
        if (downTime > m_LongPressDurationTime) {
            isPress = true;
            onPress.Invoke();
        }
    }
    // A pending click waits while a finger is down: that press may still become a second click or
    // a long press, and nothing is reported under a held finger.
    if (clickTimes >= 1 && !isDown) {
        if (!m_CanLongPress && !m_CanDoubleClick && m_CanClick) {
            OnClick.Invoke();
            clickTimes = 0;
        } else {
            // The wait is not restarted by a second click: with 0.1 and frames of 0.04, the sums
            // 0.04, 0.08, 0.12 end it on the third frame. Three clicks within it still make one
            // double click.
            clickIntervalTime += deltaTime;
            if (clickIntervalTime >= m_DoubleClickIntervalTime) {
                if (clickTimes >= 2) {
                    if (m_CanDoubleClick) onDoubleClick.Invoke();
                } else if (m_CanClick) {
                    OnClick.Invoke();
                }
                // Reset even when nothing was invoked, so disabled clicks do not pile up.
                clickIntervalTime = 0.0f;
                clickTimes = 0;
            }
        }
    }
}

}  // namespace GameLogic
