// The script module "Storyteller". Link the overlay before loading a dialogue, whose first node runs during the load.

#include <string>

#include "meta/dialogue/DialogueManager.h"
#include "meta/dialogue/DialogueTutorial.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw {
namespace {

void LoadDialogue(const std::string& name) {
    DialogueManager::LoadGraph("addons/dialogs/" + name);
}

}  // namespace

void DialogueManager::Register(lua_State* L) {
    const RgsScope scope = RgsM(L, "Storyteller");
    scope.Functions({
        {"LoadDialogue", Bind<LoadDialogue>},
        {"ClickToLinkTutorial", Bind<&ClickToLinkTutorial>},
        {"ClickToSentence", Bind<&ClickToNextSentence>},
    });
}

}  // namespace kw
