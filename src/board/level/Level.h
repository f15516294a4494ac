#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/level/BlockGroups.h"

namespace kw {

struct GoalTarget {
    CollectGoal goal;
    int target;
};

// All that one level file says, and the board on which it is played. Nothing is reused between loads.
//
// A level is always held by a shared_ptr. Its items, its holds and every CellRef share it, so none of them can dangle;
// its own links to scene objects are Refs.
class Level : public std::enable_shared_from_this<Level> {
public:
    bool HasGoal(CollectGoal goal) const;
    // 0 for a goal that the level does not have.
    int GetGoalTarget(CollectGoal goal) const;
    // Makes the goal part of the level.
    void SetGoalTarget(CollectGoal goal, int target);

    // For the start of every move and every use of a booster.
    void ResetTurnDataForBlockGroups();
    int GetSpecialItemCountInGrid() const;

    // In the order of the file.
    std::vector<GoalTarget> mCollectGoalsDic;
    int mLevelNo = 0;
    // The move limit; 0 or less is none.
    int MoveGoal = 0;
    int StarOne = 0;
    int StarTwo = 0;
    int StarThree = 0;
    // The cubes that charge a lawnmower.
    int LawnmowerHP = 15;

    // Level files can set these, but no rule depends on them.
    int ScoreGoal = 0;
    int PercentGoal = 0;
    bool FullColumnBlaster = false;
    std::string BackgroundImageName;
    std::string GroundImageName;

    BlockGroups CurrentBlockGroups;
    Board CurrentBoard{*this};
};

}  // namespace kw
