#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/blocks/AbstractBlock.h"
#include "board/level/Level.h"
#include "foundation/ScriptArg.h"
#include "support/GameTest.h"
#include "support/TestLevel.h"

namespace kw {

// The game with the play screen showing, without the scripts' dialogs. Cells count from the bottom left.
//
//     Load(TestLevel({"BG",
//                     "RR"}).Drops("Y"));
//     Play(0, 0);
//     EXPECT_EQ(Picture(), "YY/BG");
class PlayTest : public GameTest {
protected:
    // No tutorial opens it, and no booster is locked or free in it.
    static constexpr int kLevelNo = 900;

    struct NamedEvent {
        std::string name;
        ScriptArgs args;
        int frame;
    };

    void SetUp() override;

    // Loads the level as a script would, steps until it has opened, and forgets what was recorded before. A level that
    // names no goal gets one that cannot be met, and one that names no move limit gets 50 moves.
    void Load(const TestLevel& level, int levelNo = kLevelNo);
    // Only puts the file in place, for `BlockPuzzle.LoadLevel`.
    void WriteLevel(const TestLevel& level, int levelNo = kLevelNo) const;

    static Board& GetBoard();
    static BlockSpace& Cell(int x, int y);
    // Null for an empty cell and for an item of another class.
    template <class Item = AbstractBlock>
    static Item* ItemAt(int x, int y) {
        return dynamic_cast<Item*>(Cell(x, y).CurrentBlock());
    }

    // The items in the letters of TestLevel, top row first, with '/' between the rows and '?' where there is no letter.
    static std::string Picture();
    static std::string CoverPicture();

    static Vec2 PointOf(int x, int y);
    // By finger. It returns at the end of the frame of the release.
    void TapCell(int x, int y);
    // A tap and all that follows from it.
    void Play(int x, int y);

    // Steps until the board is at rest: no busy counter, closed cell or blast is left, gravity is idle and every item
    // stands in its place. A win has to be played out, and keeps the tap lock. Fails with what never came to rest.
    void Settle(double seconds = 60);
    // What keeps the board from being at rest now; empty when nothing does.
    std::string Unrest() const;

    // Runs the handler inside each raising of a named event, where a script's handler would run.
    void OnEvent(std::string name, std::function<void()> handler);
    int EventCount(std::string_view name) const;
    int SoundCount(int id) const;
    // Active instances of a template, by the last piece of its name: "BubbleSnapParticle".
    static int InstanceCount(std::string_view name);

    // The names of the types that the board's item factory makes: each that a tile of a level file stands for, and the
    // combos that touching power-ups merge into, less the fillers of large items and the tiles that stand for no item
    // of their own. An item that is added with a tile id joins them.
    static std::set<std::string> ItemTypes();

    Ref<SceneObject> mScreen;
    std::vector<NamedEvent> mEvents;
    std::vector<int> mSounds;
};

}  // namespace kw
