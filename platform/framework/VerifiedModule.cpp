/*
 * Turns a code module's bytes into a loaded shared library, refusing bytes that differ from the
 * manifest entry. Loading by folder and name, or from ordinary memory, only brings the bytes into
 * sealed memory; both ways then end in the overload taking SealedBytes, which checks the hash,
 * then the shape, and only then calls dlopen. Each refusal returns null and puts its reason in
 * error. A module joins LoadedCodeModules only after its entry function has returned a table.
 */
#include "platform/framework/VerifiedModule.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/core/Crypto.h"
#include "platform/core/Log.h"

namespace Platform {

std::string VerifiedModule::CheckShape(std::string_view bytes) {
    const uint64_t size = bytes.size();
    Elf64_Ehdr header{};
    if (size < sizeof header) return "it is shorter than an ELF header";
    // Headers are copied out with memcpy because a string_view promises no alignment for a direct
    // cast.
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return "it is no 64-bit ELF file";
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0) return "it has no program headers";
    // With e_phoff 64 and 9 entries of 56 bytes the table ends at 568. A huge e_phoff could wrap
    // this sum, so the next line also tests the offset alone.
    const uint64_t tableEnd = header.e_phoff + static_cast<uint64_t>(header.e_phnum) * sizeof(Elf64_Phdr);
    if (header.e_phoff > size || tableEnd > size) return "its program headers lie past its end";
    for (uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof(Elf64_Phdr), sizeof segment);
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
        // Testing the offset first keeps the subtraction from wrapping. For 1000 bytes, offset 900
        // and file size 200, 200 exceeds the remaining 100, and the message says byte 1100 of
        // 1000.
        if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) {
            return "it is cut short: a part the loader maps ends at byte " + std::to_string(segment.p_offset + segment.p_filesz) + " of " +
                   std::to_string(size);
        }
    }
    return {};
}

const CodeModule* VerifiedModule::Load(const std::filesystem::path& folder, const PackageManifest& manifest, const std::string& fileName,
                                       std::string& error) {
    // The lookup comes before any file access, so a name the manifest does not list is never
    // opened.
    const PackageFile* entry = manifest.Find(fileName);
    if (entry == nullptr) {
        error = "the package does not list " + fileName;
        return nullptr;
    }
    const int fd = ::open((folder / fileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + fileName + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    std::unique_ptr<SealedBytes> sealed;
    std::string why;
    // A wrong size is caught before any copying and leaves both why and sealed empty, which the
    // second test below reports as a mismatch; a filled why means a read problem.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) why = "it is no regular file";
    else if (static_cast<uint64_t>(info.st_size) == entry->Size) sealed = SealedBytes::FromFile(fd, entry->Size, fileName, why);
    ::close(fd);
    if (!why.empty()) {
        error = "cannot read " + fileName + ": " + why;
        return nullptr;
    }
    if (!sealed) {
        error = fileName + " does not match its size and SHA-256 in the manifest";
        return nullptr;
    }
    return Load(*sealed, *entry, error);
}

const CodeModule* VerifiedModule::Load(std::string_view bytes, const PackageFile& entry, std::string& error) {
    if (bytes.size() != entry.Size) {
        error = entry.Path + " does not match its size and SHA-256 in the manifest";
        return nullptr;
    }
    std::string why;
    std::unique_ptr<SealedBytes> sealed = SealedBytes::FromBytes(bytes, entry.Path, why);
    if (!sealed) {
        error = "cannot load " + entry.Path + ": " + why;
        return nullptr;
    }
    return Load(*sealed, entry, error);
}

const CodeModule* VerifiedModule::Load(SealedBytes& sealed, const PackageFile& entry, std::string& error) {
    const std::string& fileName = entry.Path;
    // The hash is taken over the sealed copy, the same memory dlopen maps below. It must match
    // first, because dlopen already runs the library's static initialisers.
    if (sealed.Size() != entry.Size || sealed.Sha256() != entry.Sha256) {
        error = fileName + " does not match its size and SHA-256 in the manifest";
        return nullptr;
    }
    if (const std::string shape = CheckShape(sealed.View()); !shape.empty()) {
        error = "cannot load " + fileName + ": " + shape;
        return nullptr;
    }
    // RTLD_NOW resolves every symbol here, so a missing one is a load error now and not a crash at
    // a later call; RTLD_LOCAL keeps the module's symbols from resolving those of later libraries.
    void* handle = ::dlopen(sealed.ProcPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = "cannot load " + fileName + ": " + (why ? why : "unknown");
        return nullptr;
    }
    using Entry = const CodeModule* (*)();
    auto enter = reinterpret_cast<Entry>(::dlsym(handle, EntrySymbol));
    if (enter == nullptr) {
        ::dlclose(handle);
        error = fileName + " exports no " + EntrySymbol;
        return nullptr;
    }
    const CodeModule* module = enter();
    if (module == nullptr) {
        error = fileName + " hands over no class table";
        return nullptr;
    }
    // The in-memory file stays open for the life of the process: the loader knows the module by its
    // path, and a reused descriptor number would make a later module's path look already loaded.
    sealed.KeepOpenForLife();
    LoadedCodeModules::Add(module);
    Log::Info("Code module {0} loaded from the verified {1}.", module->Name, fileName);
    return module;
}

}  // namespace Platform
