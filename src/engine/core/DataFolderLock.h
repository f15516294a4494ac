#pragma once

#include <filesystem>

namespace kw {

// Keeps a second game off a data folder that one uses: an exclusive lock on the folder itself, which the system drops
// when the process ends however it ends, so that a killed game leaves nothing behind, and which a read-only folder
// takes as well. A process made by `fork` shares its parent's lock.
class DataFolderLock {
public:
    // Throws, with a message of one line that names the folder, when another process holds it. Where the system cannot
    // lock the folder at all, a warning says so and the game goes on without the lock.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int mDescriptor = -1;
};

}  // namespace kw
