// The menu character and its accessories: the fanfare's clip, cross-fade, highlight and end, the idle order,
// the disc press cancelling the fanfare's end, the menu transitions, the look's first step, the skipped
// missing clips, and the outfits with and without a shop hat.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/ui/ShopTable.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "core/util/Vector.h"
#include "menus/AvatarAccessoryModule.h"
#include "menus/AvatarModule.h"
#include "platform/anim/Animation.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Drives the menu character and its accessories through events on the bus and checks what they
// announce, when, and what the character wears. The fixture builds a core around the two modules,
// the tests send events and run frames, and the probe's record supplies the clip names and event
// times to compare. That record grows for the whole of a test, so a test that counts or indexes
// from the start clears it first. Timed events land on frame edges, so most time checks allow one
// FRAME, 1/64 s or about 0.016 s, plus a hair for rounding.
constexpr double FRAME = 1.0 / 64.0;

// Both modules are driven directly as well as by events: some tests set fields such as idle and
// nextIdleAnimationTime by hand to reach a state without playing through the menu.
class AvatarTest : public MenuCoreFixture {
protected:
    AvatarTest() {
        buildCore([this](Hubward& h) {
            accessories = h.add<AvatarAccessoryModule>();
            avatar = h.add<AvatarModule>();
        });
    }
    // The character lives outside the core, so it goes in the same frame as the core.
    ~AvatarTest() override {
        // Clearing coreObject matters because the base destructor runs after this one and would
        // otherwise still see a pointer to an object already handed to destroy.
        eng::GameObject::destroy(coreObject);
        coreObject = nullptr;
        if (avatar && avatar->avatar.get()) eng::GameObject::destroy(avatar->avatar.get());
    }

    void sendInt(PEvent id, int32_t v) { Hubward::dispatchEvent(std::make_shared<IntPEventObject>(id, v)); }
    // The clips announced, in order, with the game time of each.
    std::vector<std::pair<std::string, double>> clips() const {
        // Entry i of received and entry i of timeline describe the same event, and only timeline
        // has the time. The two must be cleared together, or names would be paired with the wrong
        // times or the index would run past the end.
        std::vector<std::pair<std::string, double>> out;
        for (size_t i = 0; i < probe->received.size(); ++i)
            if (probe->received[i]->m_event == PEvent::AvatarAnimation)
                if (auto m = std::dynamic_pointer_cast<MessagePEventObject>(probe->received[i]))
                    out.emplace_back(m->m_message, probe->timeline[i].second);
        return out;
    }
    // Needs only timeline, so it also finds events that carry no message. An empty result means
    // the event was never sent since the last clear.
    std::vector<double> times(PEvent id) const {
        std::vector<double> out;
        for (const auto& [e, t] : probe->timeline)
            if (e == static_cast<int>(id)) out.push_back(t);
        return out;
    }
    // Dereferences without a check, so the character must have its Animation when this is called.
    eng::Animation& anim() { return *avatar->animation(); }
    // No accessory gives an empty string, which lets the tables below write "" for "nothing worn".
    std::string worn(AccessoryCategory c) const {
        eng::GameObject* g = accessories->getCurrentAccessory(c);
        return g ? g->name() : std::string();
    }
    // The menu entered without a fanfare, its welcome over.
    void enterMenu() {
        // The clips of the entry stay in the probe's record, so callers that expect the fanfare's
        // clip first clear it afterwards.
        send(PEvent::EnterMenu);
        runSeconds(1.1);
    }

    // Both pointers are null before the constructor body starts and are filled by the buildCore
    // callback inside it. The fixture only borrows them and never deletes them.
    AvatarAccessoryModule* accessories = nullptr;
    AvatarModule* avatar = nullptr;
};

TEST_F(AvatarTest, TheCharacterIsMadeWithItsBonesAtScaleZeroAndEveryClip) {
    eng::GameObject* a = avatar->avatar.get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().localScale(), (eng::Vector3{0, 0, 0}));
    // The zero scale hides the size the character was made with, so that size has to survive in
    // originalScale; the menu entry test expects it back.
    EXPECT_GT(avatar->originalScale.x, 0.f);
    ASSERT_NE(avatar->avatarHead.get(), nullptr);
    EXPECT_EQ(avatar->avatarHead.get(), &AvatarModule::findBone(AvatarModule::HEAD_PATH)->gameObject());
    ASSERT_NE(AvatarModule::findBone(AvatarModule::JAW_PATH), nullptr);
    for (const char* name :
         {"menuEnterWelcome",   "menuIdleLoop1",    "menuIdleSpecial1",     "menuIdleSpecial2",   "menuCoining",
          "menuScoring",        "menuFanfareRich",  "menuFanfareHighscore", "menuFanfareNormal1", "menuFanfareNormal2",
          "menuFanfareNormal3", "menuTransitionIn", "menuTransitionOut",    "menuPauseLoop",      "menuTapHoldLoop",
          "menuCountdown",      "gameIdleLoop1",    "menuUnpause",          "gameScore1",         "gameScoreFrenzy",
          "menuBoostSelected",  "menuNoCoins",      "menuTutorialLoop",     "menuShopLoop"}) {
        ASSERT_TRUE(anim().hasClip(name)) << name;
        EXPECT_GT(anim().clipLength(name), 0.f) << name;
    }
    EXPECT_EQ(anim().state("menuFanfareRich")->wrapMode(), eng::WrapMode::Once);
    EXPECT_EQ(anim().state("menuTutorialLoop")->wrapMode(), eng::WrapMode::PingPong);
    EXPECT_EQ(anim().state("menuIdleLoop1")->wrapMode(), eng::WrapMode::Loop);
}

TEST_F(AvatarTest, MenuEntryWelcomesOrWaitsForTheFanfareAndTheRoundParksTheCharacter) {
    struct Case {
        bool fanfare;
        const char* last;
        bool idle;
    };
    for (const Case& c : {Case{false, "menuEnterWelcome", true}, Case{true, "menuCoining", false}}) {
        SCOPED_TRACE(c.last);
        // The first pass ends its menu entry with idle true. Without this reset that value could
        // carry over into the fanfare pass, which expects false.
        avatar->idle = false;
        if (c.fanfare) send(PEvent::PrepareFanfare);
        send(PEvent::EnterMenu);
        // In the fanfare pass this shows that entering the menu uses the flag up, so a later entry
        // would welcome again.
        EXPECT_FALSE(avatar->prepareFanfare);
        runSeconds(1.05);
        eng::GameObject* a = avatar->avatar.get();
        EXPECT_EQ(a->transform().position(), avatar->inMenuPosition);
        EXPECT_EQ(a->transform().localScale(), avatar->originalScale);
        auto seen = clips();
        ASSERT_GE(seen.size(), 3u);
        // Counted from the back because the second pass still has the first pass's clips in the
        // record. Whichever way the menu is entered, the last three are transition out, transition
        // in, then the welcome or the coining clip.
        EXPECT_EQ(seen[seen.size() - 3].first, "menuTransitionOut");
        EXPECT_EQ(seen[seen.size() - 2].first, "menuTransitionIn");
        EXPECT_EQ(seen.back().first, c.last);
        EXPECT_EQ(avatar->idle, c.idle);

        send(PEvent::ExitMenu);
        runSeconds(0.45);
        EXPECT_FALSE(a->activeSelf());
        EXPECT_EQ(a->transform().position(), avatar->inGamePosition);
        EXPECT_EQ(a->transform().localScale(), (eng::Vector3{0.5f, 0.5f, 0.5f}));
        send(PEvent::ExitGame);
        EXPECT_TRUE(a->activeSelf());
    }
}

TEST_F(AvatarTest, TheFanfareParameterChoosesTheClipAndItsCrossFade) {
    struct Case {
        int parameter;
        std::set<std::string> clips;
        float fade;
    };
    const std::set<std::string> normal{"menuFanfareNormal1", "menuFanfareNormal2", "menuFanfareNormal3"};
    // Only 3 and 5 have a clip of their own; 0 and the otherwise unused 7 both fall to the plain
    // set. The rich clip also has the shorter fade.
    const std::vector<Case> cases = {
        {3, {"menuFanfareRich"}, 0.2f},
        {5, {"menuFanfareHighscore"}, 0.3f},
        {0, normal, 0.3f},
        {7, normal, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        enterMenu();
        probe->received.clear();
        probe->timeline.clear();
        sendInt(PEvent::Fanfare, c.parameter);
        auto seen = clips();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(c.clips.count(seen[0].first)) << seen[0].first;
        // The weight rises by one over the fade's length.
        runSeconds(0.1);
        float weight = anim().state(seen[0].first)->weight();
        // After 0.1 s a 0.2 s fade stands at 0.5 and a 0.3 s fade at about 0.33. The slack is one
        // and a half frames' worth of weight, about 0.12 and 0.08, so the two fades can be told
        // apart.
        EXPECT_NEAR(weight, 0.1f / c.fade, 1.5f * FRAME / c.fade);
        // Drops the highlight and end still pending from this fanfare, so they can't fall into the
        // next case.
        send(PEvent::DiscButtonPress);
    }
}

TEST_F(AvatarTest, EveryPlainFanfareClipComesUp) {
    enterMenu();
    std::set<std::string> seen;
    // If the three clips are drawn evenly and independently, the chance that one is missing after
    // forty draws is about 3 × (2/3)^40, or under one in a million. No frame runs in between: the
    // clip is announced while the event is being dispatched.
    for (int i = 0; i < 40; ++i) {
        probe->received.clear();
        probe->timeline.clear();
        sendInt(PEvent::Fanfare, 0);
        seen.insert(clips().at(0).first);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"menuFanfareNormal1", "menuFanfareNormal2", "menuFanfareNormal3"}));
}

TEST_F(AvatarTest, HighlightAtTwoThirdsOfTheClipOverAtItsEndAndIdleHalfASecondBefore) {
    for (int parameter : {3, 5}) {
        SCOPED_TRACE(parameter);
        enterMenu();
        probe->received.clear();
        probe->timeline.clear();
        double start = now();
        sendInt(PEvent::Fanfare, parameter);
        std::string clip = clips().at(0).first;
        double length = anim().clipLength(clip);
        // For a clip of 3 s the highlight is due at 2.01 s, the idle clip at 2.5 s and the end at
        // 3 s. The extra 0.1 s keeps an end that falls a frame late inside the run.
        runSeconds(length + 0.1);
        auto highlight = times(PEvent::FanfareHighlight), over = times(PEvent::FanfareOver);
        ASSERT_EQ(highlight.size(), 1u);
        ASSERT_EQ(over.size(), 1u);
        EXPECT_NEAR(highlight[0] - start, 0.67 * length, FRAME + 1e-6);
        EXPECT_NEAR(over[0] - start, length, FRAME + 1e-6);
        // The idle clips take over half a second before the end.
        auto seen = clips();
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[1].first, "menuIdleLoop1");
        EXPECT_NEAR(seen[1].second - start, length - 0.5, FRAME + 1e-6);
        send(PEvent::DiscButtonPress);
    }
}

TEST_F(AvatarTest, IdlePicksRunOrdinaryOrdinarySpecialAndTheSameClipRestartsAfterTheDelay) {
    avatar->idle = true;
    // A due time of zero has already passed, so the first pick comes on the next frame. The menu
    // is not entered, which keeps transition and welcome clips out of the list.
    avatar->nextIdleAnimationTime = 0.f;
    double start = now();
    runSeconds(12.0);
    auto seen = clips();
    ASSERT_GE(seen.size(), 6u);
    const std::set<std::string> special{"menuIdleSpecial1", "menuIdleSpecial2"};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Picks 2 and 5, counted from zero, are the special ones; either special clip will do.
        if (i % 3 == 2)
            EXPECT_TRUE(special.count(seen[i].first)) << seen[i].first;
        else
            EXPECT_EQ(seen[i].first, "menuIdleLoop1");
    }
    float loop = anim().clipLength("menuIdleLoop1");
    // First pick cross-fades at once; the second, the same clip, is due a fade before its end and restarts after
    // that delay; the special comes a whole clip after the second pick.
    EXPECT_NEAR(seen[0].second - start, FRAME, FRAME + 1e-6);
    // With a loop of 2 s and the first pick at 0, the second is due at 1.6 s but heard at 2.0 s,
    // and the special follows at 3.6 s. The third pick is therefore measured from the due time,
    // not from the restart.
    double second = seen[0].second + loop - 0.4;
    EXPECT_NEAR(seen[1].second - second, 0.4, FRAME + 1e-6);
    EXPECT_NEAR(seen[2].second - second, loop, FRAME + 1e-6);
}

TEST_F(AvatarTest, PressingTheDiscCancelsThePendingFanfareEndAndReleasingOutsideReturnsToIdle) {
    enterMenu();
    sendInt(PEvent::Fanfare, 5);
    runSeconds(0.5);
    send(PEvent::DiscButtonPress);
    EXPECT_FALSE(avatar->idle);
    EXPECT_EQ(clips().back().first, "menuTapHoldLoop");
    runSeconds(4.0);
    // The record was not cleared, so this covers the half second before the press as well as the
    // four seconds after it.
    EXPECT_TRUE(times(PEvent::FanfareHighlight).empty());
    EXPECT_TRUE(times(PEvent::FanfareOver).empty());
    send(PEvent::DiscButtonReleaseOutside);
    EXPECT_TRUE(avatar->idle);
    EXPECT_EQ(clips().back().first, "menuIdleLoop1");
}

TEST_F(AvatarTest, MissingClipsAreSkippedAndAMissingFanfareStillEnds) {
    // A character with one clip only.
    eng::GameObject* bare = eng::GameObject::create("Bare");
    auto* a = bare->addComponent<eng::Animation>();
    a->addClip(std::make_shared<eng::AnimationClip>("menuIdleLoop1", 1.f));
    avatar->avatar = bare;
    // Direct play, cross-fade and the Pause event each ask for a clip this character lacks, and
    // none of them may announce it.
    avatar->playAnimation(std::string("menuFanfareRich"));
    avatar->crossFadeAnimation("menuScoring", 0.1f);
    send(PEvent::Pause);
    EXPECT_TRUE(clips().empty());
    // Capture starts only now, so the message found below comes from the fanfare and not from the
    // skipped calls above.
    eng::LogCapture log;
    double start = now();
    sendInt(PEvent::Fanfare, 3);
    EXPECT_TRUE(log.contains("menuFanfareRich"));
    runSeconds(0.1);
    // Only the idle clip it has comes up after it.
    for (const auto& [name, at] : clips()) EXPECT_EQ(name, "menuIdleLoop1");
    auto over = times(PEvent::FanfareOver);
    // A missing clip acts like one of no length: highlight and end both come, once each, and the
    // end within a frame. Whatever waits for FanfareOver is not left hanging.
    ASSERT_EQ(over.size(), 1u);
    EXPECT_LE(over[0] - start, FRAME + 1e-6);
    EXPECT_EQ(times(PEvent::FanfareHighlight).size(), 1u);
    eng::GameObject::destroy(bare);
}

TEST_F(AvatarTest, TheFirstLookStepStartsFromTheHeadsOwnRotation) {
    enterMenu();
    eng::Transform& head = avatar->avatarHead.get()->transform();
    // Read before lookAt, which turns the head; the target below also depends on where the head is
    // now.
    eng::Quaternion before = head.rotation();
    eng::Camera* cam = eng::Camera::main();
    eng::Vector3 w = cam->screenToWorldPoint(avatar->restLookPosition);
    eng::Vector3 t = eng::Vector3{w.x, w.y - 500.f, w.z} * -1.f;
    eng::Vector3 at = head.position();
    eng::Quaternion target = eng::Quaternion::lookRotation(eng::Vector3{t.x, t.y, at.z + 400.f} - at, Vector::right);
    float whole = eng::Quaternion::angle(before, target);
    // A turn of more than ten degrees keeps a partial step distinguishable from a full one under
    // the half-degree tolerance. With a turn of 40 degrees and a share of 0.1, the head moves 4
    // and has 36 left.
    ASSERT_GT(whole, 10.f);
    avatar->lookAt(avatar->restLookPosition);
    eng::Quaternion after = head.rotation();
    float share = eng::Time::deltaTime() * avatar->lookSpeed;
    // One step goes its share of the way from where the head was, not straight to the target.
    EXPECT_NEAR(eng::Quaternion::angle(before, after), share * whole, 0.5f);
    EXPECT_NEAR(eng::Quaternion::angle(after, target), (1.f - share) * whole, 0.5f);
}

// --- Accessories -----------------------------------------------------------------------------------------------

TEST_F(AvatarTest, FanfareOutfitsWithAndWithoutAShopHat) {
    struct Case {
        int parameter;
        const char* shopHat;
        const char* hat;
        const char* glasses;
        const char* moustache;
    };
    // A saved shop hat replaces only the fanfare's hat; glasses and moustache still follow the
    // parameter. The 0 rows come after the 3 rows, so they also check that the moustache comes off
    // again.
    const std::vector<Case> cases = {
        {5, "", "Partyhat", "Tollenglasses", ""},        {5, "Viking", "Viking", "Tollenglasses", ""},
        {3, "", "Tophat", "Monocle", "Gentlemanstache"}, {3, "Pirate", "Pirate", "Monocle", "Gentlemanstache"},
        {0, "Viking", "Viking", "Defaultshades", ""},    {0, "", "", "Defaultshades", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.parameter) + " " + c.shopHat);
        SaveManager::saveValue(DataKeys::ACESSORY_NAME, std::string(c.shopHat));
        send(PEvent::EnterMenu);
        sendInt(PEvent::Fanfare, c.parameter);
        EXPECT_EQ(worn(AccessoryCategory::Hat), c.hat);
        EXPECT_EQ(worn(AccessoryCategory::Glasses), c.glasses);
        EXPECT_EQ(worn(AccessoryCategory::Moustache), c.moustache);
        if (eng::GameObject* h = accessories->getCurrentAccessory(AccessoryCategory::Hat)) {
            EXPECT_EQ(h->transform().parent(), AvatarModule::findBone(AvatarModule::HEAD_PATH));
        }
        if (eng::GameObject* m = accessories->getCurrentAccessory(AccessoryCategory::Moustache)) {
            // The moustache hangs on the jaw bone, unlike the hat, which hangs on the head.
            EXPECT_EQ(m->transform().parent(), AvatarModule::findBone(AvatarModule::JAW_PATH));
        }
        runFrames(1);
    }
}

TEST_F(AvatarTest, EveryShopHatCanBeWornAndChoosingOneReplacesTheHat) {
    enterMenu();
    for (const content::ShopHatRow& row : content::shopHats()) {
        // The template name without its first two characters is both the saved key and the name of
        // the worn object.
        std::string key = std::string(row.templateName).substr(2);
        SaveManager::saveValue(DataKeys::ACESSORY_NAME, key);
        send(PEvent::AcessorySelected);
        EXPECT_EQ(worn(AccessoryCategory::Hat), key);
    }
    runFrames(1);
    // An empty saved name means no shop hat, so selecting it takes the current one off and leaves
    // the glasses alone.
    SaveManager::saveValue(DataKeys::ACESSORY_NAME, std::string());
    send(PEvent::AcessorySelected);
    EXPECT_EQ(accessories->getCurrentAccessory(AccessoryCategory::Hat), nullptr);
    EXPECT_EQ(worn(AccessoryCategory::Glasses), "Defaultshades");
    // Exactly the glasses are left on the head.
    runFrames(1);
    int onHead = 0;
    for (eng::Transform* child : AvatarModule::findBone(AvatarModule::HEAD_PATH)->children())
        if (child->gameObject().getComponent<eng::MeshRenderer>() && child->gameObject().name() != "Jaw") ++onHead;
    EXPECT_EQ(onHead, 1);
}

TEST_F(AvatarTest, AMissingTemplateIsLoggedAndChangesNothing) {
    enterMenu();
    eng::GameObject* shades = accessories->getCurrentAccessory(AccessoryCategory::Glasses);
    ASSERT_NE(shades, nullptr);
    eng::LogCapture log;
    EXPECT_EQ(accessories->setAccessory(AccessoryCategory::Glasses, "NoSuchGlasses"), nullptr);
    EXPECT_TRUE(log.contains("NoSuchGlasses"));
    EXPECT_GE(log.count(eng::LogLevel::Warning), 1);
    // The null result alone would not show that the old pair survived. It must still be the
    // current one and not be marked for destruction, so a failed load may not remove anything
    // first.
    EXPECT_EQ(accessories->getCurrentAccessory(AccessoryCategory::Glasses), shades);
    EXPECT_FALSE(shades->isMarkedForDestroy());
}

TEST_F(AvatarTest, TheLessonSwapsTheGlassesAndAfterItTheHatWaitsForTheMenu) {
    SaveManager::saveValue(DataKeys::ACESSORY_NAME, std::string("Santa"));
    send(PEvent::EnterMenu);
    EXPECT_EQ(worn(AccessoryCategory::Hat), "Santa");
    send(PEvent::ExitMenu);
    EXPECT_EQ(worn(AccessoryCategory::Hat), "Santa");
    send(PEvent::EnterTutorial);
    EXPECT_EQ(worn(AccessoryCategory::Glasses), "Geekglasses");
    send(PEvent::ExitTutorial);
    // Santa is still the saved hat here, yet leaving the lesson puts back only the default
    // glasses. The hat returns with the next EnterMenu.
    EXPECT_EQ(worn(AccessoryCategory::Hat), "");
    EXPECT_EQ(worn(AccessoryCategory::Glasses), "Defaultshades");
    send(PEvent::EnterMenu);
    EXPECT_EQ(worn(AccessoryCategory::Hat), "Santa");
}

TEST_F(AvatarTest, DormantLookupsByCategoryAndByName) {
    enterMenu();
    EXPECT_TRUE(accessories->isCategoryFree(AccessoryCategory::Moustache));
    EXPECT_FALSE(accessories->isCategoryFree(AccessoryCategory::Glasses));
    // A plain menu entry leaves the moustache free, so one is put on by hand to show that removal
    // by name takes off the named accessory only.
    accessories->setAccessory(AccessoryCategory::Moustache, "Gentlemanstache");
    accessories->removeAccessory(std::string("Defaultshades"));
    EXPECT_TRUE(accessories->isCategoryFree(AccessoryCategory::Glasses));
    EXPECT_EQ(worn(AccessoryCategory::Moustache), "Gentlemanstache");
}

}  // namespace
}  // namespace ruckmill::test
