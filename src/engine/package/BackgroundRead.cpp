#include "engine/package/BackgroundRead.h"

#include "engine/Engine.h"

namespace kw {
namespace {

using namespace std::chrono_literals;

// By `LoadingPriority`.
constexpr std::chrono::nanoseconds kFrameBudgets[] = {2ms, 4ms, 10ms, 50ms};

LoadingPriority gPriority = LoadingPriority::BelowNormal;
int gChargedFrame = 0;
std::chrono::nanoseconds gCharged{};
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gPriority, gChargedFrame, gCharged);

std::chrono::nanoseconds& ChargedThisFrame() {
    if (std::exchange(gChargedFrame, Time::Frame()) != Time::Frame()) gCharged = {};
    return gCharged;
}

}  // namespace

void SetBackgroundLoadingPriority(LoadingPriority priority) {
    gPriority = priority;
}

LoadingPriority GetBackgroundLoadingPriority() {
    return gPriority;
}

bool LoadingBudget::IsDue(int startFrame, bool isRead) {
    if (Time::Frame() == startFrame) return false;
    return Engine::Options().headless || (isRead && ChargedThisFrame() < kFrameBudgets[static_cast<int>(gPriority)]);
}

void LoadingBudget::Spend(const std::function<void()>& work) {
    const std::int64_t start = Time::Nanoseconds();
    work();
    ChargedThisFrame() += std::chrono::nanoseconds(Time::Nanoseconds() - start);
}

}  // namespace kw
