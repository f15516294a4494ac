#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/animation/Keyframes.h"
#include "engine/core/Random.h"
#include "engine/render/effects/EffectRenderer.h"

namespace kw {

class Sprite;

// Emits, moves and draws flat particles, in game time; it is its own renderer. docs/content.md describes its fields.
// Each system has a generator of its own, so effects never change the course of a game.
class ParticleSystem : public EffectRenderer {
    KW_TYPE(ParticleSystem, EffectRenderer);

public:
    enum class Space { World, Local };

    // Each particle draws its own number from it. Written as [min, max], or as one number.
    struct Range {
        float min = 0;
        float max = 0;
    };

    struct Burst {
        float time = 0;
        int count = 0;
    };

    // Place, speed and width are in the system's Space.
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float gravity = 0;
        float width = 0;
        float rotation = 0;
        float spin = 0;
        float age = 0;
        float lifetime = 0;
        Color color;
        const Sprite* sprite = nullptr;
    };

    // These three act on the systems of all descendants too. Emission begins in this frame's late update, so an
    // effect can still be placed after `Play`. Playing one that is emitting changes nothing.
    void Play();
    void Stop();  // the emitted particles live on
    void Clear();

    // By the engine, as it starts: each system's generator is seeded by its number in the run.
    static void StartRun();

    // Emitting, or with particles left.
    bool IsPlaying() const { return mEmitting || !mParticles.empty(); }
    std::span<const Particle> Particles() const { return mParticles; }

    void SetLoop(bool loop) { mLoop = loop; }

    // Tints the particles that are emitted from now on.
    void SetStartColor(Color color) { mStartColor = color; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Submit(DrawList& list) override;

private:
    void StartEmitting();
    void Emit(float seconds);
    int CountDue(float seconds);
    Particle NewParticle();
    void Move(Particle& particle, float seconds) const;
    float Draw(Range range) { return mRandom.Range(range.min, range.max); }

    bool mAutoPlay = false;
    bool mLoop = false;
    float mDelay = 0;
    float mDuration = 1;
    float mRate = 0;
    std::vector<Burst> mBursts;

    Space mSpace = Space::World;
    Range mAngle{0, 360};
    Range mRadius;
    Vec2 mBox;
    Range mSpeed;
    Vec2 mVelocity;
    float mGravity = 0;
    float mDrag = 0;

    Range mLifetime{1, 1};
    Range mSize{1, 1};
    Range mRotation;
    Range mSpin;
    bool mAlign = false;
    std::vector<std::shared_ptr<Sprite>> mSprites;
    Color mStartColor;
    std::vector<Color> mColors;
    Keyframes<Vec2> mSizeOverLife{Vec2(1)};
    Keyframes<Color> mColorOverLife;
    Keyframes<float> mAlphaOverLife{1};

    Random mRandom;
    std::vector<Particle> mParticles;  // oldest first
    std::optional<Vec2> mLastOrigin;
    float mTime = 0;  // in the cycle; negative during the delay
    float mOwed = 0;  // the fraction of a particle that the rate has built up
    bool mEmitting = false;
};

void ReadField(const FieldSource& source, ParticleSystem::Range& range);

// A count for one burst at the start, or a list of [time, count].
void ReadField(const FieldSource& source, std::vector<ParticleSystem::Burst>& bursts);

}  // namespace kw
