// Code modules load only from a verified package: the test module loads and hands over its entry;
// a module the manifest does not list, of another size or hash, that is no module or is gone does
// not, each with its reason.
#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/assets/Package.h"
#include "platform/core/Crypto.h"
#include "platform/framework/VerifiedModule.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform;

class VerifiedModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = fs::temp_directory_path() / ("emberhold-module-" + std::to_string(getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        fs::copy_file(EMBERHOLD_TEST_MODULE, Folder / "TestLogic.so");
        Keys = Ed25519Generate();
        Manifest = BuildPackage(Folder, "1.0.0", Keys.PrivateKey);
    }
    void TearDown() override { fs::remove_all(Folder); }
    fs::path Folder;
    Ed25519Keys Keys;
    PackageManifest Manifest;
};

TEST_F(VerifiedModuleTest, LoadsTheCheckedBytesAndHandsOverTheEntry) {
    std::string error;
    const CodeModule* module = VerifiedModule::Load(Folder, Manifest, "TestLogic.so", error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->Name, "TestLogic");
    const CodeEntryPoint* entry = module->FindEntryPoint("GameApp", "Entrance");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Invoke({std::any(1)}));
    EXPECT_NE(std::find(LoadedCodeModules::All().begin(), LoadedCodeModules::All().end(), module), LoadedCodeModules::All().end());
}

TEST_F(VerifiedModuleTest, RefusesWhatTheManifestDoesNotVouchFor) {
    std::string error;
    EXPECT_EQ(VerifiedModule::Load(Folder, Manifest, "Other.so", error), nullptr);
    EXPECT_NE(error.find("does not list"), std::string::npos);

    // One byte more, or one byte changed: refused before anything is loaded.
    PackageManifest changed = Manifest;
    changed.Files[0].Size -= 1;
    EXPECT_EQ(VerifiedModule::Load(Folder, changed, "TestLogic.so", error), nullptr);
    EXPECT_NE(error.find("does not match"), std::string::npos);
    changed = Manifest;
    changed.Files[0].Sha256 = Sha256Hex("other");
    EXPECT_EQ(VerifiedModule::Load(Folder, changed, "TestLogic.so", error), nullptr);
    EXPECT_NE(error.find("does not match"), std::string::npos);

    // Bytes that match but are no module, and a module file that is gone.
    std::ofstream(Folder / "TestLogic.so", std::ios::binary) << "not a module";
    Manifest = BuildPackage(Folder, "1.0.0", Keys.PrivateKey);
    EXPECT_EQ(VerifiedModule::Load(Folder, Manifest, "TestLogic.so", error), nullptr);
    EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
    fs::remove(Folder / "TestLogic.so");
    EXPECT_EQ(VerifiedModule::Load(Folder, Manifest, "TestLogic.so", error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// A module cut short and signed as it is: its bytes match, but the loader would map pages past
// its end and fault the whole process. It is refused with the reason, and the process goes on.
TEST_F(VerifiedModuleTest, AModuleCutShortIsRefusedBeforeTheLoaderMapsIt) {
    // Cut inside what the loader maps: past it lie only sections it never reads (debug info
    // makes up half of a debug build's file), and a cut there leaves a loadable module.
    uintmax_t loaded = 0;
    {
        std::ifstream in(EMBERHOLD_TEST_MODULE, std::ios::binary);
        Elf64_Ehdr header{};
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(&header), sizeof header));
        for (int i = 0; i < header.e_phnum; ++i) {
            Elf64_Phdr segment{};
            in.seekg(static_cast<std::streamoff>(header.e_phoff + static_cast<uint64_t>(i) * header.e_phentsize));
            ASSERT_TRUE(in.read(reinterpret_cast<char*>(&segment), sizeof segment));
            if (segment.p_type == PT_LOAD) loaded = std::max<uintmax_t>(loaded, segment.p_offset + segment.p_filesz);
        }
    }
    ASSERT_GT(loaded, uintmax_t{8192});
    for (const uintmax_t size : {uintmax_t{4096}, loaded / 2 + 1}) {
        SCOPED_TRACE(size);
        fs::copy_file(EMBERHOLD_TEST_MODULE, Folder / "TestLogic.so", fs::copy_options::overwrite_existing);
        fs::resize_file(Folder / "TestLogic.so", size);
        Manifest = BuildPackage(Folder, "1.0.0", Keys.PrivateKey);
        std::string error;
        EXPECT_EQ(VerifiedModule::Load(Folder, Manifest, "TestLogic.so", error), nullptr);
        EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    }
    std::string bytes;
    {
        std::ifstream in(EMBERHOLD_TEST_MODULE, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(VerifiedModule::CheckShape(bytes), "");
    EXPECT_NE(VerifiedModule::CheckShape(bytes.substr(0, 40)), "");
}

}  // namespace
