#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Text.h"

namespace kw {

class Level;
class SceneObject;

// Random tests are short and the same every time, unless the environment asks for more or for another seed.
inline int NumberFromEnvironment(const char* name, int usual) {
    const char* text = std::getenv(name);
    return text ? ParseNumber<int>(text).value_or(usual) : usual;
}

// Ends the process when a frame does not end in time: a hang would otherwise stop a long run without saying where.
// It prints the replay, the frame and the bound, then aborts. A crash or a sanitizer's report prints the replay too.
class Watchdog : public Tracked {
public:
    Watchdog();
    ~Watchdog();

    // What the message names: the seed and how to replay it.
    void SetReplay(std::string replay);

private:
    void Watch(const std::stop_token& stop);

    std::atomic<int> mFramesEnded = 0;
    std::mutex mMutex;
    std::string mReplay;
    std::jthread mThread;
};

// What the engine holds that a leak would make grow.
struct EngineCensus {
    std::size_t activeObjects = 0;  // outside the part that is set apart
    std::size_t apartObjects = 0;   // active ones within it
    std::size_t routines = 0;
    std::size_t tweens = 0;
    int scriptObjects = 0;  // after a full collection

    // `apart` is a part of the scene whose objects show the player's progress, such as the map of the levels won:
    // they are counted on their own, so that a caller can measure them against the same part built afresh.
    static EngineCensus Take(const SceneObject* apart = nullptr);
    // Counted in the same state of the game. What the scripts hold depends a little on their collector, so only a
    // growth that a leak would cause counts. The objects set apart are not compared.
    bool HasGrownFrom(const EngineCensus& before) const;
    std::string Describe() const;
};

// Levels that another has followed. A pooled item keeps the level of its last use until it is used again, but every
// busy hold that a level gave out must be back soon after it was left.
class LeftLevels : public Tracked {
public:
    LeftLevels();
    ~LeftLevels();

    // Descriptions of the levels left before that moment of game time that still count a busy hold; they are
    // forgotten.
    std::vector<std::string> TakeHeld(double leftBefore);
    // The most left levels that were alive at once.
    std::size_t MostAlive() const { return mMostAlive; }

private:
    void Notice();

    struct Left {
        std::weak_ptr<const Level> level;
        int levelNo;
        int frame;
        double time;
    };

    std::weak_ptr<const Level> mCurrent;
    std::vector<Left> mLeft;
    std::size_t mMostAlive = 0;
};

}  // namespace kw
