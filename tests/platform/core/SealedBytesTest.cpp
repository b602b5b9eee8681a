// Sealed in-memory copies of files: the bytes and hash are those of the file, the memory cannot be
// changed afterwards, its /proc path reads the same bytes, and a file of another size is refused.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Crypto.h"
#include "platform/core/SealedBytes.h"

namespace {

namespace fs = std::filesystem;
using Platform::SealedBytes;

class SealedBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        File = fs::temp_directory_path() / ("emberhold-sealed-" + std::to_string(getpid()));
        Bytes.clear();
        for (int i = 0; i < 300000; ++i) Bytes.push_back(static_cast<char>(i * 7 + i / 251));
        std::ofstream(File, std::ios::binary) << Bytes;
    }
    void TearDown() override { fs::remove(File); }

    std::unique_ptr<SealedBytes> FromFile(uint64_t size, std::string& error) {
        const int fd = ::open(File.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        auto sealed = SealedBytes::FromFile(fd, size, "test.so", error);
        ::close(fd);
        return sealed;
    }

    fs::path File;
    std::string Bytes;
};

TEST_F(SealedBytesTest, HoldsTheFilesBytesAndTheirHashAndCannotBeChanged) {
    std::string error;
    std::unique_ptr<SealedBytes> sealed = FromFile(Bytes.size(), error);
    ASSERT_NE(sealed, nullptr) << error;
    EXPECT_EQ(sealed->View(), Bytes);
    EXPECT_EQ(sealed->Sha256(), Platform::Sha256Hex(Bytes));

    // Another reader by the /proc path sees the same bytes, and nobody can write, grow or cut them.
    std::ifstream in(sealed->ProcPath(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Bytes);
    const int writable = ::open(sealed->ProcPath().c_str(), O_RDWR);
    if (writable >= 0) {
        EXPECT_LT(::pwrite(writable, "x", 1, 0), 0);
        EXPECT_NE(::ftruncate(writable, 10), 0);
        ::close(writable);
    }
    EXPECT_EQ(sealed->View(), Bytes);

    // A copy of bytes in memory is sealed the same way; no bytes at all make an empty copy.
    std::unique_ptr<SealedBytes> copy = SealedBytes::FromBytes(Bytes, "copy.so", error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->Sha256(), sealed->Sha256());
    std::unique_ptr<SealedBytes> empty = SealedBytes::FromBytes("", "empty.so", error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_EQ(empty->View(), "");
    EXPECT_EQ(empty->Sha256(), Platform::Sha256Hex(""));
}

TEST_F(SealedBytesTest, AFileOfAnotherSizeThanExpectedIsRefused) {
    for (const uint64_t size : {uint64_t{Bytes.size() + 1}, uint64_t{Bytes.size() - 1}, uint64_t{0}}) {
        SCOPED_TRACE(size);
        std::string error;
        EXPECT_EQ(FromFile(size, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(SealedBytesTest, KeptOpenForLifeTheMemoryOutlivesTheObject) {
    std::string error;
    std::unique_ptr<SealedBytes> sealed = FromFile(Bytes.size(), error);
    ASSERT_NE(sealed, nullptr) << error;
    const std::string path = sealed->ProcPath();
    sealed->KeepOpenForLife();
    sealed.reset();
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), Bytes);
    ::close(std::stoi(path.substr(path.rfind('/') + 1)));
}

}  // namespace
