// The break-piece pool: lending order, fresh copies once a kind runs dry, round-robin kinds, single queuing,
// the three ways a piece comes back, and the hit sparks with their spot and their turn-taking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lifetime/DestroyThisTimed.h"
#include "pickups/pickups.h"
#include "platform/os/Log.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSparks.h"

namespace ruckmill {
namespace {

using eng::GameObject;
using eng::Handle;
using eng::Vector3;

// Exercises two pools: one lends break pieces and takes them back, the other hands out spark
// emitters in turn. Break templates are registered under the pool's own paths before the pool is
// built, so that the real building, queuing and return rules run on small boxes. Tests borrow
// through the static calls, step time or send the round message, then look at a piece's active
// flag, parent and queue count. A camera at the origin decides what counts as seen, which is why
// positions are given in view or behind it.
constexpr Vector3 IN_VIEW{0, 0, 10};
constexpr Vector3 BEHIND{0, 0, -10};
const eng::Quaternion NO_TURN = eng::Quaternion::identity();

// What the template carries, which in turn selects the pool's rule: nothing extra, the
// circular-buffer tag, or a timed destroyer.
enum class Kind { Plain, Tagged, Timed };

// Three kinds are enough: a plain pool of 10, a tagged pool of 3 and a timed pool of 5.
void registerPiece(Break kind, Kind how) {
    std::string path = std::string(PropBreakPool::poolsPath) + std::string(PropBreakPool::breakToName(kind));
    // The builder runs later, when the template is made, so it holds its own copy of the kind.
    eng::Resources::registry().registerTemplate(path, [how](GameObject& root) {
        root.addComponent<eng::MeshRenderer>(eng::MeshBuilder::box({1, 1, 1}), std::make_shared<eng::Material>());
        root.addComponent<eng::BoxCollider>();
        // Without gravity a lent piece stays where it was put and does not drop out of view by
        // itself.
        root.addComponent<eng::Rigidbody>()->setUseGravity(false);
        if (how == Kind::Tagged) root.setTag(std::string(PropBreakPool::cirularBufferString));
        // The 2 s are not the time a lent piece stays out: the timed case below is still out after
        // 14.9 s.
        if (how == Kind::Timed) root.addComponent<DestroyThisTimed>()->destroyTime = 2.f;
    });
}

constexpr Break PLAIN = Break::breakTableDefaultLeg;    // 10
constexpr Break TAGGED = Break::break_round_table_leg;  // 3
constexpr Break TIMED = Break::break_cooler_top;        // 5

class BreakPoolTest : public eng::test::EngineFixture {
protected:
    BreakPoolTest() {
        GameObject::create("Camera")->addComponent<eng::Camera>();
        registerPiece(PLAIN, Kind::Plain);
        registerPiece(TAGGED, Kind::Tagged);
        registerPiece(TIMED, Kind::Timed);
        // Must exist before the pool is built, since the line about missing templates is logged
        // during building.
        eng::LogCapture quiet;  // the kinds without a template are told in one line
        pool = GameObject::create("Game")->addComponent<PropBreakPool>();
        // Completes the building at once, so a test starts with full queues.
        pool->finishBuilding();
        EXPECT_TRUE(quiet.contains("28 break kinds have no template"));
        runFrames(1);
    }
    // Tells that a piece belongs to the pool, not that it is idle: a lent piece keeps the pool's
    // parent, so this stays true while it is out. Copies made once the queue is empty have another
    // parent and give false.
    bool parked(GameObject* g) const {
        return g && g->transform().parent() && &g->transform().parent()->gameObject() == pool->poolParent();
    }

    PropBreakPool* pool = nullptr;
};

TEST_F(BreakPoolTest, BuildsEveryKindParkedUnderThePoolWithItsReturnRules) {
    const std::vector<eng::Transform*>& parked = pool->poolParent()->transform().children();
    // 10 plain, 3 tagged and 5 timed pieces.
    ASSERT_EQ(parked.size(), 18u);
    EXPECT_EQ(pool->poolParent()->transform().position(), PropBreakPool::storagePosition);
    for (eng::Transform* t : parked) {
        GameObject& g = t->gameObject();
        EXPECT_FALSE(g.activeSelf());
        // A kind gets either the timed return or the pair of hidden and new-round returns, not
        // both.
        bool timed = g.name() == "break_cooler_top";
        EXPECT_EQ(g.getComponent<ReturnToPoolTimed>() != nullptr, timed) << g.name();
        EXPECT_EQ(g.getComponent<ReturnToPoolOnBecameHidden>() != nullptr, !timed) << g.name();
        EXPECT_EQ(g.getComponent<ReturnToPoolOnPrepareScene>() != nullptr, !timed) << g.name();
        EXPECT_EQ(g.getComponent<DestroyThisTimed>(), nullptr);  // gone, so a pooled piece is never destroyed
    }
    EXPECT_EQ(PropBreakPool::borrow(Break::breakGlass, IN_VIEW, NO_TURN), nullptr);  // no template
    // A kind without a template, the none value and an unknown name all give null, so a caller has
    // to check the result.
    EXPECT_EQ(PropBreakPool::borrow(Break::none, IN_VIEW, NO_TURN), nullptr);
    EXPECT_EQ(PropBreakPool::borrow("noSuchKind", IN_VIEW, NO_TURN), nullptr);
}

TEST_F(BreakPoolTest, AnUntaggedKindLendsEachPieceOnceThenFreshCopiesAndReusesWhatCameBack) {
    std::vector<GameObject*> out;
    // One more than the pool holds: the first ten are its own pieces, the eleventh a fresh copy.
    for (int i = 0; i < 11; ++i) out.push_back(PropBreakPool::borrow(PLAIN, IN_VIEW, NO_TURN));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(parked(out[i])) << i;
        EXPECT_TRUE(out[i]->activeSelf());
        EXPECT_EQ(out[i]->name(), "breakTableDefaultLeg");
    }
    ASSERT_NE(out[10], nullptr);
    EXPECT_FALSE(parked(out[10]));
    EXPECT_EQ(out[10]->name(), "breakTableDefaultLeg(Clone)");
    // The copy comes straight from the template and lacks the return component that the pool adds
    // to its own pieces.
    EXPECT_EQ(out[10]->getComponent<ReturnToPoolOnBecameHidden>(), nullptr);
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < i; ++k) EXPECT_NE(out[i], out[k]);

    // The queue is empty here, so the piece given back is the sole one to lend and must come out
    // before another copy is made.
    PropBreakPool::returnToPool(out[4]);
    EXPECT_FALSE(out[4]->activeSelf());
    EXPECT_EQ(PropBreakPool::borrow(PLAIN, BEHIND, NO_TURN), out[4]);
    EXPECT_EQ(out[4]->transform().position(), BEHIND);
}

TEST_F(BreakPoolTest, APieceFiledUnderAnotherNameLendsFreshCopiesOfItsTemplate) {
    eng::LogCapture log;
    // With an unknown piece name nothing is filed: the call logs the name, returns false, and
    // borrowing under the new name gives null.
    EXPECT_FALSE(PropBreakPool::instance()->fileTemplateAs("noSuchPiece", "spare"));
    EXPECT_TRUE(log.contains("noSuchPiece"));
    EXPECT_EQ(PropBreakPool::borrow("spare", IN_VIEW, NO_TURN), nullptr);
    ASSERT_TRUE(PropBreakPool::instance()->fileTemplateAs("breakTableDefaultLeg", "spare"));
    GameObject* copy = PropBreakPool::borrow("spare", IN_VIEW, NO_TURN);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "breakTableDefaultLeg(Clone)");
    EXPECT_FALSE(parked(copy));
    // Filing a template under a second name adds no queue for it, so each loan under that name is
    // a fresh copy.
    EXPECT_EQ(PropBreakPool::instance()->queuedCount("spare"), 0);
    // The kind's own pool is untouched.
    EXPECT_EQ(PropBreakPool::borrow(PLAIN, IN_VIEW, NO_TURN)->name(), "breakTableDefaultLeg");
}

TEST_F(BreakPoolTest, APieceGivenBackTwiceIsQueuedOnceAndNeverLentTwice) {
    GameObject* a = PropBreakPool::borrow(PLAIN, IN_VIEW, NO_TURN);
    EXPECT_EQ(pool->queuedCount("breakTableDefaultLeg"), 9);
    PropBreakPool::returnToPool(a);
    PropBreakPool::returnToPool(a);
    // Ten, not eleven: the second return finds the piece already queued.
    EXPECT_EQ(pool->queuedCount("breakTableDefaultLeg"), 10);
    std::vector<GameObject*> out;
    // Empties the queue, so a piece queued twice would turn up as two equal pointers.
    for (int i = 0; i < 10; ++i) out.push_back(PropBreakPool::borrow(PLAIN, IN_VIEW, NO_TURN));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(parked(out[i]));
        for (int k = 0; k < i; ++k) EXPECT_NE(out[i], out[k]);
    }
}

TEST_F(BreakPoolTest, ATaggedKindCyclesTakingBackTheOldestPieceWhereverItIs) {
    GameObject* first = PropBreakPool::borrow(TAGGED, IN_VIEW, NO_TURN);
    GameObject* second = PropBreakPool::borrow(TAGGED, IN_VIEW, NO_TURN);
    GameObject* third = PropBreakPool::borrow(TAGGED, IN_VIEW, NO_TURN);
    // Still three with all three out: a tagged piece goes to the back of the queue as it is lent,
    // so the queue doesn't run dry and no copies are needed.
    EXPECT_EQ(pool->queuedCount("break_round_table_leg"), 3);
    runFrames(3);
    ASSERT_TRUE(first->activeSelf());  // still lying in view
    // The oldest loan is taken back although it is still active and in view, and is moved to the
    // new spot. A holder of a tagged piece can lose it this way.
    EXPECT_EQ(PropBreakPool::borrow(TAGGED, {1, 2, 12}, NO_TURN), first);
    EXPECT_EQ(first->transform().position(), Vector3(1, 2, 12));
    EXPECT_EQ(PropBreakPool::borrow(TAGGED, IN_VIEW, NO_TURN), second);
    // A second entry for the third piece would break the round of first, second, third checked
    // below.
    PropBreakPool::returnToPool(third);  // already queued: not a second time
    EXPECT_EQ(pool->queuedCount("break_round_table_leg"), 3);
    EXPECT_EQ(PropBreakPool::borrow(TAGGED, IN_VIEW, NO_TURN), third);
    EXPECT_EQ(PropBreakPool::borrow(TAGGED, IN_VIEW, NO_TURN), first);
}

TEST_F(BreakPoolTest, ReturningStopsThePieceAndLeavesItWhereItLies) {
    GameObject* g = PropBreakPool::borrow(PLAIN, IN_VIEW, NO_TURN);
    auto* body = g->getComponent<eng::Rigidbody>();
    body->setVelocity({0, 0, 5});
    body->setAngularVelocity({1, 0, 0});
    // Lets the piece travel from where it was lent, so the position compared below is not simply
    // the starting one.
    runFrames(2);
    Vector3 at = g->transform().position();
    PropBreakPool::returnToPool(g);
    // Both speeds are cleared on return, so the next borrower doesn't get a piece that is already
    // moving.
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    EXPECT_EQ(g->transform().position(), at);
}

TEST_F(BreakPoolTest, PiecesComeBackWhenUnseenAfterTheirTimeOrAtTheNextRound) {
    struct Case {
        const char* what;
        Break kind;
        Vector3 at;
        double waitOut;      // still out after this long
        double thenBack;     // back this much later
        bool moveOutOfView;  // leaves the view after waitOut
    } cases[] = {
        {"never seen: back after half a second", PLAIN, BEHIND, 0.45, 0.1, false},
        {"seen: stays until it leaves the view", PLAIN, IN_VIEW, 3.0, 0.05, true},
        {"timed: out of view for its full time", TIMED, BEHIND, 14.9, 0.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = PropBreakPool::borrow(c.kind, c.at, NO_TURN);
        ASSERT_TRUE(parked(g));
        runSeconds(c.waitOut);
        EXPECT_TRUE(g->activeSelf());
        if (c.moveOutOfView) g->transform().setPosition(BEHIND);
        runSeconds(c.thenBack);
        EXPECT_FALSE(g->activeSelf());
        // Returned pieces are switched off but kept; destroying one would leave a dead entry in
        // the queue.
        EXPECT_FALSE(g->isMarkedForDestroy());
    }
    GameObject* seen = PropBreakPool::borrow(PLAIN, IN_VIEW, NO_TURN);
    GameObject* timed = PropBreakPool::borrow(TIMED, IN_VIEW, NO_TURN);
    runSeconds(1.0);
    // Read while both pieces are out, so the rise of one after the message comes from the plain
    // piece.
    int queued = pool->queuedCount("breakTableDefaultLeg");
    engine().world().sendMessageToAll("OnPrepareScene", {});
    EXPECT_FALSE(seen->activeSelf());
    EXPECT_EQ(pool->queuedCount("breakTableDefaultLeg"), queued + 1);
    EXPECT_TRUE(timed->activeSelf());  // the timed kind waits for its time only
}

TEST_F(BreakPoolTest, ALoanAgainRestartsTheTimedWait) {
    GameObject* g = PropBreakPool::borrow(TIMED, BEHIND, NO_TURN);
    runSeconds(10.0);
    PropBreakPool::returnToPool(g);
    // The returned piece went behind the four still waiting. These loans use them up, so that the
    // next one gets the same piece again.
    for (int i = 0; i < 4; ++i) PropBreakPool::borrow(TIMED, BEHIND, NO_TURN);
    ASSERT_EQ(PropBreakPool::borrow(TIMED, BEHIND, NO_TURN), g);
    // 20 s after the first loan but 10 s after the second: a wait that was not restarted would
    // have ended by now. The further 5.1 s pass the full 15 s.
    runSeconds(10.0);
    EXPECT_TRUE(g->activeSelf());
    runSeconds(5.1);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(BreakPoolTest, WithoutAPoolNothingIsLentAndReturningOnlyParks) {
    GameObject::destroy(&pool->gameObject());
    // The destruction takes effect with the frame; afterwards instance() reads null.
    runFrames(1);
    EXPECT_EQ(PropBreakPool::instance(), nullptr);
    EXPECT_EQ(PropBreakPool::borrow(PLAIN, IN_VIEW, NO_TURN), nullptr);
    // Bears the name of a pooled kind, but with no pool to queue it the return just switches it
    // off.
    GameObject* loose = GameObject::create("breakTableDefaultLeg");
    PropBreakPool::returnToPool(loose);
    EXPECT_FALSE(loose->activeSelf());
}

// Spark templates are registered before the pool is added, since the pool makes its emitters from
// them. Unlike the break pool, emitters are not borrowed and returned: a spray simply takes the
// next one of its colour.
class SparkPoolTest : public eng::test::EngineFixture {
protected:
    SparkPoolTest() {
        test::registerTestSparks();
        pool = GameObject::create("Game")->addComponent<DamageParticlePool>();
    }
    DamageParticlePool* pool = nullptr;
};

TEST_F(SparkPoolTest, EachColourHasThreeParkedEmittersUsedInTurn) {
    // Three emitters for each of six colours.
    EXPECT_EQ(pool->poolParent()->transform().children().size(), 18u);
    std::vector<eng::ParticleSystem*> used;
    for (int i = 0; i < 4; ++i) {
        // Looks at the emitter whose turn it is without using it up; the Execute below then sprays
        // from that one. Asking after Execute would give the following emitter.
        used.push_back(pool->next("ParticleHit_Red"));
        DamageParticlePool::Execute("ParticleHit_Red", {float(i), 1, 0});
        runFrames(1);
    }
    EXPECT_EQ(used[3], used[0]);  // the fourth spray cuts the oldest short
    EXPECT_NE(used[1], used[0]);
    EXPECT_NE(used[2], used[1]);
    // The fourth spray was at x = 3, so the first emitter has been moved there.
    EXPECT_EQ(used[0]->transform().position(), Vector3(3, 1, 0));
    EXPECT_EQ(used[0]->particleCount(), 5);  // restarted: the first spray's particles are gone
    // Four sprays but three emitters, so no more than three can be active in one colour.
    EXPECT_EQ(test::activeSprays(*pool, "ParticleHit_Red"), 3);
    EXPECT_EQ(test::activeSprays(*pool, "ParticleHit_White"), 0);

    eng::LogCapture log;
    // An unknown colour is logged and sprays nothing.
    DamageParticlePool::Execute("ParticleHit_Gold", {});
    EXPECT_TRUE(log.contains("no such particles ParticleHit_Gold"));
}

TEST_F(SparkPoolTest, SparksRiseByTheColliderHeightOrHalfOfItFromTheCentre) {
    struct Case {
        ParticleType type;
        bool fromCenter;
        bool collider;
        const char* spark;
        float height;
    } cases[] = {
        {ParticleType::Wood, false, true, "ParticleHit_Wood", 2.f},
        {ParticleType::Red, true, true, "ParticleHit_Red", 1.f},
        {ParticleType::Grey, false, false, "ParticleHit_DarkGrey", 0.f},
        {ParticleType::LightGrey, true, true, "ParticleHit_Grey", 1.f},
        {ParticleType::Wall, false, true, "ParticleHit_Turquoise", 2.f},
        {ParticleType::White, false, true, "ParticleHit_White", 2.f},
        {static_cast<ParticleType>(9), false, true, "ParticleHit_Turquoise", 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spark);
        GameObject* prop = GameObject::create("prop");
        prop->transform().setPosition({4, 0, 6});
        if (c.collider) {
            auto* box = prop->addComponent<eng::BoxCollider>();
            box->setSize({1, 2, 1});
            box->setCenter({0, 1, 0});
        }
        auto* sparks = prop->addComponent<DamageParticles>();
        sparks->setParticles(c.type, c.fromCenter);
        eng::ParticleSystem* next = pool->next(c.spark);
        sparks->explodeParticles();
        EXPECT_EQ(next->transform().position(), Vector3(4, c.height, 6));
        EXPECT_TRUE(next->isPlaying());
        // Asked again because the first spray passed the turn on to another emitter.
        next = pool->next(c.spark);
        // A given point is used as it is, with no height added.
        sparks->explodeParticles({1, 1, 1});
        EXPECT_EQ(next->transform().position(), Vector3(1, 1, 1));
    }
}

}  // namespace
}  // namespace ruckmill
