#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/updater/UpdateTask.h"
#include "engine/scene/Component.h"

namespace kw {

class AssetBundle;
class Label;
class ProgressBar;
class UpdateScript;

// The hot updater, on the root of its own screen. It runs the update script step by step until that gives an exit code:
// 0 boots the game, under the screen, which stays until the first scene has loaded; 1 runs the script again; with
// anything else, an error too, the screen just stays.
class GameUpdater : public Component {
    KW_TYPE(GameUpdater, Component);

public:
    GameUpdater();
    ~GameUpdater() override;

    static inline Ref<GameUpdater> mInstance;

    // Opens the bundle that holds the screen, and starts loading it.
    static void PreloadUpdateBundle();

    // Shows the screen and runs the update. A second start first takes the running game down.
    static void Init();

    static void DialogButtonClick(std::string_view functionName);

    // The language group of the system, which picks the logo and the updater's texts.
    static constexpr int kChineseGroup = 1;
    static constexpr int kOtherGroup = 2;
    static constexpr int kJapaneseGroup = 3;
    static int IsCN();

    // The update fills the first half of the bar; a negative share leaves the bar as it is.
    void SetProgress(double share, std::string_view text);
    void SetVerInfo(std::string_view text);

    // What the script waits for before its next step.
    std::optional<UpdateTask> asynTask;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static Routine DoUpdaterRoutine(bool isRestart);
    static bool LoadUpdateAssets();

    void sendVoidOpRetryUpdate();
    Routine doUpdate();
    Routine RunSteps();
    Routine Waiting2Game();
    Routine Waiting2Retry();
    Routine Waiting2Glue();
    Routine RaiseBarTo(float target);
    void SendVoidOpSwitch2Game();
    void OnProgressChange();

    Ref<Label> m_VersionLabel;
    Ref<Label> m_ProgressText;
    Ref<Label> m_PromptTitle;
    Ref<ProgressBar> m_ProgressBar;
    Ref<SceneObject> m_LOGO_zh;
    Ref<SceneObject> m_LOGO_us;
    Ref<SceneObject> m_LOGO_jp;

    std::shared_ptr<AssetBundle> mBundleUpdater;
    std::unique_ptr<UpdateScript> mScript;  // until the game takes over
    std::string scriptFile;
    std::string extraScript;
};

// A button of the updater's screen, which hands its name to the update script.
class ButtonCallLua : public Component {
    KW_TYPE(ButtonCallLua, Component);

private:
    void onClick() { GameUpdater::DialogButtonClick(luaFunction); }

    std::string luaFunction;
};

}  // namespace kw
