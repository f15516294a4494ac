#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/lua/LuaState.h"

namespace kw {

class UpdateTask;

// The updater's own Lua state, apart from the game's, and the protocol with the script in it. At any time it holds one
// pending value: a step to run, an exit code, or whatever else ended the run. The script's errors and what it prints
// are discarded.
class UpdateScript {
public:
    UpdateScript();

    // Runs the extra script, if there is one, and makes the script's chunk the pending step. The globals of an earlier
    // run stay.
    void Load(std::string_view script, std::string_view extraScript);

    // False, and the run is over, when no step is pending or it fails.
    bool RunStep();

    // Tells `onDownloadFinished` how the task ended, if there was one, and makes its answer the pending value.
    void AskForNextStep(const UpdateTask* task);

    std::optional<int> ExitCode() const;

    void OnProgress(std::uint64_t bytes);
    void OnDialogButtonClick(std::string_view name);

private:
    // Takes the argument off the stack.
    void Notify(std::string_view function);

    LuaState mState;
};

}  // namespace kw
