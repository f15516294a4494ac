#include "items/multicell/Magnet1x1Item.h"

#include <cctype>
#include <utility>
#include <vector>

#include "app/GameAppLogic.h"
#include "board/blocks/BlockAnimationController.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/AudioSourceMgr.h"
#include "items/HitClip.h"
#include "playscene/effects/TrailParticlePlayer.h"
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

constexpr Face kFaceTable[MagnetToyController::kFaces] = {
    {"TopColor", Direction::Up, 1, 6}, {"LeftColor", Direction::Left, 0, 4}, {"RightColor", Direction::Right, 2, 4}};

constexpr int kLayers = 3;
constexpr int kExplodeSound = 710;
constexpr int kPeelSound = 711;
constexpr float kExplosionSeconds = 3;
constexpr float kFirstShakeDelay = 0.2f;
constexpr float kSecondsBetweenShakes = 5;
constexpr HitClip kPeel{"explode-magnet-peel-1", 1, 0.62f};
constexpr int kPeelPoolId = 934001;

MatchColorType CharToMatchColorType(char letter) {
    constexpr std::string_view kInitials = "YRBGPO";
    const std::size_t index = kInitials.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return index == std::string_view::npos ? MatchColorType::None : static_cast<MatchColorType>(index);
}

void PlaySingle(int sound) {
    AudioSourceMgr::PlaySound(sound, false, 0, AudioSourceMgr::PlayMode::Single);
}

}  // namespace

KW_DEFINE_TYPE(MagnetToyController) {}

void MagnetToyController::SetFaceColor(std::size_t face, Color color) {
    const SceneObject* shown = Owner().Find(kFaceTable[face].name);
    if (!shown) return;
    for (const std::string_view part : {"Base", "Shadow"}) {
        if (auto* renderer = FindPart<SpriteRenderer>(*shown, part)) renderer->SetColor(color);
    }
}

void MagnetToyController::Sort(Sorting sorting) {
    for (const Face& face : kFaceTable) {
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
    mMagentCtrl = FindPart<MagnetToyController>(*PositionFixer, "ColorCtrl");
    mBlockController = ParentContainer->GetComponent<BlockAnimationController>();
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
        mFaceColors[face] = letter < letters.size() ? CharToMatchColorType(letters[letter]) : MatchColorType::None;
        if (mMagentCtrl) mMagentCtrl->SetFaceColor(face, BlockTypeExtension::AsColoredSprite(mFaceColors[face]));
    }
    mMagnetShakeTask = Work().Start(CoMagnetToyShakeAnimation(), kFirstShakeDelay);
}

void Magnet1x1Item::OnBeforeRemove() {
    RoundGuardedItem::OnBeforeRemove();
    mMagnetShakeTask.Abort();
}

bool Magnet1x1Item::AcceptsNeighbour(MatchColorType color) {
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
    return colored[GameAppLogic::Random(0, static_cast<int>(colored.size()))];
}

void Magnet1x1Item::TransformToLayer(std::optional<std::size_t> face) {
    PlaySingle(kPeelSound);
    PlayMagnetShakeAnimation();

    Color paint = kWhite;
    if (face) {
        paint = BlockTypeExtension::AsColoredSprite(std::exchange(mFaceColors[*face], MatchColorType::None));
        if (mMagentCtrl) mMagentCtrl->SetFaceColor(*face, kWhite);
    }
    if (!mPeelExplode) return;
    (GetSorting() + HitClip::kLift).ApplyTo(*mPeelExplode->CahcedSpriteRenderer());
    kPeel.Play(*mPeelExplode, paint);
}

void Magnet1x1Item::PlayMagnetShakeAnimation() {
    if (mBlockController) mBlockController->StartBlockShakeAnimation();
}

Routine Magnet1x1Item::CoMagnetToyShakeAnimation() {
    while (!mIsExploded) {
        co_yield Seconds(kSecondsBetweenShakes);
        PlayMagnetShakeAnimation();
    }
}

void Magnet1x1Item::PlayExplodeAudio() {
    PlaySingle(kExplodeSound);
}

void Magnet1x1Item::PlayOnExplodeStartedAnimation() {
    TrailParticlePlayer::PlayAt("Game/MagnetExplosionParticle", Owner().Position(), kExplosionSeconds);
}

void Magnet1x1Item::ArrangeSortingOrders(Sorting sorting) {
    RoundGuardedItem::ArrangeSortingOrders(sorting);
    if (mMagentCtrl) mMagentCtrl->Sort(sorting);
}

}  // namespace kw
