/*
 * Copies a file or a byte string into a new in-memory file, seals it, maps it read-only and hashes
 * the mapping. FromFile and FromBytes differ in how they fill the descriptor; both then set the
 * size and hand the object to Seal, the last step, which makes the mapping and the hash. A failure
 * returns null with a reason in error, and destroying the half-built object closes its descriptor.
 */
#include "platform/core/SealedBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/Crypto.h"

namespace Platform {

namespace {

// Reads errno, so call it directly after the failed call, before another call can overwrite it.
std::string Why(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// write may take fewer bytes than asked, so this goes on from where it stopped. On false, part of
// the data may already be written.
bool WriteAll(int fd, const char* data, size_t size) {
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

// Copies `size` bytes of `from` into `to`: by the kernel where it can (no copy through this
// process), else through a buffer. False on a read error or a file that ends sooner.
bool CopyInto(int to, int from, uint64_t size, std::string& error) {
    const auto EndedEarly = [&](uint64_t done) {
        error = "it ended after " + std::to_string(done) + " of " + std::to_string(size) + " bytes";
        return false;
    };
    uint64_t done = 0;
    while (done < size) {
        // The null offset makes sendfile move the file position of `from`, which the one-byte read
        // in FromFile relies on to look just past the copied bytes. Each call asks for at most 1
        // GiB, so a 2.5 GiB file takes at least three.
        const ssize_t n = ::sendfile(to, from, nullptr, static_cast<size_t>(std::min<uint64_t>(size - done, 1u << 30)));
        if (n < 0 && errno == EINTR) continue;
        // These errors mean sendfile does not work for this pair of descriptors. The buffer loop
        // takes over just when nothing has been copied yet; later on they count as a failed copy.
        if (n < 0 && (errno == EINVAL || errno == ENOSYS) && done == 0) break;
        if (n < 0) {
            error = Why("cannot copy it into memory");
            return false;
        }
        if (n == 0) return EndedEarly(done);
        done += static_cast<uint64_t>(n);
    }
    // A size of 0 also ends here, with nothing read.
    if (done == size) return true;
    std::vector<char> buffer(1 << 20);
    while (done < size) {
        const ssize_t n = ::read(from, buffer.data(), static_cast<size_t>(std::min<uint64_t>(size - done, buffer.size())));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Why("cannot read it");
            return false;
        }
        if (n == 0) return EndedEarly(done);
        if (!WriteAll(to, buffer.data(), static_cast<size_t>(n))) {
            error = Why("cannot copy it into memory");
            return false;
        }
        done += static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace

SealedBytes::~SealedBytes() {
    // With a size of 0, m_Data points at a static byte instead of a mapping, so it must not be
    // unmapped.
    if (m_Data != nullptr && m_Size > 0) ::munmap(const_cast<void*>(m_Data), m_Size);
    if (m_Fd >= 0) ::close(m_Fd);
}

std::unique_ptr<SealedBytes> SealedBytes::FromFile(int fd, uint64_t size, const std::string& name, std::string& error) {
    std::unique_ptr<SealedBytes> made(new SealedBytes());
    made->m_Fd = ::memfd_create(name.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (made->m_Fd < 0) {
        error = Why("cannot make an in-memory file");
        return nullptr;
    }
    // Reading starts at the descriptor's current position, so it must stand at the start of the
    // file. The descriptor stays the caller's to close.
    if (!CopyInto(made->m_Fd, fd, size, error)) return nullptr;
    // A file that grew since its size was taken is not the file that was listed.
    char extra = 0;
    ssize_t more = 0;
    do more = ::read(fd, &extra, 1);
    while (more < 0 && errno == EINTR);
    if (more != 0) {
        error = more > 0 ? "it is longer than " + std::to_string(size) + " bytes" : Why("cannot read it");
        return nullptr;
    }
    made->m_Size = static_cast<size_t>(size);
    return Seal(std::move(made), error);
}

std::unique_ptr<SealedBytes> SealedBytes::FromBytes(std::string_view bytes, const std::string& name, std::string& error) {
    std::unique_ptr<SealedBytes> made(new SealedBytes());
    made->m_Fd = ::memfd_create(name.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (made->m_Fd < 0) {
        error = Why("cannot make an in-memory file");
        return nullptr;
    }
    if (!WriteAll(made->m_Fd, bytes.data(), bytes.size())) {
        error = Why("cannot copy it into memory");
        return nullptr;
    }
    made->m_Size = bytes.size();
    return Seal(std::move(made), error);
}

std::unique_ptr<SealedBytes> SealedBytes::Seal(std::unique_ptr<SealedBytes> made, std::string& error) {
    // Sealing comes before mapping and hashing, so the hash describes bytes that can no longer
    // change. F_SEAL_SEAL locks the set of seals itself.
    if (::fcntl(made->m_Fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        error = Why("cannot seal its memory");
        return nullptr;
    }
    struct stat info {};
    if (::fstat(made->m_Fd, &info) != 0 || static_cast<uint64_t>(info.st_size) != made->m_Size) {
        error = "its in-memory copy does not have its size";
        return nullptr;
    }
    // mmap refuses a length of 0, so empty content gets the address of this byte and View is an
    // empty view with a non-null pointer.
    static const char empty = 0;
    made->m_Data = &empty;
    if (made->m_Size > 0) {
        void* data = ::mmap(nullptr, made->m_Size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, made->m_Fd, 0);
        if (data == MAP_FAILED) {
            // m_Size is already set here; without this reset the destructor would try to unmap the
            // static byte.
            made->m_Data = nullptr;
            error = Why("cannot map its memory");
            return nullptr;
        }
        made->m_Data = data;
    }
    made->m_Sha256 = Sha256Hex(made->View());
    return made;
}

std::string SealedBytes::ProcPath() const { return "/proc/self/fd/" + std::to_string(m_Fd); }

// Drops the descriptor number without closing it, so the destructor leaves the in-memory file
// open. Afterwards View is empty and ProcPath no longer names the file, so take the path first;
// the hash stays readable.
void SealedBytes::KeepOpenForLife() {
    if (m_Data != nullptr && m_Size > 0) ::munmap(const_cast<void*>(m_Data), m_Size);
    m_Data = nullptr;
    m_Size = 0;
    m_Fd = -1;
}

}  // namespace Platform
