#pragma once
// Code modules loaded only from a verified package. The module file is copied once into a sealed
// in-memory file (SealedBytes); those bytes are hashed and, only when size and SHA-256 match the
// package's signed manifest, loaded from the very same memory (dlopen of /proc/self/fd/N). A file
// changed on disk between the check and the load therefore cannot slip in. A module exports
//   extern "C" const Platform::CodeModule* EmberholdCodeModuleEntry();
// which hands over its class table; the module joins LoadedCodeModules. Modules stay loaded for the
// life of the process. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/assets/Package.h"
#include "platform/core/SealedBytes.h"
#include "platform/framework/CodeModule.h"

namespace Platform {

class VerifiedModule {
public:
    static constexpr const char* EntrySymbol = "EmberholdCodeModuleEntry";

    // The module of the manifest's entry in the package folder; nullptr with the reason (missing,
    // wrong size or hash, a load error, no entry symbol, an entry that hands over nothing).
    static const CodeModule* Load(const std::filesystem::path& folder, const PackageManifest& manifest, const std::string& fileName,
                                  std::string& error);
    // The same for bytes already in sealed memory (the package's checked copy), held to the entry
    // again; once loaded, the memory stays open for the life of the process.
    static const CodeModule* Load(SealedBytes& sealed, const PackageFile& entry, std::string& error);
    // The same for bytes in ordinary memory, first copied into sealed memory.
    static const CodeModule* Load(std::string_view bytes, const PackageFile& entry, std::string& error);
    // Nothing, or why the bytes are no complete shared object: every part the loader maps must lie
    // within them (a cut file would fault the process when the loader touches the missing pages).
    static std::string CheckShape(std::string_view bytes);
};

}  // namespace Platform
