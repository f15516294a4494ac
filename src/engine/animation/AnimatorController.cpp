/*
 * Reads a controller's record into states, and into the parameters that their conditions name.
 * Read creates the states with their hashes, then ReadState fills each one and either takes a
 * named clip or builds one from the state's own members. Conditions and `next` are stored as
 * indices into the two lists, which Animator uses directly.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace kw {
namespace {

template <class Item, class Test>
std::optional<std::size_t> IndexWhere(const std::vector<Item>& items, Test test) {
    // The first match wins, so if two states shared a hash, the earlier one would be found.
    const auto found = std::ranges::find_if(items, test);
    return found == items.end() ? std::nullopt : std::optional<std::size_t>(found - items.begin());
}

}  // namespace

KW_DEFINE_TYPE(AnimatorController) {}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    return IndexWhere(mParameters, [name](const Parameter& parameter) { return parameter.name == name; });
}

std::optional<std::size_t> AnimatorController::FindState(int hash) const {
    return IndexWhere(mStates,
                      [hash](const State& state) { return state.shortHash == hash || state.fullHash == hash; });
}

void AnimatorController::Read(const FieldSource& fields, ByteView) {
    const std::optional<FieldSource> source = fields.Member("states");
    // At least one state is required, because Animator enters state 0 without asking.
    if (!source || source->Members().empty() || fields.Members().size() > 1) {
        fields.Fail("expected some states and nothing else");
    }

    // All are named first, since a state can lead to a later one.
    const auto states = source->Members();
    for (const auto& [name, value] : states) {
        State& state = mStates.emplace_back();
        state.shortHash = Animator::StringToHash(name);
        state.fullHash = Animator::StringToHash("Base Layer." + name);
    }
    // The list no longer grows here, so the reference handed to ReadState stays valid and both
    // lists share their indices.
    for (std::size_t i = 0; i < states.size(); ++i) ReadState(states[i].second, mStates[i]);
}

void AnimatorController::ReadState(const FieldSource& source, State& state) {
    std::vector<std::pair<std::string, FieldSource>> clipMembers;
    for (const auto& [key, value] : source.Members()) {
        if (key == "when") {
            state.when = ReadConditions(value);
        } else if (key == "next") {
            // The lookup goes by hash, so "Base Layer.name" works here as well, and a state may
            // lead to itself.
            state.next = FindState(Animator::StringToHash(value.Text()));
            if (!state.next) value.Fail("unknown state");
        } else if (key == "blend") {
            ReadField(value, state.blend);
        } else if (key == "clip") {
            ReadField(value, state.clip);
        } else {
            // Whatever is not a state's own key goes to the clip, so a misspelt key fails in
            // ReadMembers as an unknown field.
            clipMembers.emplace_back(key, value);
        }
    }

    if (state.clip && !clipMembers.empty()) clipMembers.front().second.Fail("the state names a clip already");
    if (state.clip) return;
    // Without any clip members this is an empty clip of length 0, and such a state moves on to its
    // `next` at its first advance.
    state.clip = std::make_shared<AnimationClip>();
    // The clip takes the controller's name, which Pose and Animator print in their error messages.
    state.clip->SetName(Name());
    state.clip->ReadMembers(clipMembers);
}

std::vector<AnimatorController::Condition> AnimatorController::ReadConditions(const FieldSource& source) {
    // A plain "jump" asks for the trigger to be 1, while an object such as {"mode": 2} asks for
    // integers, all of which must match.
    if (source.IsText()) return {Require({source.Text(), true}, 1, source)};
    std::vector<Condition> conditions;
    for (const auto& [name, value] : source.Members()) {
        conditions.push_back(Require({name, false}, value.As<int>(), value));
    }
    return conditions;
}

AnimatorController::Condition AnimatorController::Require(const Parameter& parameter, int value,
                                                          const FieldSource& source) {
    // A new parameter gets the index it is about to have: with two known, the third gets 2. The
    // kind check below then matters only for a known one.
    const std::size_t index = FindParameter(parameter.name).value_or(mParameters.size());
    if (index == mParameters.size()) mParameters.push_back(parameter);
    if (mParameters[index].isTrigger != parameter.isTrigger) source.Fail("used both as a trigger and as an integer");
    return {index, value};
}

}  // namespace kw
