/*
 * Plays levels on a real screen and checks how the board is laid out, drawn and touched, and how
 * script calls and level loads behave. Some fixtures repeat their test for several window sizes,
 * comparing positions in UI pixels or world units. Input is sent as presses and releases in window
 * coordinates, and its effect is read from the board's picture, its move count and the recorded
 * events. Tests that load a second level check that nothing of the first one, such as frame
 * pieces, bags or a tap being shown, is carried over.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "board/blocks/SpriteBaseItem.h"
#include "board/managers/CollectManager.h"
#include "board/managers/LevelManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/text/Label.h"
#include "items/powerups/RotorRocketItem.h"
#include "items/powerups/SpecialItem.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/effects/Celebration.h"
#include "playscene/hud/CollectItemUi.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/hud/GoalUi.h"
#include "playscene/input/TouchInputProvider.h"
#include "playscene/views/BlockSpaceUi.h"
#include "playscene/views/BoardFooter.h"
#include "playscene/views/BoardUi.h"
#include "playscene/views/CameraSizer.h"
#include "playscene/views/CrossBoardUi.h"
#include "playscene/views/TopBarController.h"
#include "resources/PkgBundleMgr.h"
#include "support/Pixels.h"
#include "support/PlayTest.h"

namespace kw {
namespace {

// A nine by nine board with holes, three kinds of cover and four goals, to fill the screen as
// fully as a test needs. The first row is the top one. In the jail and bubble rows a capital
// letter is a cover with two layers, a small one a cover with one.
TestLevel Showcase() {
    return TestLevel({"#GOBPPYY#", "GGRRBBYYY", "OBPRGGYBG", "RGYYPBYBP", "YPBO#GPRR", "BBRRB#OOB", "PBBRYRRYO",
                      "YYGGPBYRP", "#RBYOGGR#"})
        .Cover("jail", {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                        "jjJJ.....", "........."})
        .Cover("bag", {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                       "......ucc", "........."})
        .Cover("bubble", {".........", ".........", ".........", ".........", ".........", ".........", ".........",
                          ".........", ".wwwwWWW."})
        .Set("maxMoves", 24)
        .Set("redcube", 12)
        .Set("bubble", 7)
        .Set("jail", 4)
        .Set("bag", 3)
        .Drops("YRBGPO");
}

struct ScreenShape {
    int width;
    int height;
    // A screen too narrow for the play screen's width gets more UI pixels in its height.
    int uiHeight;
    // The distance between the centres of neighbouring cells, in UI pixels, on the nine by nine
    // board.
    int cell;
    // The width of the screen in UI pixels over 768. At 1080x1920 the width is 1280 * 1080 / 1920
    // = 720.
    float topBarScale;
};

// GoogleTest finds this by argument lookup and names a failing shape with it, so it has to stay in
// the namespace of ScreenShape.
void PrintTo(const ScreenShape& shape, std::ostream* out) {
    *out << shape.width << 'x' << shape.height;
}

class ScreenShapeTest : public PlayTest, public testing::WithParamInterface<ScreenShape> {
protected:
    // The parameter is already set when the fixture is constructed, and SetUp has not run yet, so
    // the window size can still be chosen here.
    ScreenShapeTest() {
        mOptions.width = GetParam().width;
        mOptions.height = GetParam().height;
    }

    // Measured from the middle of the screen with y going up, so cells left of or below the middle
    // have negative values.
    static Vec2 PixelsOf(int x, int y) { return Cell(x, y).mFrozenPosition * PixelsPerUnit(); }
    // The view is two world units high, from -1 to 1, so a UI height of 1280 gives 640 pixels per
    // unit.
    static float PixelsPerUnit() { return static_cast<float>(GetParam().uiHeight) / 2; }
};

TEST_P(ScreenShapeTest, BoardsOfAnySizeShareOneCentreBetweenTheBars) {
    const auto [width, height, uiHeight, cell, topBarScale] = GetParam();
    const float pixelsPerUnit = PixelsPerUnit();
    const float halfWidth = pixelsPerUnit * width / height;
    EXPECT_FLOAT_EQ(mScreen->GetComponentInChildren<TopBarController>()->CurrentScale, topBarScale);
    EXPECT_NEAR(BoardUiPuzzle::main->grid->mTopLeftVector.x * pixelsPerUnit, -halfWidth, 1);
    EXPECT_NEAR(BoardUiPuzzle::main->grid->mBottomRightVector.y, -1, 0.01);
    // Scripts get the two edges with the sign turned: at a UI height of 1280 the top is -640 and
    // the bottom 640.
    EXPECT_EQ(Lua("select(2, BlockFlowing.GetTopPosition()), select(2, BlockFlowing.GetBottomPosition())"),
              fmt::format("-{0}, {0}", uiHeight / 2));
    EXPECT_LE(std::abs(Eval<float>("BlockFlowing.GetTopPosition()")), halfWidth);

    Load(TestLevel({"RRBG", "BGYP"}));
    EXPECT_EQ(glm::ivec2(BoardFooter::coordinate.mBoardWidth, BoardFooter::coordinate.mBoardHeight), glm::ivec2(4, 2));
    // The middle between two opposite corner cells of a four by two board. The larger board loaded
    // below must have its middle cell at the same place.
    const Vec2 centre = (PixelsOf(0, 0) + PixelsOf(3, 1)) / 2.f;
    EXPECT_NEAR(centre.x, 0, 0.01);

    Load(Showcase());
    EXPECT_EQ(Picture(), "#GOBPPYY#/GGRRBBYYY/OBPRGGYBG/RGYYPBYBP/YPBO#GPRR/BBRRB#OOB/PBBRYRRYO/YYGGPBYRP/#RBYOGGR#");
    EXPECT_LT(glm::distance(PixelsOf(4, 4), centre), 1.5);
    EXPECT_LT(glm::distance(PixelsOf(8, 8) - PixelsOf(0, 0), Vec2(8 * cell)), 0.01);
    // Three quarters of a cell are half a cell to its edge plus the frame's border of a quarter.
    EXPECT_LT(PixelsOf(8, 8).x + cell * 0.75, halfWidth);
    // The bar's 280 pixels shrink or grow with its scale. On the first screen this leaves 640 -
    // 280 * 0.9375 = 377.5 as the highest place for the frame.
    EXPECT_LT(PixelsOf(8, 8).y + cell * 0.75, pixelsPerUnit - 280 * topBarScale);
    EXPECT_GT(PixelsOf(0, 0).y - cell * 0.75, 160 - pixelsPerUnit);
    EXPECT_EQ(BoardUiPuzzle::main->mMovesGoalText->Text(), "24");

    Settle();
    Screenshot(fmt::format("board-{}x{}", width, height));
    // A limit on drawing work for a full board at rest; sprites that no longer batch together
    // would push the count over it.
    EXPECT_LE(Graphics::LastFrame().drawCalls, 25);

    // A tap near a cell's corner still finds that cell.
    Tap(PointOf(1, 7) + (PointOf(2, 6) - PointOf(1, 7)) * 0.45f);
    // The tap went 45% of the way towards the diagonal neighbour. Cell (1, 7) belongs to a green
    // group and (2, 7), to its right, to a red one, so one move without a red cube means that the
    // right cell was found.
    EXPECT_EQ(GetBoard().CurrentBoardItemsCounter.GetUsedGoalsCount(CollectGoal::RedCube), 0);
    EXPECT_EQ(GetBoard().mMovesPerformed, 1);
}

// The second screen is the narrow one: its UI height grows to 1440, which makes it 1440 * 1080 /
// 2400 = 648 pixels wide.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest,
                         testing::Values(ScreenShape{1080, 1920, 1280, 68, 720.f / 768},
                                         ScreenShape{1080, 2400, 1440, 68, 648.f / 768},
                                         ScreenShape{1536, 2048, 1280, 52, 960.f / 768}));

// Every shape of screen that the game is drawn for.
class EveryScreenTest : public PlayTest, public testing::WithParamInterface<glm::ivec2> {
protected:
    EveryScreenTest() {
        mOptions.width = GetParam().x;
        mOptions.height = GetParam().y;
    }

    static std::string ShotName(std::string_view what, int index) {
        // The padded index keeps the shots of a run in frame order when they are sorted by name.
        return fmt::format("{}-{}x{}-{:02}", what, GetParam().x, GetParam().y, index);
    }

    // The world height of the top edge of a column's highest cell, through which refills come.
    static float OpeningOf(int column) {
        // Skips the holes at the top of the column. The column must have at least one normal cell,
        // or y would run below 0.
        int y = GetBoard().CurrentBlockSpaceGrid.YLength() - 1;
        while (!Cell(column, y).GetIsNormal()) --y;
        return Cell(column, y).mFrozenPosition.y + BoardFooter::CellWorldSize() / 2;
    }

    static bool IsHidden(const Renderer& renderer, Vec3 point) {
        // A clip region maps its rectangle to -1 to 1 on both of its axes.
        const std::optional<ClipRegion> clip = renderer.CurrentClip();
        // Without a clip region nothing is hidden. The 1 in the third place lets the region's
        // offset take part in the product; the point's depth is left out.
        return clip && (std::abs(glm::dot(clip->toX, Vec3(Vec2(point), 1))) > 1 ||
                        std::abs(glm::dot(clip->toY, Vec3(Vec2(point), 1))) > 1);
    }

    // How far the item shows above the opening of its column, in cells; 0 when it shows nowhere above it. Once its
    // middle is inside the board, that shows.
    static float RiseAboveOpening(const AbstractBlock& item) {
        // Measured at the column of the cell that the item is bound for, which it already belongs
        // to while it falls.
        const float opening = OpeningOf(item.CurrentBlockSpace()->X);
        float rise = 0;
        for (const SpriteRenderer* renderer : item.Owner().GetComponentsInChildren<SpriteRenderer>()) {
            if (!renderer->IsEnabled() || !renderer->GetSprite()) continue;
            const Affine toWorld = renderer->Owner().LocalToWorld();
            const Rect bounds = renderer->GetSprite()->Bounds();
            // All four corners are needed, since a turned sprite may have any of them on top.
            for (const Vec2& corner :
                 {bounds.min, bounds.max, Vec2(bounds.min.x, bounds.max.y), Vec2(bounds.max.x, bounds.min.y)}) {
                const Vec3 point = toWorld.Point({corner, 0});
                // A corner that the clip region cuts off cannot be seen, so it does not count as
                // rising above the column.
                if (!IsHidden(*renderer, point))
                    rise = std::max(rise, (point.y - opening) / BoardFooter::CellWorldSize());
            }
            // Guards against the opposite fault: a region that hid the whole item would also give
            // a rise of 0.
            const Vec3 middle = toWorld.Point({bounds.Centre(), 0});
            if (middle.y < opening) {
                EXPECT_FALSE(IsHidden(*renderer, middle)) << "inside the board, yet hidden";
            }
        }
        return rise;
    }

    // Steps until the board is at rest, and fails on any frame in which a falling item shows above its column. The
    // landing bounce may stretch one that has come to its place into the frame's border, a quarter of a cell wide.
    void SettleInsideTheFrame(std::string_view shots) {
        constexpr float kFrameBorder = 0.25f;
        int frame = 0;
        // The checks run before the test for rest, so the frame in which the board comes to rest
        // is looked at as well.
        const bool rested = StepUntil([&] {
            for (BlockSpace* cell : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
                if (const AbstractBlock* item = cell->CurrentBlock()) {
                    // A falling item gets only a margin for rounding; one that has landed may use
                    // the border.
                    EXPECT_LT(RiseAboveOpening(*item), item->mIsFalling ? 1e-3f : kFrameBorder)
                        << "frame " << frame << ", the item bound for " << cell->X << ", " << cell->Y;
                }
            }
            // Shots are taken only on request through the environment, every second frame of the
            // first 60.
            if (!shots.empty() && std::getenv("KITEWAVE_TEST_SHOTS") && frame % 2 == 0 && frame < 60) {
                Screenshot(ShotName(shots, frame));
            }
            ++frame;
            return Unrest().empty();
        });
        EXPECT_TRUE(rested) << Unrest();
    }
};

TEST_P(EveryScreenTest, RefillsComeIntoViewAtTheTopOfTheirColumnOnly) {
    // Holes over the outer columns and in the middle of one: each column has an opening of its own.
    Load(TestLevel({"##RR##", "#YRRY#", "BYGGYB", "BB#GRR", "GRBBGR"}).Drops("P"));
    Settle();
    // Takes four reds from columns 2 and 3, the only ones that are open up to the top row.
    TapCell(2, 4);
    SettleInsideTheFrame("refill");
    // Takes two yellows from column 1, whose opening lies one row lower because of the hole above
    // it.
    TapCell(1, 3);
    SettleInsideTheFrame("");
    // Takes three greens: one from column 2, which ends at its hole below, and two from column 3,
    // which goes on past it.
    TapCell(2, 2);
    SettleInsideTheFrame("");
    EXPECT_EQ(Picture(), "##PP##/#PPPY#/BPPPYB/BB#PRR/GRBBGR");

    // Once in place, nothing is cut: an item may leave the board upwards.
    for (BlockSpace* cell : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
        for (const Renderer* renderer : cell->CurrentBlock()->Owner().GetComponentsInChildren<Renderer>()) {
            EXPECT_FALSE(renderer->CurrentClip()) << cell->X << ", " << cell->Y;
        }
    }
}

// The names carry the window size, as in "540x960", which keeps to the letters and digits that
// GoogleTest allows in them.
INSTANTIATE_TEST_SUITE_P(Screens, EveryScreenTest,
                         testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920), glm::ivec2(1080, 2400),
                                         glm::ivec2(1536, 2048)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

class PlayScreenTest : public PlayTest {
protected:
    static BlockSpaceUi& View(int x, int y) { return *Cell(x, y).CurrentBlockSpaceUi; }

    // The pieces that show, from the bottom left to the top right, without their common prefix.
    static std::string FrameOf(int x, int y) {
        // Pieces are numbered from 1 in rows of three, with 1 at the bottom left, 5 in the middle
        // and 9 at the top right. Taking off the prefix needs sprite names of at least ten
        // characters, since substr throws beyond the end.
        std::string names;
        for (int index = BlockSpaceUi::BottomLeft; index < BlockSpaceUi::PieceCount; ++index) {
            const SpriteWidget& piece = *View(x, y).Borders[index];
            if (piece.Owner().IsActive()) names += fmt::format("{}:{} ", index, piece.SpriteName().substr(10));
        }
        return names;
    }

    // Empty while no cover is drawn. A disabled renderer may still hold a sprite, so that has to
    // be checked first.
    static std::string CoverOf(int x, int y) {
        const SpriteRenderer& cover = *View(x, y).Constraint;
        return cover.IsEnabled() ? cover.GetSprite()->Name() : "";
    }

    static int Moves() { return GetBoard().mMovesPerformed; }
};

TEST_F(PlayScreenTest, TheFrameFollowsHolesAndLeavesNothingOfTheLastLevel) {
    Load(TestLevel({"RRR", "R#R", "RRR"}));
    // This is the hole, and it draws parts of the frame too. Its four inner corners are shared
    // out: each is piece 1 of the cell to its upper right, so the hole has Interior-9 and its
    // neighbours below have Interior-7, Interior-3 and Interior-1.
    EXPECT_EQ(FrameOf(1, 1), "1:Interior-9 2:Top-Side 4:Right-Side ");
    EXPECT_EQ(FrameOf(2, 1), "1:Interior-7 2:Middle 3:Right-Side 4:Left-Side 5:Middle 6:Right-Side ");
    EXPECT_EQ(FrameOf(1, 2), "1:Interior-3 2:Bottom-Side 4:Middle 5:Middle 7:Top-Side 8:Top-Side ");
    EXPECT_EQ(FrameOf(2, 2),
              "1:Interior-1 2:Middle 3:Right-Side 4:Middle 5:Middle 6:Right-Side 7:Top-Side 8:Top-Side "
              "9:RightTopCorner ");

    // Smaller than the ring before it, with cells that touch only at their corners. Where two of
    // them meet, a Cross piece joins the frames.
    Load(TestLevel({"#R#", "R#R"}));
    EXPECT_EQ(FrameOf(0, 0), "1:LeftBottomCorner 2:Bottom-Side 4:Left-Side 5:Middle ");
    EXPECT_EQ(FrameOf(0, 1), "1:LeftTopCorner 2:Top-Side ");
    EXPECT_EQ(FrameOf(1, 1), "1:Cross-2 2:Bottom-Side 4:Left-Side 5:Middle 7:LeftTopCorner 8:Top-Side ");
    EXPECT_EQ(FrameOf(2, 1), "1:Cross-1 2:Top-Side 3:RightTopCorner 4:Right-Side 7:RightTopCorner ");
}

TEST_F(PlayScreenTest, FrameItemsCoversFlyingIconsAndDialogsAreDrawnInThatOrder) {
    // Paints a sprite black, and says whether that shows around its middle, where all that it must cover is opaque.
    const auto isOnTop = [](SpriteRenderer& sprite) {
        // The colour is not put back, so each sprite asked about must lie at a place of its own.
        sprite.SetColor({0, 0, 0, 1});
        const Image picture = Screenshot();
        const glm::ivec2 middle(WindowPointOf(sprite.Owner()));
        // One black pixel in the row of 25 is enough, as a cover such as the bars has gaps in it.
        for (int x = middle.x - 12; x <= middle.x + 12; ++x) {
            if (testing::Value(picture.At(x, middle.y), IsColor(0))) return true;
        }
        return false;
    };
    Load(TestLevel({"BYB", "RGR"}).Cover("jail", {"...", ".j."}).Set("redcube", 5));
    EXPECT_TRUE(isOnTop(*ItemAt<SpriteBaseItem>(0, 0)->CurrentSpriteRenderer));
    EXPECT_TRUE(isOnTop(*View(1, 0).Constraint));

    CollectItemUi& icon = *CollectManager::GetCollectItem(CollectGoal::RedCube, Cell(0, 0));
    Step();
    // Takes the icon straight to its widget in place of waiting for the flight, so that it lies
    // over the goal panel when the picture is taken.
    icon.mTargetPosition = BoardUiPuzzle::main->mGoalsBoard->GetGoalUi(CollectGoal::RedCube)->Owner().Position();
    icon.DownAnimationEnded();
    Step();
    EXPECT_TRUE(isOnTop(*icon.Owner().GetComponentInChildren<SpriteRenderer>()));

    // A dialog's shade is the rearmost part of it.
    Lua("BlockPuzzle.ClickToUsedRecording(true)");
    // With the demonstration on, this tap brings out the finger. Together with the ribbon it gives
    // the dialog more of the play screen to cover.
    TapCell(1, 1);
    BoardUiPuzzle::main->RibbonControl->SetActive(true);
    // Placed beside the play screen under the same parent, not inside it.
    SceneObject& dialog = PkgBundleMgr::Load<Template>("addons/ui/Popup")->Instantiate(mScreen->Parent());
    StepSeconds(1);
    // A running animator could undo the changes made to the body and the shade below.
    dialog.GetComponent<Animator>()->SetEnabled(false);
    dialog.Find("Body")->SetActive(false);
    // Opaque magenta, a plain colour against which anything drawn over the shade stands out. The
    // count below allows two steps of rounding per channel.
    dialog.Find("Shade")->GetComponent<Widget>()->SetColor({1, 0, 1, 1});
    Celebration::PlayOnBoard(Cell(0, 0).mFrozenPosition, 1);
    Step(5);
    const auto pixelsOverShade = [] {
        const Image picture = Screenshot();
        return std::ranges::count_if(picture.Pixels(), [](Rgba8 p) { return p.r < 253 || p.g > 2 || p.b < 253; });
    };
    EXPECT_EQ(pixelsOverShade(), 0);

    // The same celebration, played for the dialog this time, must show over the shade that hid the
    // one on the board.
    Celebration::PlayOnDialog(Cell(0, 0).mFrozenPosition);
    Step(5);
    EXPECT_GT(pixelsOverShade(), 0);
}

TEST_F(PlayScreenTest, TheFactoryMakesEveryItemAndNothingElse) {
    Load(TestLevel({"RR"}));
    BoardUi& view = *GetBoard().GetBoardUi();
    std::set<std::string> made;
    // Tries every value between the two ends, so an item type that is made but not listed fails as
    // well as one that is listed but not made.
    for (int type = static_cast<int>(BlockType::Ghost); type <= static_cast<int>(BlockType::FallArrow); ++type) {
        if (view.CreateBlockUiInternal({static_cast<BlockType>(type)})) made.insert(EnumName(BlockType(type)));
    }
    EXPECT_EQ(made, ItemTypes());
    EXPECT_EQ(view.CreateBlockUiInternal({BlockType::Toy8}), nullptr);
    // The special item asked for as WindBall is made as the block type WindBall3.
    EXPECT_EQ(view.CreateSpecialItem(SpecialItemType::WindBall, MatchColorType::None, Cell(0, 0))->AsBlockType(),
              BlockType::WindBall3);
}

TEST_F(PlayScreenTest, TheRocketLessonSetsTheDirectionOfRocketsByWhereTheyAreEarned) {
    constexpr int kRocketLesson = 2;
    Load(TestLevel({"RGBYRGB", "GBYRGBY", "BYRGBYR", "YRGBYRG", "RGBYRGB", "GBYRGBY", "BYRGBYR"}), kRocketLesson);
    BoardUi& view = *GetBoard().GetBoardUi();
    const auto rocketAt = [&](int x, int y) {
        // The cast to a reference throws if the factory hands out anything but a rocket.
        auto& rocket = dynamic_cast<RotorRocketItem&>(
            *view.CreateSpecialItem(SpecialItemType::Rocket, MatchColorType::None, Cell(x, y)));
        const bool isHorizontal = rocket.IsHorizontal();
        // Gives the rocket back, so that the 240 drawn by this test do not pile up on the board.
        rocket.ReCycledSelf();
        return isHorizontal;
    };
    struct Case {
        int x;
        int y;
        std::set<bool> isHorizontal;
    };
    // The three possible answers for a cell: only horizontal, only vertical, or both in turn by
    // chance.
    const std::set<bool> row{true};
    const std::set<bool> column{false};
    const std::set<bool> either{true, false};
    for (const auto& [x, y, directions] : {Case{0, 4, column},
                                           {1, 3, either},
                                           {2, 3, column},
                                           {4, 6, column},
                                           {3, 2, either},
                                           {5, 3, either},
                                           {6, 1, row},
                                           {5, 2, row}}) {
        std::set<bool> seen;
        // If both directions are equally likely, thirty draws show just one of them about once in
        // 537 million tries.
        for (int draw = 0; draw < 30; ++draw) seen.insert(rocketAt(x, y));
        EXPECT_EQ(seen, directions) << x << ", " << y;
    }
}

TEST_F(PlayScreenTest, WithoutAMeasurerTheTopBarKeepsItsSizeAndScriptsGetAnError) {
    // Without it there is nothing to take the scale or the edges from. Prepare has to cope with
    // that, and a script gets an error it can report.
    CameraSizer::main->DestroyNow();
    TopBarController& bar = *mScreen->GetComponentInChildren<TopBarController>();
    bar.Prepare();
    EXPECT_EQ(bar.Owner().LocalScale(), Vec3(1));
    EXPECT_NE(LuaError("BlockFlowing.GetTopPosition()"), "");
}

TEST_F(PlayScreenTest, CoversShowTheirLayersAndReturnTheirEffects) {
    // The drops matter: the uncovered red in column 1 joins its covered neighbours into one group,
    // and when it goes another red must take its place for the second tap. The last cell has both
    // a bubble and a jail.
    Load(TestLevel({"RRRG"}).Cover("bubble", {"W..w"}).Cover("jail", {"..Jj"}).Drops("R"));
    EXPECT_EQ(CoverOf(0, 0), "Blocks-Item-Bubble-2");
    EXPECT_EQ(CoverOf(2, 0), "Blocks-Item-bars-2");
    EXPECT_EQ(CoverOf(3, 0), "Blocks-Item-Bubble-1") << "only the first cover shows";
    EXPECT_EQ(Sorting::Of(*View(2, 0).Constraint), (Sorting{SortingLayer::BlockShape, 512}));

    Play(0, 0);
    // The first play takes one of the two layers from each cover and leaves the cubes under them
    // where they are.
    EXPECT_EQ(CoverOf(0, 0), "Blocks-Item-Bubble-1");
    EXPECT_EQ(CoverOf(2, 0), "Blocks-Item-bars-1");
    EXPECT_EQ(InstanceCount("BubbleSnapParticle") + InstanceCount("JailLockedExplosionParticle"), 2);

    TapCell(0, 0);
    EXPECT_EQ(CoverOf(0, 0) + CoverOf(2, 0), "");
    EXPECT_EQ(InstanceCount("BubbleExplodeParticle") + InstanceCount("JailExplosionParticle"), 2);
    Step(8);
    Screenshot("covers-breaking");

    // By now the effects have run out and must have been given back, the one of the red cubes
    // included.
    StepSeconds(3.1);
    for (const char* effect : {"BubbleSnapParticle", "BubbleExplodeParticle", "JailLockedExplosionParticle",
                               "JailExplosionParticle", "CubeExplosionParticleRed"}) {
        EXPECT_EQ(InstanceCount(effect), 0) << effect;
    }
}

TEST_F(PlayScreenTest, ABagsFlapFollowsItsStateAndStartsAfreshInTheNextLevel) {
    const TestLevel level = TestLevel({"RRGG"}).Cover("bag", {"..cu"}).Drops("R");
    const auto flap = [](int x) { return View(x, 0).Owner().Find("BinaryBag/BagFade")->LocalScale().y; };
    Load(level);
    Play(0, 0);
    // Each play turns the bags over: the one written c goes from 1 to 0, and the one written u to
    // 1.
    EXPECT_EQ(Vec2(flap(2), flap(3)), Vec2(0, 1));

    // Starts the flaps moving again, so the load comes in the middle of it. Half a second later
    // the new bags must still stand at 1, untouched by the old movement.
    TapCell(0, 0);
    Load(TestLevel({"GGGG"}).Cover("bag", {"cccc"}));
    StepSeconds(0.5);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(flap(x), 1) << x;

    Load(TestLevel({"GGGG"}).Cover("bag", {"uu.."}));
    EXPECT_EQ(InstanceCount("BinaryBag"), 2);
    // A bag written u lets its item be taken, and goes with it.
    Play(0, 0);
    EXPECT_EQ(InstanceCount("BinaryBag"), 0);
}

TEST_F(PlayScreenTest, OnlyAReleaseOverAFreeItemTaps) {
    Load(TestLevel({"RR#BB", "GG.YY"}).Cover("jail", {"...j.", "....."}));
    // A hole, an empty cell, a jailed cube and a place off the board. None of them may make a move
    // or a sound.
    for (const Vec2& point : {PointOf(2, 1), PointOf(2, 0), PointOf(3, 1), PointOf(0, 0) + Vec2(0, 100)}) Tap(point);
    EXPECT_EQ(Moves(), 0);
    EXPECT_TRUE(mSounds.empty());

    // The place of the release counts, and only that of the first finger.
    Press(PointOf(0, 0), 0);
    Press(PointOf(4, 0), 1);
    Release(PointOf(4, 0), 1);
    EXPECT_EQ(Moves(), 0);
    // Pressed over the greens at (0, 0) but lifted over the reds at (0, 1), and it is the reds
    // that go.
    Release(PointOf(0, 1), 0);
    EXPECT_EQ(Picture(), "..#BB/GG.YY");

    // Finger 1 is now alone on the screen, so it counts as the first one.
    Click(PointOf(0, 0), 1);
    EXPECT_EQ(Picture(), "..#BB/...YY");

    BoardUiPuzzle::main->SwitchBooster(UserTouchState::Hammer2DBooster);
    // With a booster chosen, a tap on the yellow pair is not counted as a move.
    TapCell(4, 0);
    EXPECT_EQ(Moves(), 2);
}

TEST_F(PlayScreenTest, ACancelledTouchTapsAndSoDoesOneOnAnItemThatIsNearlyThere) {
    Load(TestLevel({"RRBB"}));
    SceneObject& cube = ItemAt(0, 0)->Owner();
    // The limit lies at half a world unit from the item's cell: 0.51 away it cannot be tapped yet,
    // 0.49 away it can.
    for (const auto& [height, moves] : {std::pair{0.51f, 0}, {0.49f, 1}}) {
        cube.SetPosition(Cell(0, 0).mFrozenPosition + Vec3(0, height, 0));
        Press(PointOf(0, 0));
        // Posted directly, the touch has to be in screen coordinates, so the window point is
        // converted here.
        Input::Post(Touch{0, TouchPhase::Canceled, Screen::WindowToScreenPoint(PointOf(0, 0))});
        Step();
        EXPECT_EQ(Moves(), moves);
    }
}

TEST_F(PlayScreenTest, APressOnAButtonNeverTapsTheBoardAndTheNextOneDoes) {
    Load(TestLevel({"RRBB"}));
    SceneObject& button =
        MakeTemplate(R"({"layer": "UI", "components": {"Widget": {"size": [60, 60], "hitBox": true}}})")
            ->Instantiate(mScreen.Get());
    button.SetPosition(Cell(0, 0).mFrozenPosition);

    Click(PointOf(0, 0));
    // Begins on the button and ends over a free blue cube. Where the press began decides, so the
    // board gets no tap.
    Drag(PointOf(0, 0), PointOf(3, 0));
    EXPECT_EQ(Moves(), 0);
    Click(PointOf(3, 0));
    EXPECT_EQ(Picture(), "RR..");
}

TEST_F(PlayScreenTest, APressOnABusyBoardAndAReleaseOnAWonOneDoNothing) {
    Load(TestLevel({"RRBB"}));
    // The two kinds of busy are counted apart, and either one must refuse a press.
    for (const auto raise : {&Board::IncreaseBlockerCount, &Board::IncreaseMechanicAnimation}) {
        BusyHold hold = (GetBoard().*raise)();
        EXPECT_EQ(Lua("BlockPuzzle.CanBeSwitchGameLevel()"), "false");
        Press(PointOf(0, 0));
        // The board is free again before the finger lifts, yet the release does nothing, because
        // its press was refused.
        hold.Release();
        Release(PointOf(0, 0));
    }
    Press(PointOf(0, 0));
    // The other way round: the press was accepted, but the level is won before the release.
    GetBoard().mInWinState = true;
    Release(PointOf(0, 0));
    EXPECT_EQ(Moves(), 0);
}

TEST_F(PlayScreenTest, TheDemonstrationFingerPlaysATapAfterShowingIt) {
    Load(TestLevel({"RRBB"}));
    Lua("BlockPuzzle.ClickToUsedRecording(true)");
    const Ref<SceneObject> finger = BoardUiPuzzle::main->FingerControl;
    // The finger starts at the bottom middle of the screen and takes 0.64 seconds for each world
    // unit on its way to the cell.
    const float travel = glm::distance(Vec2(0, -1), Vec2(Cell(0, 0).mFrozenPosition)) * 0.64f;

    TapCell(0, 0);
    const double released = Time::Now();
    // Comes while the first tap is still being shown and is dropped: the blue pair is still there
    // at the end.
    TapCell(3, 0);
    ASSERT_TRUE(StepUntil([] { return Moves() > 0; }));
    EXPECT_NEAR(Time::Now() - released, 0.2 + travel + 0.82, 0.1);
    EXPECT_TRUE(finger->IsActive());
    EXPECT_LT(glm::distance(WindowPointOf(*finger), PointOf(0, 0)), 0.1);
    Settle();
    EXPECT_EQ(Picture(), "..BB");

    // A tap that is still being shown goes with its board.
    TapCell(3, 0);
    // The fixed parts of the show alone take 0.2 + 0.82 = 1.02 seconds, so the tap has not been
    // played yet.
    StepSeconds(0.5);
    Load(TestLevel({"RRBB"}));
    StepSeconds(2);
    EXPECT_EQ(Moves(), 0);

    EXPECT_EQ(Lua("BlockPuzzle.ClickToUsedRecording(false) return BlockPuzzle.GetIsRecordingState()"), "false");
    EXPECT_FALSE(finger->IsActive());
}

TEST_F(PlayScreenTest, AHandlerMayLeaveWhileItIsCalledAndStrayFingersAreSkipped) {
    struct Handler final : ITouchEvent {
        bool OnTouchBegin(int, Vec2) override { return Note('b'); }
        void OnTouchMove(int, Vec2) override { Note('m'); }
        void OnTouchEnd(int, Vec2) override { Note('e'); }
        bool Note(char call) {
            calls += call;
            // Leaving from inside the call changes the list of handlers while it is being gone
            // through; the others must still get theirs.
            if (call == leavesAt) TouchInputProvider::UnregisterTouch(*this);
            return true;
        }
        char leavesAt = 0;
        std::string calls;
    };
    // Fingers 7 and 8 go down before the two handlers are registered, so their releases later on
    // must reach neither of them.
    Press({10, 10}, 7);
    BoardUiPuzzle::main->DestroyNow();
    Press({10, 10}, 8);

    Handler early, staying;
    early.leavesAt = 'm';
    // One handler is registered twice, but each call must reach it once.
    for (Handler* handler : {&early, &staying, &staying}) TouchInputProvider::RegisterTouch(*handler);
    Press({20, 20});
    Release({10, 10}, 8);
    Release({20, 20});
    Release({10, 10}, 7);
    Click({20, 20}, 2);
    Step(3);
    // The handlers live on the stack of this test, so the one that stays has to be taken out
    // before it ends. The other has left by itself.
    TouchInputProvider::UnregisterTouch(staying);
    EXPECT_EQ(early.calls, "bm");
    // Begin, move and end of the first finger, then begin and end of the click. The two stray
    // releases add no further e.
    EXPECT_EQ(staying.calls, "bmebe");
}

TEST_F(PlayScreenTest, ALevelOpensOneFrameAfterItsLoad) {
    WriteLevel(TestLevel({"RR"}));
    Lua("BlockGlobal.SetCurrentLevel(900) BlockPuzzle.LoadLevel(900)");
    // The board is filled at once, while scripts hear of the level only in the next frame.
    EXPECT_EQ(Picture(), "RR");
    EXPECT_TRUE(mEvents.empty());
    Step();
    ASSERT_EQ(EventCount("KITEWAVE_PUZZLE_READY"), 1);
    EXPECT_EQ(mEvents.front().args, ScriptArgs{600});
}

TEST_F(PlayScreenTest, ThePlayersLevelNumberDecidesOnADialogueWhateverIsLoaded) {
    WriteLevel(TestLevel({"RR"}));
    // The player's number is set to 1 while level 900 is loaded. The dialogue follows the player's
    // number, so the tutorial event comes in place of the ready event.
    Lua("BlockGlobal.SetCurrentLevel(1) BlockPuzzle.LoadLevel(900)");
    StepSeconds(0.5);
    EXPECT_EQ(EventCount("KITEWAVE_INIT_TUTORIAL"), 1);
    EXPECT_EQ(EventCount("KITEWAVE_PUZZLE_READY"), 0);
    EXPECT_EQ(SoundCount(538), 1);
}

TEST_F(PlayScreenTest, AnUnreadableLevelLeavesTheBoardPlayable) {
    Load(TestLevel({"RRBB"}));
    WriteOverride("zumi-package/zumi_0901.json", "{\"layers\": [");
    WriteLevel(TestLevel({"RRRRRRRRRR"}), 902);
    // Three loads that must fail: 901 is cut off in the middle of its JSON, 902 has a row of ten
    // cells, and 903 is not written by this test.
    Lua("for level = 901, 903 do BlockPuzzle.LoadLevel(level) end");
    EXPECT_EQ(mLog.TakeErrors("Package Exception"), 3);
    // Further errors that name the file of level 903 are taken from the log without being counted.
    mLog.TakeErrors("zumi_0903");
    Play(0, 0);
    EXPECT_EQ(Picture(), "..BB");
}

TEST_F(PlayScreenTest, ALoadWithoutAClearReplacesTheOldView) {
    Load(TestLevel({"RRBB"}));
    WriteLevel(TestLevel({"GGYY"}));
    Lua("BlockPuzzle.LoadLevel(900)");
    Step();
    // Two would mean that the old view was left under the new one.
    EXPECT_EQ(InstanceCount("BoardUiParent"), 1);
    Play(0, 0);
    EXPECT_EQ(Picture(), "..YY");
}

TEST_F(PlayScreenTest, ScriptCallsDoWithoutALevelAWidgetOrAScreen) {
    // Called first on a screen without a level and then, as the same text, without any screen.
    // select('#') counts the values returned, so 0 means that GetIsGameWonState gives nothing
    // back, not even nil.
    const char* calls = R"(
        local P = BlockPuzzle
        P.ClearBoadUi() P.ClickToCarrySpecialItem(1, 1, 1) P.ClickToGoalBanner(nil, 1) P.ClickToGoalCollected()
        P.PopComboScoreRoll() P.ClickToStarGain(nil, 3) P.ClickToWonDialog(nil, 3) P.ClickToUsedRecording(false)
        return P.ContinueGame(5), P.CanBeSwitchGameLevel(), select('#', P.GetIsGameWonState()), P.FadeAnimation())";
    EXPECT_EQ(Lua(calls), "false, false, 0, 0.1");
    Tap({270, 480});

    mScreen->DestroyNow();
    Lua("BlockPuzzle.LoadLevel(1)");
    EXPECT_EQ(Lua(calls), "false, false, 0, 0.1");
}

TEST_F(PlayScreenTest, RandomRewardsAreTwoDifferentItemsOfTheirKind) {
    const std::map<std::string, std::set<int>> kinds = {{"GetBoosterItemRandom", {21001, 21002, 21003, 21004}},
                                                        {"GetSpecialItemRandom", {21005, 21006, 21007}}};
    for (const auto& [function, ids] : kinds) {
        std::set<int> seen;
        // Gives the second item only if the two differ and both come once, and false otherwise. If
        // the draws are even, forty of them miss one of four ids about once in 25,000 runs.
        for (int draw = 0; draw < 40; ++draw) {
            seen.insert(Eval<int>("local a, n, b, m = BlockPuzzle." + function +
                                  "() return a ~= b and n == 1 and m == 1 and b"));
        }
        EXPECT_EQ(seen, ids);
    }
}

}  // namespace
}  // namespace kw
