#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/sdl/SdlAudio.h"

using namespace Platform;

namespace {

// SDL's silent "dummy" device stands in where no sound card exists (unless a driver is chosen);
// without any device the backend is simply absent.
TEST(SdlAudioTest, OpensOrFailsSoft) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<AudioBackend> device = CreateSdlAudioBackend();
    if (!device) GTEST_SKIP() << "no audio device here";
    EXPECT_EQ(device->Name(), "sdl");
    int loop = device->Play("Sound_Loop", 0.1f, 1.0f, true);
    ASSERT_GT(loop, 0);
    EXPECT_TRUE(device->IsPlaying(loop));
    device->SetVolume(loop, 0.0f);
    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));
    EXPECT_EQ(device->Play("Sound_Bad", 1.0f, 0.0f, false), 0);  // no pitch, no sound
}

}  // namespace
