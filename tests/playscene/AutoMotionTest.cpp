/*
 * Checks two kinds of movement frame by frame: coroutines that carry an object along a curve, and
 * the fall that takes a block down a column of cells. The curve tests step a routine and compare
 * positions at known moments. The fall tests build the column, then play gravity's part by handing
 * a block to a lower cell and appending that cell to its fall. Two recorders on the falling
 * object, the block itself and a fall listener, note the callbacks, and the board's fall counter
 * tells whether a fall is still open.
 */
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "board/level/Level.h"
#include "foundation/TaskCoroutine.h"
#include "playscene/motion/AutoMotionExtensions.h"
#include "playscene/motion/FallDownListener.h"
#include "playscene/views/BoardFooter.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"
#include "support/TestLevel.h"

namespace kw {
namespace {

using namespace AutoMotionExtensions;
using AutoMotionTest = EngineTest;

// The midpoints can be worked out by hand. The curve from (1,1) by (1,5) to (5,1) is at x = (1 +
// 2*1 + 5)/4 = 2 and y = (1 + 2*5 + 1)/4 = 3. The one with two control points is at x = (1 + 3*1 +
// 3*9 + 9)/8 = 5 and y = (1 + 15 + 15 + 1)/8 = 4. Half a turn of radius 2 ends 4 units from the
// start.
TEST_F(AutoMotionTest, CurvesPassTheirMidpointAndEndExactly) {
    const Vec3 start(1, 1, 0);
    const struct {
        std::function<Routine(SceneObject&)> make;
        Vec3 halfway;
        Vec3 end;
    } kCases[] = {
        {[](SceneObject& object) {
             return CurveToGlobal(object, {1, 5, 0}, {5, 1, 0}, 1, {});
         },
         {2, 3, 0},
         {5, 1, 0}},
        {[](SceneObject& object) { return Circle2DToGlobal(object, 2, 1, -1, {}, false, 0); }, {1, 5, 0}, start},
        {[](SceneObject& object) {
             return Bezier4Global(object, {1, 5, 0}, {9, 5, 0}, {9, 1, 0}, 1, {}, false, 0);
         },
         {5, 4, 0},
         {9, 1, 0}},
    };
    for (const auto& [make, halfway, end] : kCases) {
        SceneObject& object = SceneObject::Create("Flyer");
        object.SetPosition(start);
        const TaskCoroutine task(make(object));
        Step(30);
        EXPECT_LT(glm::distance(object.Position(), halfway), 1e-3f);
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 0.6));
        // Unlike the midpoint, the end has no tolerance: a routine has to set its last position,
        // not just come near it.
        EXPECT_EQ(object.Position(), end);
    }
}

TEST_F(AutoMotionTest, ALoopTurnsItsObjectAlongTheWayAndEndsWithIt) {
    SceneObject& object = SceneObject::Create("Flyer");
    const TaskCoroutine task(Circle2DToGlobal(object, 2, 1, 1, {}, true, 45));
    Step(15);
    // A quarter of the one-second turn leads from the origin round (0, 2) to (2, 2), where the
    // object heads straight up. That is 90 degrees, plus the offset of 45.
    EXPECT_LT(glm::distance(object.Position(), Vec3(2, 2, 0)), 1e-3f);
    EXPECT_NEAR(object.EulerAngles().z, 90 + 45, 4);
    object.DestroyNow();
    Step(2);
    EXPECT_TRUE(task.IsDone());
}

// Notes what it hears of its falls.
class Faller : public AbstractBlock {
    KW_TYPE(Faller, AbstractBlock);

public:
    BlockType AsBlockType() const override { return BlockType::Empty; }
    CollectGoal AsGoal() const override { return CollectGoal::Vase; }
    MatchColorType GetMatchType() const override { return MatchColorType::None; }
    int GetScore() const override { return 0; }
    void ArrangeSortingOrders(Sorting) override {}
    Sorting GetSorting() const override { return {}; }
    void ReCycledSelf() override {}
    void OnFallDownEnded() override { mHeard += "landed "; }
    void ReactToUpperFall() override { mHeard += "hit "; }

    std::string mHeard;
};

KW_DEFINE_TYPE(Faller) {}

class Landings : public FallDownListener {
    KW_TYPE(Landings, FallDownListener);

public:
    void StartFall() override { mHeard += "start "; }
    void EndFall(float crashSpeed) override { mSpeeds.push_back(crashSpeed); }

    std::string mHeard;
    std::vector<float> mSpeeds;
};

KW_DEFINE_TYPE(Landings) {}

// A column of cells a tenth of a unit high, with a faller at the top; nothing else moves it.
class FallTest : public GameTest {
protected:
    static constexpr float kCell = 0.1f;
    static constexpr int kRows = 6;

    void SetUp() override {
        GameTest::SetUp();
        mLevel = TestLevel({".", ".", ".", ".", ".", "."}).Build();
        // The cells get their positions by hand, so expected heights are plain multiples of kCell.
        for (int y = 0; y < kRows; ++y) Cell(y).mFrozenPosition = Cell(y).mFrozenLocalPosition = Height(y);
    }

    BlockSpace& Cell(int y) const { return *mLevel->CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(0, y); }
    static Vec3 Height(float y) { return {0, y * kCell, 0}; }

    Faller& Place(int y) const {
        SceneObject& object = SceneObject::Create("Faller");
        object.AddComponent<Landings>();
        auto& item = object.AddComponent<Faller>();
        Cell(y).SetCurrentBlock(&item);
        object.SetPosition(Height(static_cast<float>(y)));
        return item;
    }

    // The block belongs to the new cell at once, while its object still has to travel there. A
    // second call before the landing lengthens the path, so the block's cell can be further down
    // than the one its object is approaching.
    static void FallTo(Faller& item, BlockSpace& cell) {
        cell.SetCurrentBlock(&item);
        item.mIsFalling = true;
        item.AppendFallAnimation(cell);
    }

    int Falls() const { return mLevel->CurrentBoard.Busy().mFallCounter.Count(); }

    std::shared_ptr<Level> mLevel;
};

TEST_F(FallTest, AFallSpeedsUpAndLandsExactlyOnItsLastCell) {
    Faller& item = Place(5);
    const auto& landings = *item.Owner().GetComponent<Landings>();
    FallTo(item, Cell(4));
    EXPECT_EQ(Falls(), 1);
    // Two frames to set out; from 0.8 units a second, gaining 10 a second, a tenth of a unit takes six more.
    Step(7);
    EXPECT_TRUE(item.mIsFalling);
    EXPECT_EQ(landings.mHeard, "start ");
    Step();
    EXPECT_FALSE(item.mIsFalling);
    EXPECT_EQ(item.Owner().Position(), Height(4));
    ASSERT_EQ(landings.mSpeeds.size(), 1u);
    // A frame moves by the current speed, then adds 10/60 to it. Five frames cover (5*0.8 +
    // 10/6)/60 = 0.094, so the sixth passes 0.1 and leaves the speed at 0.8 + 6/6 = 1.8.
    EXPECT_NEAR(landings.mSpeeds[0], 1.8, 1e-4);
    EXPECT_EQ(Falls(), 0);
}

TEST_F(FallTest, ALongFrameStopsAQuarterCellPastTheNextCellAndAppendingSlowsTheFallDown) {
    Faller& item = Place(5);
    const auto& landings = *item.Owner().GetComponent<Landings>();
    FallTo(item, Cell(4));
    FallTo(item, Cell(3));
    Step(2);
    StepLongFrame(1);
    EXPECT_NEAR(item.Owner().Position().y, 3 * kCell - 0.25f * BoardFooter::CellWorldSize(), 1e-5);
    Step();
    EXPECT_EQ(item.Owner().Position(), Height(3));
    // One speed for two cells: passing cell 4 on the way is no landing.
    EXPECT_EQ(landings.mSpeeds, std::vector{4.8f});

    // An append in mid-fall is no new fall, and starts from the lowest speed again.
    FallTo(item, Cell(2));
    Step(5);
    FallTo(item, Cell(1));
    EXPECT_EQ(Falls(), 1);
    const float before = item.Owner().Position().y;
    Step();
    // Three moving frames had raised the speed to 1.3, so without the reset this step would cover
    // 1.3/60.
    EXPECT_NEAR(before - item.Owner().Position().y, 0.8 / 60, 1e-5);
}

TEST_F(FallTest, ACancelledFallLandsAtOnceOnTheCellItIsHeadingFor) {
    Faller& below = Place(2);
    Faller& item = Place(5);
    const auto& landings = *item.Owner().GetComponent<Landings>();
    FallTo(item, Cell(4));
    FallTo(item, Cell(3));
    // Two frames to set out and two of movement cover about 0.03 units, so cell 4 is still ahead.
    Step(4);
    item.StopFallAnimation();
    EXPECT_EQ(item.Owner().Position(), Height(4));
    EXPECT_EQ(landings.mSpeeds.size(), 1u);
    EXPECT_EQ(item.mHeard, "landed ");
    // The cell is the one that gravity gave it, so it lands on what stands below that.
    EXPECT_EQ(below.mHeard, "hit ");
    EXPECT_FALSE(item.mIsFalling);
    EXPECT_EQ(Falls(), 0);

    FallTo(item, Cell(3));
    Step(20);
    EXPECT_EQ(item.Owner().Position(), Height(3));
    EXPECT_EQ(below.mHeard, "hit hit ");
    // With no fall running, a stop must not report another landing.
    item.StopFallAnimation();
    EXPECT_EQ(landings.mSpeeds.size(), 2u);
    EXPECT_EQ(item.mHeard, "landed landed ");
}

}  // namespace
}  // namespace kw
