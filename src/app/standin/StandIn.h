#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "app/standin/StandInActivity.h"
#include "app/standin/StandInSdks.h"
#include "app/standin/StandInSettings.h"
#include "engine/scene/Component.h"

namespace kw {

// Answers for the phone on a desktop, without any network. Its files are in "standin/" of the data root: it takes its
// outcomes from "settings.json", lists this run's calls in "journal.txt", and sends each line of an "inbox.txt" that
// turns up as a reply of the activity.
class StandIn : public Component {
    KW_TYPE(StandIn, Component);

public:
    // Made on first use.
    static StandIn& Get();

    static std::filesystem::path Directory();

    void Journal(std::string_view call, const Activity::Args& args = {});

    // Answers are given in order, one a frame, and never in the frame of their call.
    void AnswerLater(std::function<void()> answer);
    bool IsIdle() const { return mAnswers.empty(); }

    StandInSettings settings;
    StandInActivity activity{*this};
    StandInAnalytics analytics{*this};
    StandInSocial social{*this};

protected:
    void OnCreate() override;
    void Update() override;

private:
    struct Answer {
        int askedInFrame;
        std::function<void()> give;
    };

    void ReadInbox();

    std::filesystem::path mInbox;
    std::ofstream mJournal;
    std::deque<Answer> mAnswers;
};

}  // namespace kw
