#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace kw {

// The states of an animator and what leads to each. docs/content.md describes its JSON.
class AnimatorController : public Asset {
    KW_TYPE(AnimatorController, Asset);

public:
    // There as soon as a state's condition names it.
    struct Parameter {
        std::string name;
        bool isTrigger = false;
    };

    struct Condition {
        std::size_t parameter = 0;
        int value = 0;  // a set trigger is 1
    };

    struct State {
        int shortHash = 0;
        int fullHash = 0;
        std::shared_ptr<AnimationClip> clip;
        std::vector<Condition> when;
        std::optional<std::size_t> next;
        float blend = 0;
    };

    const std::vector<Parameter>& Parameters() const { return mParameters; }

    // The first is the default state.
    const std::vector<State>& States() const { return mStates; }

    std::optional<std::size_t> FindParameter(std::string_view name) const;
    std::optional<std::size_t> FindState(int hash) const;

protected:
    void Read(const FieldSource& fields, ByteView payload) override;

private:
    void ReadState(const FieldSource& source, State& state);
    std::vector<Condition> ReadConditions(const FieldSource& source);
    Condition Require(const Parameter& parameter, int value, const FieldSource& source);

    std::vector<Parameter> mParameters;
    std::vector<State> mStates;
};

}  // namespace kw
