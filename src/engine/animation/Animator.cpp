/*
 * Plays a controller's states by moving a clock through the current state's clip. Advance does the
 * work, and LateUpdate calls it with the frame's time: it follows changed parameters, shows the
 * pose, sends the events that were passed and goes on to the next state at the end. States change
 * through Enter, which raises mEntryCount, so that Advance and SendEvents notice when a callback
 * has moved the animator elsewhere.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

constexpr std::size_t kDefaultState = 0;

// Ahead of the late updates that follow what is animated, such as trails and widgets.
constexpr int kUpdateOrder = -1000;

// A looping clip without length does not count as repeating, since Advance and SendEvents divide
// by the length of one that does.
bool Repeats(const AnimationClip& clip) {
    return clip.IsLooping() && clip.Length() > 0;
}

// Whether a clip played past `time` has nothing left to show or send.
bool IsSpent(const AnimationClip& clip, double time) {
    // Events can lie beyond a written length: with a length of 1 and a last event at 1.5, the clip
    // is spent from 1.5 on.
    return !Repeats(clip) && time >= clip.Length() && (clip.Events().empty() || clip.Events().back().time <= time);
}

}  // namespace

KW_DEFINE_TYPE(Animator) {
    type.Field("controller", &Animator::mController);
    type.Field("speed", &Animator::mSpeed);
    type.UpdateOrder(kUpdateOrder);
}

int Animator::StringToHash(std::string_view name) {
    // AnimatorController hashes its state names with this too, so both sides must keep using the
    // same function.
    return static_cast<int>(TextHash()(name));
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    mController = std::move(controller);
    // Dropped before Rebind, which would otherwise enter the new default state with the old
    // override.
    mOverrideClip.reset();
    Rebind();
}

void Animator::SetOverrideClip(std::shared_ptr<AnimationClip> clip) {
    mOverrideClip = std::move(clip);
    // The time and the entry stay as they are, so the new clip carries on from the present moment
    // without a blend. Null brings back the state's own clip.
    if (mController && mState == kDefaultState) mPose.SetClip(Owner(), ClipOf(mState), 0);
}

void Animator::Play(int stateHash, std::optional<float> normalizedTime) {
    const std::optional<std::size_t> state = mController ? mController->FindState(stateHash) : std::nullopt;
    if (!state) {
        Log::Warning("the animator of {} lacks a state that it was asked to play", Owner().Path());
        return;
    }
    // A one-shot of 2 seconds ignores a second Play at 1.5, but starts over from 2 on.
    const bool running = Repeats(*ClipOf(mState)) || mTime < StateLength();
    if (*state == mState && running && !normalizedTime) return;

    // Asking for a time means a jump, so there is no blend.
    Enter(*state, normalizedTime ? 0 : mController->States()[*state].blend);
    // Must follow Enter, which zeroes the time and makes StateLength that of the new state: 0.5 in
    // a clip of 2 seconds gives 1.
    mTime = std::max(normalizedTime.value_or(0), 0.f) * StateLength();
}

void Animator::Play(std::string_view state, std::optional<float> normalizedTime) {
    Play(StringToHash(state), normalizedTime);
}

void Animator::Advance(float seconds) {
    if (!mController) return;
    // Only before the first entry, so a state chosen earlier with Play is kept.
    if (mEntryCount == 0) Enter(kDefaultState, 0);
    if (std::exchange(mParametersChanged, false)) FollowParameters();

    // An event at the very moment of entering counts as passed.
    const double from = std::exchange(mJustEntered, false) ? std::nextafter(mTime, -1.0) : mTime;
    // A state that has ended, stands at its end and leads nowhere lets the time pass and does nothing more, as a
    // button at rest does in every frame.
    if (const AnimationClip& ended = *ClipOf(mState);
        IsSpent(ended, from) && mPose.StandsAt(ended.Length()) && !mController->States()[mState].next) {
        // NormalizedTime keeps rising this way. A negative speed counts as 0, so time never runs
        // backwards.
        mTime += std::max(seconds * mSpeed, 0.f);
        return;
    }
    const std::uint32_t entry = mEntryCount;
    // A copy of the pointer, as a handler may replace the controller or the override while the
    // clip's events are being walked.
    const std::shared_ptr<AnimationClip> clip = ClipOf(mState);
    const double length = clip->Length();
    mTime += std::max(seconds * mSpeed, 0.f);
    // At 5 seconds, a looping clip of 2 shows its second 1 and a one-shot stays at 2. The blend
    // gets the unscaled seconds, so mSpeed does not change its pace.
    mPose.Show(static_cast<float>(Repeats(*clip) ? std::fmod(mTime, length) : std::min(mTime, length)), seconds);
    if (entry == mEntryCount) SendEvents(*clip, from, mTime);

    // The controller is tested too, because a handler can set it to null, and Rebind then enters
    // nothing and leaves the count alone.
    if (entry != mEntryCount || !mController || mTime < length) return;
    const auto& states = mController->States();
    // Even a looping state leaves after one pass if it has a next. Time beyond the end is dropped:
    // a clip of 1 second that reached 1.1 starts the next state at 0.
    if (const auto next = states[mState].next) Enter(*next, states[*next].blend);
}

void Animator::Rebind() {
    // Comes before Enter, because a binding made there takes the value it finds as the one to put
    // back later.
    mPose.Restore();
    for (auto& [name, value] : mParameters) value = 0;
    // The default state therefore stands until a parameter changes, even if another state asks for
    // a 0.
    mParametersChanged = false;
    if (mController) Enter(kDefaultState, 0);
}

bool Animator::IsInState(std::string_view state) const {
    // An unknown name gives an empty optional, which equals no index.
    return mController && mController->FindState(StringToHash(state)) == mState;
}

float Animator::StateLength() const {
    return mController ? ClipOf(mState)->Length() : 0;
}

float Animator::NormalizedTime() const {
    const float length = StateLength();
    return length > 0 ? static_cast<float>(mTime / length) : 1;
}

bool Animator::HasParameter(std::string_view name) const {
    return mController && mController->FindParameter(name);
}

int Animator::GetInteger(std::string_view name) const {
    const auto found = mParameters.find(name);
    return found == mParameters.end() ? 0 : found->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    auto parameter = mParameters.find(name);
    if (parameter == mParameters.end()) parameter = mParameters.emplace(name, 0).first;
    // Setting the value it already has does not count as a change.
    if (std::exchange(parameter->second, value) != value) mParametersChanged = true;
}

void Animator::SetTrigger(std::string_view name) {
    if (HasParameter(name)) SetInteger(name, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    // Leaves mParametersChanged alone, so clearing the triggers in FollowParameters does not call
    // for another round.
    if (const auto found = mParameters.find(name); found != mParameters.end()) found->second = 0;
}

void Animator::OnCreate() {
    if (!mController) return;
    // Binds the clips of all states up front, so that the values to put back are read before any
    // of them is played here.
    for (const AnimatorController::State& state : mController->States()) mPose.Bind(Owner(), *state.clip);
}

void Animator::LateUpdate() {
    Advance(Time::Delta());
}

void Animator::OnDisable() {
    if (!Owner().IsActive()) Rebind();
}

// Needs a controller. The reference points into this animator or its controller, so copy it before
// running anything that can replace either.
const std::shared_ptr<AnimationClip>& Animator::ClipOf(std::size_t state) const {
    return state == kDefaultState && mOverrideClip ? mOverrideClip : mController->States()[state].clip;
}

void Animator::Enter(std::size_t state, float blend) {
    mState = state;
    mTime = 0;
    mJustEntered = true;
    ++mEntryCount;
    mPose.SetClip(Owner(), ClipOf(state), blend);
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
    // An integer that was never set reads as 0, so a condition for 0 can hold from the start.
    return GetInteger(mController->Parameters()[condition.parameter].name) == condition.value;
}

void Animator::FollowParameters() {
    const auto& states = mController->States();
    const auto& parameters = mController->Parameters();
    // The first state in the controller's order whose conditions all hold wins. One without
    // conditions is never chosen here.
    const auto wanted = std::ranges::find_if(states, [this](const AnimatorController::State& state) {
        return !state.when.empty() && std::ranges::all_of(state.when, [this](auto& test) { return Holds(test); });
    });
    if (wanted != states.end()) {
        const auto state = static_cast<std::size_t>(wanted - states.begin());
        // The current state starts over only if its first condition is a trigger; an integer that
        // still holds lets it run on.
        if (state != mState || parameters[wanted->when.front().parameter].isTrigger) Enter(state, wanted->blend);
    }
    for (const AnimatorController::Parameter& parameter : parameters) {
        if (parameter.isTrigger) ResetTrigger(parameter.name);
    }
}

// Those after `from`, up to and including `to`; none any more once a handler has left the state or destroyed this.
void Animator::SendEvents(const AnimationClip& clip, double from, double to) {
    if (clip.Events().empty()) return;
    const std::uint32_t entry = mEntryCount;
    const double length = clip.Length();
    // In a loop of 2 seconds, going from 1.9 to 2.6 covers passes 0 and 1, and an event at 0.5
    // falls due at 2.5. Just after entering at 0, `from` is slightly negative, hence the max.
    const int firstPass = Repeats(clip) ? std::max(FloorToInt(from / length), 0) : 0;
    const int lastPass = Repeats(clip) ? FloorToInt(to / length) : 0;
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationClip::Event& event : clip.Events()) {
            const double time = pass * length + event.time;
            // The next advance starts from this `to`, so an event exactly on the border is sent
            // once.
            if (time <= from || time > to) continue;
            if (!Owner().SendMessage(event.message)) {
                Log::Error("{}: nothing on {} takes the event \"{}\"", clip.Name(), Owner().Path(), event.message);
            }
            if (entry != mEntryCount || IsExpired()) return;
        }
    }
}

}  // namespace kw
