/*
 * Keeps a magnet's three coloured faces and peels them off hit by hit. The colours are read from
 * the cell when the block's UI is created. A neighbour's blast is first matched to a face in
 * AcceptsNeighbour, and TakeHit then peels that face, or a random coloured one for a power-up. The
 * controller paints and sorts the faces, while the item owns their colours, the layer count and a
 * repeating shake task that ends with its removal.
 */
#include "items/multicell/Magnet1x1Item.h"

#include <cctype>
#include <utility>
#include <vector>

#include "app/GameAppLogic.h"
#include "foundation/BrulUITools.h"
#include "items/HitClip.h"
#include "items/ItemParts.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

struct Face {
    std::string_view name;
    Direction side;
    // Which of the cell's magnet letters is its colour.
    std::size_t letter;
    int baseOrder;
};

// The row number is the face number used in mFaceColors and SetFaceColor. The letters run left,
// top, right instead: in "YRB" the left face takes Y, the top R and the right B.
constexpr Face kFaceTable[MagnetToyController::kFaces] = {
    {"TopColor", Direction::Up, 1, 6}, {"LeftColor", Direction::Left, 0, 4}, {"RightColor", Direction::Right, 2, 4}};

constexpr int kLayers = 3;
constexpr int kExplodeSound = 710;
constexpr int kPeelSound = 711;
constexpr float kFirstShakeDelay = 0.2f;
constexpr float kSecondsBetweenShakes = 5;
constexpr HitClip kPeel{"explode-magnet-peel-1", 1, 0.62f, true};
constexpr int kPeelPoolId = 934001;

MatchColorType CharToMatchColorType(char letter) {
    constexpr std::string_view kInitials = "YRBGPO";
    // The position in the string becomes the enum value, so the two must keep the same order; 'r'
    // is raised to 'R' and gives 1. The cast to unsigned char is needed because toupper is
    // undefined for negative values.
    const std::size_t index = kInitials.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return index == std::string_view::npos ? MatchColorType::None : static_cast<MatchColorType>(index);
}

}  // namespace

KW_DEFINE_TYPE(MagnetToyController) {}

void MagnetToyController::SetFaceColor(std::size_t face, Color color) {
    const SceneObject* shown = Owner().Find(kFaceTable[face].name);
    for (const std::string_view part : {"Base", "Shadow"}) TintPart(shown, part, color);
}

void MagnetToyController::Sort(Sorting sorting) {
    for (const Face& face : kFaceTable) {
        // Only the base differs between faces: 6 for the top against 4 for the sides. Shadows and
        // patterns have higher orders than all three bases.
        const PartOrder parts[] = {{"Base", face.baseOrder}, {"Shadow", 8}, {"Pattern", 12}};
        if (const SceneObject* shown = Owner().Find(face.name)) SortParts(*shown, parts, sorting);
    }
}

KW_DEFINE_TYPE(Magnet1x1Item) {
    type.Field("PositionFixer", &Magnet1x1Item::PositionFixer);
    type.Field("ExplodeFixer", &Magnet1x1Item::ExplodeFixer);
}

void Magnet1x1Item::OnCreate() {
    RoundGuardedItem::OnCreate();
    mMagentCtrl = BrulUIPrefs::FindCall<MagnetToyController>(PositionFixer.Get(), "ColorCtrl");
    // ExplodeFixer must be set by now. The clip and the controller may be missing, and their later
    // uses check for that.
    mPeelExplode = ExplodeFixer->GetComponent<SpriteAnim>();
    if (mPeelExplode) mPeelExplode->Init(kPeelPoolId);
}

void Magnet1x1Item::AfterPoolInit() {
    RoundGuardedItem::AfterPoolInit();
    mBlockLayerCount = kLayers;
    mMatchedFace.reset();
    if (mPeelExplode) HitClip::Hide(*mPeelExplode);
}

void Magnet1x1Item::OnBlockUiCreated(Level& level) {
    RoundGuardedItem::OnBlockUiCreated(level);
    const std::string_view letters = mCurrentCell ? std::string_view(mCurrentCell->mMagentColorArray) : "";
    for (std::size_t face = 0; face < mFaceColors.size(); ++face) {
        const std::size_t letter = kFaceTable[face].letter;
        // A missing cell or a short letter string leaves the face without a colour, so a power-up
        // will not pick it.
        mFaceColors[face] = letter < letters.size() ? CharToMatchColorType(letters[letter]) : MatchColorType::None;
        if (mMagentCtrl) mMagentCtrl->SetFaceColor(face, BlockTypeExtension::AsColoredSprite(mFaceColors[face]));
    }
    // The routine waits before it shakes, so the first shake comes about 5.2 s from here: 0.2 s to
    // start and 5 s in the loop.
    mMagnetShakeTask = Work().Start(CoMagnetToyShakeAnimation(), kFirstShakeDelay);
}

void Magnet1x1Item::OnBeforeRemove() {
    RoundGuardedItem::OnBeforeRemove();
    mMagnetShakeTask.Abort();
}

bool Magnet1x1Item::AcceptsNeighbour(MatchColorType color) {
    // Drops the match of an earlier blast, so that a refused one cannot leave a face to peel. The
    // side is compared with mExplodedByComingFrom, which must be set before this is asked.
    mMatchedFace.reset();
    for (std::size_t face = 0; face < mFaceColors.size(); ++face) {
        if (kFaceTable[face].side == mExplodedByComingFrom && mFaceColors[face] == color) mMatchedFace = face;
    }
    return mMatchedFace.has_value();
}

bool Magnet1x1Item::TakeHit() {
    // The last face goes with any hit, even a second one in the round.
    mIsExploded = mBlockLayerCount == 1;
    if (!mIsExploded && TryCountHit()) {
        --mBlockLayerCount;
        // A counted hit lowers the layers from 3 to 2, then to 1, even when there is no face to
        // peel. At 1 the test above destroys the magnet instead.
        TransformToLayer(mExplodedBySpecialItem ? PickColoredFace() : mMatchedFace);
    }
    mMatchedFace.reset();
    return mIsExploded;
}

std::optional<std::size_t> Magnet1x1Item::PickColoredFace() const {
    std::vector<std::size_t> colored;
    for (std::size_t face = 0; face < mFaceColors.size(); ++face) {
        if (mFaceColors[face] != MatchColorType::None) colored.push_back(face);
    }
    if (colored.empty()) return std::nullopt;
    // With two coloured faces the valid indices are 0 and 1, so this relies on Random leaving out
    // its upper bound.
    return colored[GameAppLogic::Random(0, static_cast<int>(colored.size()))];
}

void Magnet1x1Item::TransformToLayer(std::optional<std::size_t> face) {
    PlaySound(kPeelSound, PlayMode::Single);
    Shake();

    Color paint = kWhite;
    if (face) {
        // The exchange hands the old colour to the peel clip and marks the face as peeled in one
        // step. Without a face the clip plays in white.
        paint = BlockTypeExtension::AsColoredSprite(std::exchange(mFaceColors[*face], MatchColorType::None));
        if (mMagentCtrl) mMagentCtrl->SetFaceColor(*face, kWhite);
    }
    if (mPeelExplode) kPeel.PlayInFrontOf(GetSorting(), *mPeelExplode, paint);
}

Routine Magnet1x1Item::CoMagnetToyShakeAnimation() {
    while (!mIsExploded) {
        co_yield Seconds(kSecondsBetweenShakes);
        Shake();
    }
}

void Magnet1x1Item::PlayExplodeAudio() {
    PlaySound(kExplodeSound, PlayMode::Single);
}

void Magnet1x1Item::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/MagnetExplosionParticle", kLongEffect);
}

void Magnet1x1Item::ArrangeSortingOrders(Sorting sorting) {
    RoundGuardedItem::ArrangeSortingOrders(sorting);
    if (mMagentCtrl) mMagentCtrl->Sort(sorting);
}

}  // namespace kw
