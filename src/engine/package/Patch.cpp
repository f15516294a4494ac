/*
 * Builds the new package in memory from the old one and a patch. The patch's one entry starts with
 * a checksum of the old package, followed by the steps, which are run only once that checksum
 * matches. The result goes to the caller only after its signature has verified and it has parsed
 * as a container.
 */
#include "engine/package/Patch.h"

#include <stdexcept>

#include "engine/package/Container.h"
#include "engine/package/LittleEndian.h"
#include "engine/package/Signature.h"

namespace kw {
namespace {

std::string RunSteps(std::string_view oldPackage, LittleEndianReader steps) {
    // No honest patch copies a byte twice; the limit keeps a few forged steps from filling the memory.
    const std::size_t largestResult = oldPackage.size() + steps.Remaining();
    std::string result;
    while (steps.Remaining() > 0) {
        const auto step = static_cast<PatchStep>(steps.Read<std::uint8_t>());
        if (step == PatchStep::Copy) {
            LittleEndianReader source(oldPackage);
            // The offset counts from the start of the old package, because each copy step makes a
            // new reader. Offset 100 and length 20 append bytes 100 to 119.
            source.Take(steps.Read<std::uint32_t>());
            result += source.Take(steps.Read<std::uint32_t>());
        } else if (step == PatchStep::Insert) {
            result += steps.ReadSized<std::uint32_t>();
        } else {
            throw std::runtime_error("the patch has a step of an unknown kind");
        }
        // Tested after the step has been appended, so the result can pass the limit by one step at
        // most before this throws.
        if (result.size() > largestResult) throw std::runtime_error("the patch copies more than the package holds");
    }
    return result;
}

}  // namespace

std::string PatchedPackage(std::string_view oldPackage, const std::string& patchPath) {
    const Container patch(kPatchMagic, patchPath, 0, Container::Trust::Vouched);
    if (patch.Entries().size() != 1) throw std::runtime_error("the patch does not hold one list of steps");

    const std::string steps = patch.Read(patch.Entries().front());
    LittleEndianReader reader(steps);
    if (reader.Read<std::uint32_t>() != Checksum(oldPackage)) {
        throw std::runtime_error("the patch was made for another package");
    }
    std::string result = RunSteps(oldPackage, reader);
    RequireTrustedSignature(result);
    ParseContainer(kPackageMagic, result);
    return result;
}

}  // namespace kw
