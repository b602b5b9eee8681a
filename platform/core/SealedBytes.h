#pragma once
// Bytes held in an in-memory file that is sealed against every change (no write, no growth, no
// shrinking), seen through a read-only mapping. A file is copied in once, by the kernel, and its
// SHA-256 is taken from the sealed memory itself, so the bytes checked are the bytes any later
// reader (the dynamic loader, by /proc/self/fd/N) sees. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class SealedBytes {
public:
    ~SealedBytes();
    SealedBytes(const SealedBytes&) = delete;
    SealedBytes& operator=(const SealedBytes&) = delete;

    // The whole of an open regular file that holds exactly `size` bytes (a file that is shorter or
    // longer by the time it is read is refused); nullptr with the reason otherwise.
    static std::unique_ptr<SealedBytes> FromFile(int fd, uint64_t size, const std::string& name, std::string& error);
    // A copy of bytes already in memory.
    static std::unique_ptr<SealedBytes> FromBytes(std::string_view bytes, const std::string& name, std::string& error);

    std::string_view View() const { return {static_cast<const char*>(m_Data), m_Size}; }
    size_t Size() const { return m_Size; }
    // The lowercase SHA-256 of the sealed bytes, taken once they were sealed.
    const std::string& Sha256() const { return m_Sha256; }
    // "/proc/self/fd/N": the name under which other readers open the very same memory.
    std::string ProcPath() const;
    // The in-memory file stays open for the rest of the process (something, such as a loaded code
    // module, goes on using it by its path); the mapping is given up.
    void KeepOpenForLife();

private:
    SealedBytes() = default;
    static std::unique_ptr<SealedBytes> Seal(std::unique_ptr<SealedBytes> made, std::string& error);

    int m_Fd = -1;
    const void* m_Data = nullptr;
    size_t m_Size = 0;
    std::string m_Sha256;
};

}  // namespace Platform
