/*
 * Simulates and draws flat particles. Each LateUpdate moves the living ones, removes the expired
 * and then, while emitting, adds those that CountDue finds owed by rate and bursts; Submit turns
 * what is left into quads. Particles are made in the effect's own lengths: in world space Emit
 * converts them once at birth, while in local space Submit applies the object's present transform
 * to all of them. Play, Stop and Clear reach every system that Family finds under the object,
 * whereas enabling and disabling act on this one alone.
 */
#include "engine/render/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

constexpr int kMaxParticles = 1000;
// Keeps a cycle above zero, without which the loop in CountDue would never end for a looping
// system of no duration.
constexpr float kShortestCycle = 0.001f;

// Counted from the start of the engine's run rather than by object ids: what a process made before, or makes once
// for each graphics context, then changes no particle.
int gSystemsThisRun = 0;

Vec2 Direction(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

float AngleOf(Vec2 direction) {
    return glm::degrees(std::atan2(direction.y, direction.x));
}

// There must be at least one choice; NewParticle tests for empty lists first.
template <class T>
const T& Pick(const std::vector<T>& choices, Random& random) {
    return choices[random.Range(0, static_cast<int>(choices.size()))];
}

void PlaceInWorld(ParticleSystem::Particle& particle, const Affine& effectToWorld) {
    // The length of the x axis serves as the scale for plain numbers: at a scale of 2, a width of
    // 0.5 becomes 1. Gravity gets longer but still pulls down the world's y axis, however the
    // effect is turned.
    const float scale = glm::length(effectToWorld.x);
    particle.position = effectToWorld.Point({particle.position, 0});
    particle.velocity = effectToWorld.Vector({particle.velocity, 0});
    particle.gravity *= scale;
    particle.width *= scale;
}

std::vector<ParticleSystem*> Family(const ParticleSystem& system) {
    return system.Owner().GetComponentsInChildren<ParticleSystem>();
}

}  // namespace

KW_DEFINE_TYPE(ParticleSystem) {
    type.Field("autoPlay", &ParticleSystem::mAutoPlay);
    type.Field("loop", &ParticleSystem::mLoop);
    type.Field("delay", &ParticleSystem::mDelay);
    type.Field("duration", &ParticleSystem::mDuration);
    type.Field("rate", &ParticleSystem::mRate);
    type.Field("burst", &ParticleSystem::mBursts);
    type.Field("space", &ParticleSystem::mSpace);
    type.Field("angle", &ParticleSystem::mAngle);
    type.Field("radius", &ParticleSystem::mRadius);
    type.Field("box", &ParticleSystem::mBox);
    type.Field("speed", &ParticleSystem::mSpeed);
    type.Field("velocity", &ParticleSystem::mVelocity);
    type.Field("gravity", &ParticleSystem::mGravity);
    type.Field("drag", &ParticleSystem::mDrag);
    type.Field("lifetime", &ParticleSystem::mLifetime);
    type.Field("size", &ParticleSystem::mSize);
    type.Field("rotation", &ParticleSystem::mRotation);
    type.Field("spin", &ParticleSystem::mSpin);
    type.Field("align", &ParticleSystem::mAlign);
    type.Field("sprites", &ParticleSystem::mSprites);
    type.Field("color", &ParticleSystem::mStartColor);
    type.Field("colors", &ParticleSystem::mColors);
    type.Field("sizeOverLife", &ParticleSystem::mSizeOverLife);
    type.Field("colorOverLife", &ParticleSystem::mColorOverLife);
    type.Field("alphaOverLife", &ParticleSystem::mAlphaOverLife);
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : Family(*this)) system->StartEmitting();
}

void ParticleSystem::Stop() {
    // Living particles are left to finish their lives; Clear removes them but does not end
    // emission.
    for (ParticleSystem* system : Family(*this)) system->mEmitting = false;
}

void ParticleSystem::Clear() {
    for (ParticleSystem* system : Family(*this)) system->mParticles.clear();
}

void ParticleSystem::OnCreate() {
    // Scrambled, so that the streams of neighbouring ids do not overlap.
    mRandom = Random(Random(Random::SeedOr(0) + ++gSystemsThisRun).Next());
}

void ParticleSystem::StartRun() {
    // Counting from zero again gives the systems of each run the same seeds, if they are created
    // in the same order.
    gSystemsThisRun = 0;
}

void ParticleSystem::OnEnable() {
    EffectRenderer::OnEnable();
    if (mAutoPlay) StartEmitting();
}

void ParticleSystem::OnDisable() {
    EffectRenderer::OnDisable();
    // StartEmitting returns early while this is set, so clearing it lets the next enabling begin
    // afresh.
    mEmitting = false;
    mParticles.clear();
}

void ParticleSystem::LateUpdate() {
    const float seconds = Time::Delta();
    for (Particle& particle : mParticles) Move(particle, seconds);
    // Removal comes before emission to make room under kMaxParticles, and keeps age below lifetime
    // for Submit. New particles are first drawn where they were born, as they do not move until
    // the next frame.
    std::erase_if(mParticles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (mEmitting) Emit(seconds);
}

void ParticleSystem::Submit(DrawList& list) {
    if (mParticles.empty()) return;
    const SortKey key = GetSortKey();
    // World particles are already placed, so they need just the depth of the sort key.
    const Affine space = mSpace == Space::Local ? EffectToWorld() : Affine{.origin = {0, 0, key.position.z}};
    const Rect unitSquare{Vec2(0), Vec2(1)};

    // One entry of the list for each run of particles with the same texture, which is usually all of them.
    const auto textureOf = [](const Particle& one) { return one.sprite ? one.sprite->GetTexture().get() : nullptr; };
    for (auto particle = mParticles.begin(); particle != mParticles.end();) {
        const Texture* texture = textureOf(*particle);
        const auto runEnd = std::find_if(particle, mParticles.end(), [&](auto& p) { return textureOf(p) != texture; });
        // The inner loop advances `particle` to runEnd, one step for each quad added.
        for (Quad& quad : list.AddQuads({SharedMaterial().get(), texture, Clips()}, key, runEnd - particle)) {
            const float life = particle->age / particle->lifetime;
            const Sprite* sprite = particle->sprite;
            const Rect area = sprite ? sprite->Bounds() : Rect::Around({}, Vec2(1));
            // Dividing by the sprite's width alone keeps its proportions: a 2 by 1 sprite at width
            // 0.5 is scaled by 0.25 and drawn 0.5 by 0.25, before the size over life.
            const Vec2 scale = mSizeOverLife.Evaluate(life) * (particle->width / area.Size().x);
            // An aligned particle turns with its velocity, and its rotation is added to that
            // heading.
            const Vec2 along = Direction(particle->rotation + (mAlign ? AngleOf(particle->velocity) : 0));
            const Affine placement{.x = Vec3(along, 0) * scale.x,
                                   .y = Vec3(-along.y, along.x, 0) * scale.y,
                                   .origin = {particle->position, 0}};
            Color color = particle->color * mColorOverLife.Evaluate(life);
            color.a *= mAlphaOverLife.Evaluate(life);
            quad = MakeQuad(space * placement, area, sprite ? sprite->Uv() : unitSquare, ToRgba8(color));
            ++particle;
        }
    }
}

void ParticleSystem::StartEmitting() {
    // Playing a system that is already emitting does not restart its cycle.
    if (mEmitting) return;
    mEmitting = true;
    // Time below zero is the delay, during which CountDue adds nothing for the rate.
    mTime = -mDelay;
    mOwed = 0;
    // Without this, the first particles would be spread along the way from where the object last
    // emitted.
    mLastOrigin.reset();
}

void ParticleSystem::Emit(float seconds) {
    const Affine effectToWorld = EffectToWorld();
    const Vec2 origin = effectToWorld.origin;
    const Vec2 travelled = origin - mLastOrigin.value_or(origin);
    mLastOrigin = origin;

    // Particles beyond the cap are dropped, not owed to later frames.
    const int count = std::min(CountDue(seconds), kMaxParticles - static_cast<int>(mParticles.size()));
    for (int i = 1; i <= count; ++i) {
        Particle particle = NewParticle();
        if (mSpace == Space::World) {
            // Spread along the way since the last frame, so that a fast emitter leaves no clumps.
            PlaceInWorld(particle, effectToWorld);
            // The last particle lies at the present origin and the others trail behind: with 4 of
            // them over a way of 8, they are set back by 6, 4, 2 and 0.
            particle.position -= travelled * (1 - static_cast<float>(i) / static_cast<float>(count));
        }
        // Submit divides by the lifetime, so it must not be zero.
        if (particle.lifetime > 0) mParticles.push_back(particle);
    }
}

// Walks through the elapsed time cycle by cycle. With a duration of 1, a rate of 10 and looping, a
// step of 0.3 from 0.9 owes 1 for the rest of this cycle and 2 for the first 0.2 of the next, and
// leaves mTime at 0.2. Without looping it ends at the first boundary and turns emission off.
int ParticleSystem::CountDue(float seconds) {
    const float cycle = std::max(mDuration, kShortestCycle);
    int count = 0;
    for (float until = mTime + seconds;; until -= cycle) {
        const float from = std::exchange(mTime, until);
        for (const Burst& burst : mBursts) {
            // A burst at or after the cycle's end is drawn in to just before it, so that it still
            // fires: with a duration of 1, one at 1 goes off at 0.999.
            const float time = std::min(burst.time, cycle - kShortestCycle);
            // The start is included and the end is not, so a burst on the border of two frames
            // fires once.
            if (from <= time && time < until) count += burst.count;
        }
        mOwed += mRate * (std::clamp(until, 0.f, cycle) - std::max(from, 0.f));
        if (until < cycle) break;
        mTime = 0;
        mEmitting = mLoop;
        if (!mEmitting) break;
    }
    const int whole = FloorToInt(mOwed);
    // The fraction carries over: at a rate of 10 and frames of 0.016 s, 0.16 is owed each time and
    // a particle appears about every sixth or seventh frame.
    mOwed -= static_cast<float>(whole);
    return count + whole;
}

ParticleSystem::Particle ParticleSystem::NewParticle() {
    Particle particle;
    const Vec2 outward = Direction(Draw(mAngle));
    const Vec2 inBox{Draw({-0.5f, 0.5f}), Draw({-0.5f, 0.5f})};
    // One direction serves both place and speed, so with positive values particles fly away from
    // the centre.
    particle.position = outward * Draw(mRadius) + inBox * mBox;
    particle.velocity = outward * Draw(mSpeed) + mVelocity;
    particle.gravity = mGravity;
    particle.width = Draw(mSize);
    particle.rotation = Draw(mRotation);
    particle.spin = Draw(mSpin);
    particle.lifetime = Draw(mLifetime);
    particle.color = mColors.empty() ? mStartColor : mStartColor * Pick(mColors, mRandom);
    // The particle keeps a bare pointer, so mSprites must hold the sprite for as long as the
    // particle lives.
    if (!mSprites.empty()) particle.sprite = Pick(mSprites, mRandom).get();
    return particle;
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
    particle.velocity.y -= particle.gravity * seconds;
    // Dividing slows a particle without ever turning it back: a drag of 5 over 0.5 s divides by
    // 3.5, where multiplying by 1 - 2.5 would reverse it.
    particle.velocity /= 1 + mDrag * seconds;
    particle.position += particle.velocity * seconds;
    particle.rotation += particle.spin * seconds;
    particle.age += seconds;
}

void ReadField(const FieldSource& source, ParticleSystem::Range& range) {
    const Vec2 ends = source.As<Vec2>();
    range = {ends.x, ends.y};
}

void ReadField(const FieldSource& source, std::vector<ParticleSystem::Burst>& bursts) {
    // A plain number is a single burst at the start, so 20 means {0, 20}; otherwise each item is a
    // pair of time and count.
    if (source.IsNumber()) {
        bursts = {{0, source.As<int>()}};
        return;
    }
    bursts.clear();
    for (const FieldSource& item : source.Items()) {
        const std::vector<FieldSource> parts = item.Items(2);
        bursts.push_back({parts[0].As<float>(), parts[1].As<int>()});
    }
}

}  // namespace kw
