/*
 * Makes a set of coin copies and flies each in a straight line from a random spot on a sphere to
 * this object, over and over. start creates them hidden, a routine places them one after another,
 * and update moves the placed ones and sends each back out on arrival. destroy turns the flight
 * into a fall and schedules the coins, then this object, for removal.
 */
#include "pickups/CoinMagnetParticles.h"

#include "platform/os/Log.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "ui/q3d/RotateThis.h"

namespace ruckmill {

namespace {
constexpr float MAX_GAP = 0.05f;
constexpr float MIN_SPEED = 0.1f;
constexpr float MAX_SPEED = 0.8f;
constexpr float MAX_SPIN = 360.f;
}  // namespace

void CoinMagnetParticles::start() {
    if (!coin) {
        eng::Log::warning("'", gameObject().name(), "': no coin template for the magnet's coins");
        return;
    }
    // A negative count must become 0 first, as the cast to size_t would turn it into a huge
    // reservation.
    flyers_.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        eng::GameObject* copy = eng::Resources::instantiate(coin);
        if (!copy) break;
        // Out of sight until its turn comes.
        copy->setActive(false);
        flyers_.push_back({copy, {}, 0.f, 0.f, false});
    }
    startRoutine(placeAll());
}

eng::Routine CoinMagnetParticles::placeAll() {
    for (Flyer& f : flyers_) {
        co_await eng::WaitSeconds(eng::Random::range(0.f, MAX_GAP));
        place(f);
    }
}

void CoinMagnetParticles::place(Flyer& f) {
    eng::GameObject* g = f.object.get();
    if (!g) return;
    f.from =
        transform().position() + eng::Random::onUnitSphere() * SPHERE_RADIUS + eng::Vector3::forward() * FORWARD_SHIFT;
    f.travelled = 0.f;
    f.speed = eng::Random::range(MIN_SPEED, MAX_SPEED);
    f.placed = true;
    g->setActive(true);
    g->transform().setPosition(f.from);
    g->transform().setLocalScale({COIN_SCALE, COIN_SCALE, COIN_SCALE});
    if (auto* spin = g->getComponent<RotateThis>())
        spin->rotationSpeed = {eng::Random::range(-MAX_SPIN, MAX_SPIN), eng::Random::range(-MAX_SPIN, MAX_SPIN),
                               eng::Random::range(-MAX_SPIN, MAX_SPIN)};
}

void CoinMagnetParticles::update() {
    float dt = eng::Time::deltaTime();
    for (Flyer& f : flyers_) {
        eng::GameObject* g = f.object.get();
        if (!g || !f.placed) continue;
        if (destroyed) {
            g->transform().setPosition(g->transform().position() + eng::Vector3::down() * (FALL_RATE * dt * dt));
            continue;
        }
        // The speed is a share of the path per second, whatever its length: 0.8 arrives after 1.25
        // seconds, 0.1 after 10.
        f.travelled += f.speed * dt;
        if (f.travelled >= 1.f) {
            place(f);
            continue;
        }
        // The end point is read anew each frame, so coins in flight follow a magnet that moves.
        g->transform().setPosition(eng::Vector3::lerp(f.from, transform().position(), f.travelled));
    }
}

void CoinMagnetParticles::destroy() {
    if (destroyed) return;
    destroyed = true;
    // Otherwise placeAll would go on bringing out coins that were still waiting for their turn.
    stopAllRoutines();
    for (Flyer& f : flyers_)
        if (eng::GameObject* g = f.object.get()) eng::GameObject::destroy(g, eng::Random::range(1.f, 2.f));
    // Later than the longest coin delay of 2 seconds, so update keeps the coins falling until the
    // last is gone.
    eng::GameObject::destroy(&gameObject(), 2.05f);
}

}  // namespace ruckmill
