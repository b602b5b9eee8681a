#include "platform/framework/VerifiedModule.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/Crypto.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {

struct Descriptor {
    int Fd = -1;
    ~Descriptor() {
        if (Fd >= 0) ::close(Fd);
    }
};

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string VerifiedModule::CheckShape(std::string_view bytes) {
    const uint64_t size = bytes.size();
    Elf64_Ehdr header{};
    if (size < sizeof header) return "it is shorter than an ELF header";
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64) return "it is no 64-bit ELF file";
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0) return "it has no program headers";
    const uint64_t tableEnd = header.e_phoff + static_cast<uint64_t>(header.e_phnum) * sizeof(Elf64_Phdr);
    if (header.e_phoff > size || tableEnd > size) return "its program headers lie past its end";
    for (uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof(Elf64_Phdr), sizeof segment);
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
        if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) {
            return "it is cut short: a part the loader maps ends at byte " + std::to_string(segment.p_offset + segment.p_filesz) + " of " +
                   std::to_string(size);
        }
    }
    return {};
}

const CodeModule* VerifiedModule::Load(const std::filesystem::path& folder, const PackageManifest& manifest, const std::string& fileName,
                                       std::string& error) {
    const PackageFile* entry = manifest.Find(fileName);
    if (entry == nullptr) {
        error = "the package does not list " + fileName;
        return nullptr;
    }
    Descriptor file{::open((folder / fileName).c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.Fd < 0) {
        error = "cannot open " + fileName + ": " + std::strerror(errno);
        return nullptr;
    }
    std::string bytes;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(file.Fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + fileName + ": " + std::strerror(errno);
            return nullptr;
        }
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<size_t>(n));
        if (bytes.size() > entry->Size) break;
    }
    return Load(bytes, *entry, error);
}

const CodeModule* VerifiedModule::Load(std::string_view bytes, const PackageFile& entry, std::string& error) {
    const std::string& fileName = entry.Path;
    if (bytes.size() != entry.Size || Sha256Hex(bytes) != entry.Sha256) {
        error = fileName + " does not match its size and SHA-256 in the manifest";
        return nullptr;
    }
    if (const std::string shape = CheckShape(bytes); !shape.empty()) {
        error = "cannot load " + fileName + ": " + shape;
        return nullptr;
    }
    // The bytes go into memory that nothing can change once sealed, and are loaded from there.
    Descriptor memory{::memfd_create(fileName.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING)};
    if (memory.Fd < 0) {
        error = std::string("cannot make an in-memory file: ") + std::strerror(errno);
        return nullptr;
    }
    if (!WriteAll(memory.Fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
        error = std::string("cannot copy the module into memory: ") + std::strerror(errno);
        return nullptr;
    }
    if (::fcntl(memory.Fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        error = std::string("cannot seal the module's memory: ") + std::strerror(errno);
        return nullptr;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(memory.Fd);
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
    memory.Fd = -1;
    LoadedCodeModules::Add(module);
    Log::Info("Code module {0} loaded from the verified {1}.", module->Name, fileName);
    return module;
}

}  // namespace Platform
