/*
 * Opens the folder and takes an exclusive `flock` on the descriptor without waiting; the lock
 * lasts while that stays open.
 */
#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace kw {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    // Closed on `exec`, so a program started by the game does not keep the lock.
    mDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mDescriptor >= 0 && ::flock(mDescriptor, LOCK_EX | LOCK_NB) == 0) return;

    // Saved before `close` can overwrite it. The descriptor is closed here because a constructor
    // that throws gets no destructor call.
    const int error = errno;
    if (mDescriptor >= 0) ::close(mDescriptor);
    mDescriptor = -1;
    if (error == EWOULDBLOCK) {
        throw std::runtime_error(fmt::format("another game is using the data folder {}", folder.string()));
    }
    Log::Warning("cannot lock the data folder {} : {}", folder.string(), std::strerror(error));
}

DataFolderLock::~DataFolderLock() {
    if (mDescriptor >= 0) ::close(mDescriptor);
}

}  // namespace kw
