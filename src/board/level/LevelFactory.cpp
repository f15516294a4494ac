/*
 * Starts a level read and readies single cells for building. InitBlockSpace clears a cell, draws
 * placeholders down to a real type and writes it in; whether it is given groups tells a level read
 * from a refill.
 */
#include "board/level/LevelFactory.h"

#include <optional>

#include "board/BlockRandom.h"
#include "board/level/BlockGroups.h"
#include "board/level/TiledExportLevelFactory.h"
#include "engine/core/Enum.h"
#include "foundation/FWDebugUtil.h"

namespace kw::LevelFactory {
namespace {

using namespace BlockTypeExtension;

// Groups can hold placeholders, their own included.
constexpr int kMaxPlaceholderDraws = 64;

std::optional<BlockType> ResolvePlaceholder(BlockType type, BlockGroups* groups) {
    // A type that is no placeholder passes through undrawn. The limit ends groups that keep
    // drawing placeholders: after 64 draws, as without groups, the lookup gives null and the cell
    // gets nothing.
    for (int draws = 0; IsGroup(type); ++draws) {
        const BlockGroup* group = groups && draws < kMaxPlaceholderDraws ? groups->FindGroup(type) : nullptr;
        const std::optional<BlockType> drawn = group ? group->GetRandomItemForStart() : std::nullopt;
        if (!drawn) {
            FWDebugUtil::LogWarning("LevelFactory > A group contains: {0}", EnumName(type));
            return std::nullopt;
        }
        type = *drawn;
    }
    return type;
}

// These are the only types that a level file can name and no cell can hold.
bool CheckHasCellRule(BlockType type) {
    if (type != BlockType::Pumpkin && type != BlockType::FallArrow) return true;
    FWDebugUtil::LogError("Unknown BlockBase Type: {0}", EnumName(type));
    return false;
}

}  // namespace

std::shared_ptr<Level> BuildLevel(std::string_view representation) {
    BlockRandom::RandomSeedNext();
    return TiledExportLevelFactory::LoadLevel(representation);
}

bool InitBlockSpace(BlockType type, BlockSpace& cell, BlockGroups* startGroups) {
    // Clearing comes before the checks, so a refused type still leaves the cell emptied.
    cell.SetCurrentBlock(nullptr);
    cell.mBlockDecor = {};

    const std::optional<BlockType> resolved = ResolvePlaceholder(type, startGroups);
    if (!resolved || !CheckHasCellRule(*resolved)) return false;

    const bool isHole = *resolved == BlockType::Ghost;
    if (isHole || *resolved == BlockType::Blocking) {
        // Without groups this is a refill, which must not turn a playable cell into a hole or a
        // blocked one.
        if (!startGroups) return false;
        cell.mType = isHole ? BlockSpaceType::Ghost : BlockSpaceType::Blocking;
    }
    cell.mBlockDecor.mType = *resolved;
    return cell.GetIsNormal();
}

}  // namespace kw::LevelFactory
