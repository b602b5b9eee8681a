#pragma once
// A throw-away asset folder for the engine tests: files written on demand, set as the asset root.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Assets.h"

namespace Platform::Testing {

class TestAssetFolder {
public:
    // One folder per test, so that tests run in parallel processes never share one.
    explicit TestAssetFolder(const std::string& name)
        : m_Root(std::filesystem::path(EMBERHOLD_BINARY_DIR) / "test-assets" /
                 (name + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        Assets::SetRoot(m_Root);
    }
    ~TestAssetFolder() {
        Assets::Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }

    void Write(const std::string& relative, const std::string& text) {
        auto path = m_Root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        Assets::SetRoot(m_Root);  // re-index
    }
    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};

}  // namespace Platform::Testing
