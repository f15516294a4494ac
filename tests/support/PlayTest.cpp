/*
 * Drives a loaded board frame by frame for tests and describes its state as text. SetUp builds the
 * play screen and subscribes to the game's events and sounds, Load clears those records and opens
 * a level, and Settle steps until Unrest has returned an empty text for several frames in a row.
 * Picture and CoverPicture share one drawing routine and differ only in the function that picks
 * each letter. Reading a cell or the board goes through GetBoard, which throws while no level is
 * loaded, so Load has to come first.
 */
#include "support/PlayTest.h"

#include <algorithm>
#include <stdexcept>

#include "app/scenes/GlueScreen.h"
#include "board/level/TileIds.h"
#include "board/managers/FallDownManager.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUI2DParent.h"
#include "items/powerups/RotorRocketItem.h"
#include "playscene/views/BlockSpaceUi.h"
#include "resources/PkgBundleMgr.h"
#include "support/BusyCounts.h"

namespace kw {
namespace {

// Beyond the highest tile id that a level file uses.
constexpr int kTileIdBound = 1024;

// The hints take this long to start a shuffle or to declare the loss.
constexpr int kCalmFrames = 4;
// In world units: a tenth of a UI pixel.
constexpr float kPlaceTolerance = 0.1f / 640;

// Rows run from the highest y down to 0 because y counts from the bottom, which puts the top row
// first. The last row gets no '/', so a board of 2 by 2 gives five characters, such as "BG/RR".
std::string Draw(const Board& board, char (*letterOf)(const BlockSpace&)) {
    const BlockSpaceGrid& grid = board.CurrentBlockSpaceGrid;
    std::string picture;
    for (int y = grid.YLength() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.XLength(); ++x) picture += letterOf(*grid.GetBlockSpace(x, y));
        if (y > 0) picture += '/';
    }
    return picture;
}

// The placeholder test comes before the type is read, since a placeholder also counts as a block
// of its cell.
char ItemLetter(const BlockSpace& cell) {
    if (!cell.HasBlock()) return TestLevel::LetterOf(cell.GetIsNormal() ? BlockType::Empty : BlockType::Ghost);
    if (cell.CurrentBlock()->IsPlaceholder()) return '+';
    // A vertical rocket gets the letter of RotorVertical instead of that of its own type, so that
    // the picture tells the two directions apart. The cast gives null for other items, which then
    // use their own type.
    const auto* rocket = dynamic_cast<const RotorRocketItem*>(cell.CurrentBlock());
    return TestLevel::LetterOf(rocket && !rocket->IsHorizontal() ? BlockType::RotorVertical
                                                                 : cell.CurrentBlock()->AsBlockType());
}

// A cell shows one letter, and the first match wins: a bubble hides a jail, and a jail hides a
// bag. Upper case means more than one layer, so two bubble layers give 'W' and one gives 'w'.
char CoverLetter(const BlockSpace& cell) {
    if (cell.HasBubble()) return cell.mWaffleLayerCount > 1 ? 'W' : 'w';
    if (cell.HasJail()) return cell.mJailLayerCount > 1 ? 'J' : 'j';
    if (cell.HasBag()) return cell.mBinaryBagCount == BagState::Open ? 'u' : 'c';
    return '.';
}

// The distance ignores depth, since Vec2 keeps only x and y. A recycled item that its cell still
// holds counts as astray wherever it stands.
bool IsAstray(const BlockSpace& cell) {
    const AbstractBlock* item = cell.CurrentBlock();
    if (!item || item->IsPlaceholder()) return false;
    return item->mIsReCycled ||
           glm::distance(Vec2(item->Owner().Position()), Vec2(cell.mFrozenPosition)) > kPlaceTolerance;
}

int CountUnder(std::span<SceneObject* const> objects, std::string_view name) {
    int count = 0;
    for (const SceneObject* object : objects) {
        // An inactive object hides its whole subtree from the count. A match does not end the
        // search, so a matching child inside a matching parent adds one more.
        if (object->IsActive()) count += (object->Name() == name) + CountUnder(object->Children(), name);
    }
    return count;
}

}  // namespace

void PlayTest::SetUp() {
    GameTest::SetUp();
    // Any start but the normal one leaves the scripts' screens out.
    GlueScreen::glue_conf_s = 0;
    // The board screen is instantiated under this root further down, so the root has to exist
    // first.
    SceneObject& root = PkgBundleMgr::Load<Template>("ScenesList/Play/gui/Root")->Instantiate();
    LevelManager::CreateInstance();
    Step();
    mScreen = PkgBundleMgr::Load<Template>("addons/play/BoardScreen")->Instantiate(&root);
    // Until it is measured and has its mascot.
    Step(3);

    // The name arrives as a view and is copied into a string, because the record outlives the
    // call. The frame number lets a test compare when events were raised.
    BrulUI2DParent::EventRaised().Subscribe(Owner(), [this](std::string_view name, const ScriptArgs& args) {
        mEvents.push_back({std::string(name), args, Time::Frame()});
    });
    AudioSourceMgr::SoundAccepted().Subscribe(Owner(), [this](int id) { mSounds.push_back(id); });
}

void PlayTest::Load(const TestLevel& level, int levelNo) {
    WriteLevel(level, levelNo);
    // Cleared before the script runs, so that a ready event left from an earlier level cannot
    // satisfy the wait below.
    mEvents.clear();
    mSounds.clear();
    Lua(fmt::format("BlockGlobal.SetCurrentLevel({0}) BlockPuzzle.ClearBoadUi() BlockPuzzle.LoadLevel({0})", levelNo));
    // Either event ends the wait. It gets one second, and a level that stays shut throws, so that
    // the test does not go on with a half-loaded board.
    const auto hasOpened = [this] {
        return EventCount("KITEWAVE_PUZZLE_READY") + EventCount("KITEWAVE_INIT_TUTORIAL") > 0;
    };
    if (!StepUntil(hasOpened, 1)) throw std::runtime_error("the level did not open");
}

void PlayTest::WriteLevel(const TestLevel& level, int levelNo) const {
    // The number is padded to four digits: level 900 becomes "zumi_0900.json".
    WriteOverride(fmt::format("zumi-package/zumi_{:04}.json", levelNo), level.Playable().Text());
}

Board& PlayTest::GetBoard() {
    Board* board = LevelManager::CurrentBoard();
    if (!board) throw std::logic_error("no level is loaded");
    return *board;
}

BlockSpace& PlayTest::Cell(int x, int y) {
    BlockSpace* cell = GetBoard().CurrentBlockSpaceGrid.GetBlockSpace(x, y);
    // Turns the grid's null into an exception with the coordinates, so callers can use the
    // reference without a check.
    if (!cell) throw std::out_of_range(fmt::format("the board has no cell {}, {}", x, y));
    return *cell;
}

std::string PlayTest::Picture() {
    return Draw(GetBoard(), ItemLetter);
}

std::string PlayTest::CoverPicture() {
    return Draw(GetBoard(), CoverLetter);
}

Vec2 PlayTest::PointOf(int x, int y) {
    return WindowPointOf(Cell(x, y).CurrentBlockSpaceUi->Owner());
}

void PlayTest::TapCell(int x, int y) {
    Tap(PointOf(x, y));
}

void PlayTest::Play(int x, int y) {
    TapCell(x, y);
    Settle();
}

// Counts calm frames in a row, and one restless frame sets the count back to 0. As the comparison
// is strict, a kCalmFrames of 4 means that the fifth calm frame ends the wait.
void PlayTest::Settle(double seconds) {
    int calmFrames = 0;
    const auto isAtRest = [&] {
        calmFrames = Unrest().empty() ? calmFrames + 1 : 0;
        return calmFrames > kCalmFrames;
    };
    // An expectation that fails here records the reasons but lets the test go on. The texts after
    // it are built only on failure.
    EXPECT_TRUE(StepUntil(isAtRest, seconds)) << "the board " << Picture() << " does not come to rest:" << Unrest();
}

std::string PlayTest::Unrest() const {
    const Board& board = GetBoard();
    // A retired board no longer counts as winning, so its tap lock is not excused below.
    const bool isWinning = board.mInWinState && !board.IsRetired();
    auto counts = BusyCounts(board.Busy());
    // Relies on the tap lock being the first entry that BusyCounts returns. During a win a lock
    // count of 1 becomes 0 and goes unreported, while a count of 2 still shows as 1.
    counts[0].second -= isWinning;  // the win sequence keeps the taps locked until the level is left
    std::string unrest;
    // Reports whatever differs from zero, a negative count too. Flags come in as 0 or 1, so
    // running gravity adds " gravity: 1;".
    const auto note = [&unrest](const char* name, int count) {
        if (count != 0) unrest += fmt::format(" {}: {};", name, count);
    };
    for (const auto& [name, count] : counts) note(name, count);
    note("blasts", board.IceSpreadAnimationController.AreThereSpecialItemsInAction());
    note("gravity", FallDownManager::IsRunning() && !board.IsRetired());
    // The event is looked up in mEvents, which Load empties, so a win on an earlier level does not
    // end the wait for this one.
    note("win sequence", isWinning && EventCount("KITEWAVE_PUZZLE_CLEARED") == 0);
    for (const BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnAll()) {
        if (!cell->CanItemFallInside()) unrest += fmt::format(" cell {}, {} is closed;", cell->X, cell->Y);
        if (IsAstray(*cell)) unrest += fmt::format(" the item of {}, {} is not in its place;", cell->X, cell->Y);
    }
    return unrest;
}

void PlayTest::OnEvent(std::string name, std::function<void()> handler) {
    // The name and the handler are captured by value because the subscription lives on after this
    // call returns.
    BrulUI2DParent::EventRaised().Subscribe(Owner(), [name, handler](std::string_view raised, const ScriptArgs&) {
        if (raised == name) handler();
    });
}

int PlayTest::EventCount(std::string_view name) const {
    return static_cast<int>(std::ranges::count(mEvents, name, &NamedEvent::name));
}

int PlayTest::SoundCount(int id) const {
    return static_cast<int>(std::ranges::count(mSounds, id));
}

int PlayTest::InstanceCount(std::string_view name) {
    return CountUnder(Scene::Roots(), name);
}

std::set<std::string> PlayTest::ItemTypes() {
    using enum BlockType;
    // The combos are listed by hand, and the scan below adds the types that tiles stand for. The
    // set absorbs the many ids that share a type.
    std::set<BlockType> types = {WindBallAndRocket, WindBallAndBomb, DoubleWindBall,
                                 DoubleBomb,        DoubleRocket,    RocketAndBomb};
    for (int tileId = 0; tileId < kTileIdBound; ++tileId) types.insert(TileIds::MapValue(tileId).mType);
    for (const BlockType none :
         {Ghost, Empty, FallArrow, Pumpkin, Toy8, BigDollToyU, BigDollToyR, BigDollToyUR, JarCameraFakedBlock,
          SandCastleFakedBlock, EasterEggFakedBlock, DuckGeneratorFakedBlock}) {
        types.erase(none);
    }
    std::erase_if(types, BlockTypeExtension::IsGroup);
    // A set of strings sorts by name, so the result does not depend on the order of the enum.
    std::set<std::string> names;
    for (const BlockType type : types) names.insert(EnumName(type));
    return names;
}

}  // namespace kw
