// Signed packages: the Ed25519 wrapper against the published test vector, what a manifest may hold,
// version order, and a built package that verifies until a file, the manifest or the signature is
// touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/assets/Package.h"
#include "platform/core/Crypto.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform;

// The tests climb from the signing functions through manifest parsing and version order to a whole
// package in a temporary folder. BuildPackage lists and signs what lies in the folder, and
// VerifyPackage checks it against a public key given as hex. The fixture builds a good package
// first, and its tests then change one thing at a time and look at the reason returned. Signing
// again after a change makes the new content valid, which the last test relies on.
TEST(Ed25519, MatchesTheStandardVectorAndRefusesChangedInput) {
    const ByteBuffer seed = FromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60");
    EXPECT_EQ(ToHex(Ed25519PublicKey(seed)), "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    // The message is empty. Ed25519 signatures are deterministic, so the exact bytes can be
    // compared.
    const ByteBuffer signature = Ed25519Sign(seed, {});
    EXPECT_EQ(ToHex(signature),
              "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b");
    EXPECT_TRUE(Ed25519Verify(Ed25519PublicKey(seed), {}, signature));

    const Ed25519Keys keys = Ed25519Generate();
    const ByteBuffer signed_ = Ed25519Sign(keys.PrivateKey, AsBytes("manifest"));
    EXPECT_TRUE(Ed25519Verify(keys.PublicKey, AsBytes("manifest"), signed_));
    // One changed letter, another key and a signature cut to 63 of its 64 bytes give false, while
    // the malformed key and hex inputs below throw.
    EXPECT_FALSE(Ed25519Verify(keys.PublicKey, AsBytes("manifesT"), signed_));
    EXPECT_FALSE(Ed25519Verify(Ed25519PublicKey(seed), AsBytes("manifest"), signed_));
    EXPECT_FALSE(Ed25519Verify(keys.PublicKey, AsBytes("manifest"), std::span<const uint8_t>(signed_.data(), 63)));
    EXPECT_THROW(Ed25519Sign(ByteBuffer(31), {}), CryptoError);
    EXPECT_THROW(FromHex("abc"), CryptoError);
    EXPECT_THROW(FromHex("zz"), CryptoError);
}

// Path and size go in as raw JSON, so the caller supplies the quotes: Entry("5") makes the path a
// number. Only the hash is quoted here.
std::string Entry(const std::string& path, const std::string& size = "1", const std::string& hash = std::string(64, 'a')) {
    return R"({"path":)" + path + R"(,"size":)" + size + R"(,"sha256":")" + hash + R"("})";
}
// The version is raw JSON too, so "102" without inner quotes becomes a number and not a string.
std::string Manifest(const std::string& files, const std::string& version = R"("1.0.2")") {
    return R"({"version":)" + version + R"(,"files":[)" + files + "]}";
}

TEST(PackageManifest, AcceptsSoundEntriesAndRefusesEveryUnsafeOne) {
    std::string error;
    // 1073741824 bytes is the largest size accepted, as one more is refused in the list below. An
    // empty file and a space in a path are allowed.
    auto good = PackageManifest::Parse(Manifest(Entry(R"("DRSkill.bytes")", "1073741824") + "," + Entry(R"("ui/a b.json")", "0")), error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->Version, "1.0.2");
    ASSERT_EQ(good->Files.size(), 2u);
    EXPECT_EQ(good->Files[0].Size, 1073741824u);
    EXPECT_EQ(good->Find("ui/a b.json")->Size, 0u);
    // Written out, parsed and written again, the manifest must give the same text.
    auto again = PackageManifest::Parse(good->ToJson(), error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJson(), good->ToJson());

    // The texts run from broken documents and versions over paths to clashes, sizes and hashes. In
    // the backslash case the doubled sign is JSON's escape for a single one. "a" beside "a/b" is
    // refused because a name cannot be both a file and a folder.
    const std::string bad[] = {
        "", "<html>502</html>", R"({"version":"1.0","files":[)", "[]", Manifest("", R"("")"), Manifest("", R"("1.a")"),
        Manifest("", "102"), Manifest("", R"("1..2")"), Manifest("", R"("1.2.3.4.5")"), R"({"version":"1.0"})",
        Manifest(Entry(R"("/etc/passwd")")), Manifest(Entry(R"("../x")")), Manifest(Entry(R"("a/../../x")")),
        Manifest(Entry(R"("a\\b")")), Manifest(Entry(R"("a//b")")), Manifest(Entry(R"("./a")")), Manifest(Entry(R"("")")),
        Manifest(Entry(R"("manifest.json")")), Manifest(Entry(R"("C:x")")), Manifest(Entry("5")),
        Manifest(Entry(R"("a")") + "," + Entry(R"("a")")), Manifest(Entry(R"("a")") + "," + Entry(R"("a/b")")),
        Manifest(Entry(R"("a")", "1073741825")), Manifest(Entry(R"("a")", "-1")), Manifest(Entry(R"("a")", "1.5")),
        Manifest(Entry(R"("a")", R"("1")")), Manifest(Entry(R"("a")", "1", std::string(63, 'a'))),
        Manifest(Entry(R"("a")", "1", std::string(64, 'A'))), Manifest("7"),
    };
    for (const std::string& text : bad) {
        // Cleared in each round, so a reason left by the previous text cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(PackageManifest::Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(PackageVersion, ComparesPartByPartAsNumbers) {
    struct Case {
        const char *A, *B;
        int Order;
    };
    // Missing parts count as zero, so 1.0 equals 1.0.0. Parts compare as numbers, so 1.10 is above
    // 1.9, where a text comparison would say the opposite.
    for (const Case& c : {Case{"1.0.0", "1.0.0", 0}, Case{"1.0", "1.0.0", 0}, Case{"1.10", "1.9", 1}, Case{"1.0.1", "1.0.2", -1},
                          Case{"2", "1.99.99", 1}, Case{"0.9.9.9", "1", -1}}) {
        EXPECT_EQ(ComparePackageVersions(c.A, c.B), c.Order) << c.A << " " << c.B;
        // Swapping the two sides must turn the sign around.
        EXPECT_EQ(ComparePackageVersions(c.B, c.A), -c.Order) << c.A << " " << c.B;
    }
    // A part may have nine digits but not ten.
    EXPECT_TRUE(IsValidPackageVersion("123456789.0"));
    EXPECT_FALSE(IsValidPackageVersion("1234567890"));
}

class BuiltPackage : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time out of each other's folder.
        Folder = fs::temp_directory_path() / ("emberhold-package-" + std::to_string(getpid()));
        fs::remove_all(Folder);
        fs::create_directories(Folder / "sub");
        Write("a.bytes", "alpha");
        Write("sub/b.bytes", std::string(100000, 'b'));
        Keys = Ed25519Generate();
        Key = ToHex(Keys.PublicKey);
        // Built last, because the manifest covers the files that are present at this moment.
        BuildPackage(Folder, "1.2.0", Keys.PrivateKey);
    }
    void TearDown() override { fs::remove_all(Folder); }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the bytes are written out before the next step reads them.
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(Folder / name, std::ios::binary) << bytes; }
    // An empty result means the package verified; otherwise it is the reason for the refusal.
    std::string Verify() {
        std::string error;
        return VerifyPackage(Folder, Key, error) ? std::string() : error;
    }
    fs::path Folder;
    Ed25519Keys Keys;
    std::string Key;
};

TEST_F(BuiltPackage, VerifiesAndListsEveryFileInPathOrder) {
    std::string error;
    auto manifest = VerifyPackage(Folder, Key, error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->Version, "1.2.0");
    ASSERT_EQ(manifest->Files.size(), 2u);
    EXPECT_EQ(manifest->Files[0].Path, "a.bytes");
    EXPECT_EQ(manifest->Files[0].Sha256, Sha256Hex("alpha"));
    EXPECT_EQ(manifest->Files[1].Path, "sub/b.bytes");
    // 5 bytes of "alpha" and 100000 of the second file.
    EXPECT_EQ(manifest->TotalBytes(), 100005u);
    // Built again unchanged, the signed files are left alone.
    const auto time = fs::last_write_time(Folder / PackageManifest::SignatureName);
    BuildPackage(Folder, "1.2.0", Keys.PrivateKey);
    EXPECT_EQ(fs::last_write_time(Folder / PackageManifest::SignatureName), time);
}

TEST_F(BuiltPackage, AnyTouchedPartIsRefusedWithItsReason) {
    // The length stays at five bytes, so only the hash can tell the difference.
    Write("a.bytes", "alphA");
    EXPECT_NE(Verify().find("a.bytes"), std::string::npos);
    Write("a.bytes", "alpha");
    fs::remove(Folder / "sub/b.bytes");
    EXPECT_NE(Verify().find("sub/b.bytes"), std::string::npos);
    Write("sub/b.bytes", std::string(100000, 'b'));
    // With both files restored the old signature holds again, so the refusals that follow come
    // from the signature steps alone.
    EXPECT_EQ(Verify(), "");

    // A manifest changed by one byte, a cut signature, another key: the signature fails first.
    std::string manifest;
    {
        std::ifstream in(Folder / PackageManifest::ManifestName, std::ios::binary);
        manifest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A trailing space leaves the JSON readable, so it is the signature over the exact bytes that
    // refuses it.
    Write(PackageManifest::ManifestName, manifest + " ");
    EXPECT_EQ(Verify(), "the manifest's signature does not match");
    Write(PackageManifest::ManifestName, manifest);
    fs::resize_file(Folder / PackageManifest::SignatureName, 63);
    EXPECT_EQ(Verify(), "the manifest's signature does not match");
    // Here the package agrees with itself but is signed by a key other than the one it is checked
    // against.
    BuildPackage(Folder, "1.2.0", Ed25519Generate().PrivateKey);
    EXPECT_EQ(Verify(), "the manifest's signature does not match");
    Key = "not a key";
    EXPECT_NE(Verify().find("Package.PublicKey"), std::string::npos);
    EXPECT_THROW(BuildPackage(Folder, "one", Keys.PrivateKey), std::runtime_error);
}

// A code module sealed ahead is taken only when it is what the manifest lists: a module changed in
// place after the copy may have been made (and signed again) is checked in its new bytes, whichever
// of the two the copy holds, and an unchanged one keeps its bytes.
TEST_F(BuiltPackage, ACodeModuleSealedAheadIsUsedOnlyWhenItIsWhatTheManifestLists) {
    std::string changed(60000, 'm');
    Write("m.so", changed);
    Write("n.so", std::string(70000, 'n'));
    BuildPackage(Folder, "1.2.0", Keys.PrivateKey);
    PrefetchCodeModules(Folder);
    changed[12345] = 'M';
    {
        // Opened for both reading and writing, the file is not truncated: one byte changes and the
        // size stays at 60000.
        std::fstream file(Folder / "m.so", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(12345);
        file.put('M');
    }
    // The manifest now lists the hash of the new bytes, while the copy made ahead may still hold
    // the old ones.
    BuildPackage(Folder, "1.2.0", Keys.PrivateKey);
    std::string error;
    PackageContents contents;
    ASSERT_TRUE(VerifyPackage(Folder, Key, error, &contents)) << error;
    ASSERT_TRUE(contents.contains("m.so") && contents.at("m.so").Sealed);
    // Compared inside EXPECT_TRUE, so a mismatch does not print tens of thousands of characters.
    EXPECT_TRUE(contents.at("m.so").View() == changed);
    ASSERT_TRUE(contents.contains("n.so") && contents.at("n.so").Sealed);
    EXPECT_TRUE(contents.at("n.so").View() == std::string(70000, 'n'));
}

}  // namespace
