/*
 * Runs the things on sale in the gear shop: weapons, hats, upgrades and tab buttons, with their
 * price tags and unlock effects. Each item keeps its state in the save under itemName, reads it in
 * start() to choose between a price and the unlocked look, and writes it in Buy(). Presses leave
 * as bus events, and no coins are charged here. The 3D items carry 2D texts and widgets that live
 * apart from them, so each class holds handles to these and removes them in onDestroy().
 */
#include "menus/GearShopItems.h"

#include <algorithm>
#include <string_view>

#include "core/Hubward.h"
#include "core/bus/PEventObject.h"
#include "core/save/SaveManager.h"
#include "core/util/MarkerObject.h"
#include "menus/GearShopModule.h"
#include "platform/os/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/routine/RoutineTypes.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "ui/q2d/Q2DEventButton.h"
#include "ui/q2d/Q2DSprite.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q3d/Q3D.h"
#include "ui/q3d/Q3DEventActionButton.h"

namespace ruckmill {
namespace {
constexpr float TAG_DELAY = 1.f;
constexpr float HAT_TAG_AT_ONCE = -0.1f;
constexpr float HAT_TAG_ANIMATED = -0.15f;
constexpr float SELECTED_GROWTH = 1.2f;
constexpr eng::Vector3 PUNCH{1.2f, 1.2f, 1.2f};
constexpr float UPGRADE_PUNCH_SECONDS = 0.7f;
constexpr float TAG_PUNCH_SECONDS = 0.3f;
constexpr float UPGRADE_PRICE_DROP = -95.f;
constexpr float UPGRADE_LEVEL_DROP = -75.f;
constexpr float LEVEL_FONT_SIZE = 0.3f;
constexpr float TAB_TITLE_FONT_SIZE = 0.3f;
constexpr float TAB_TITLE_RISE = 5.f;
constexpr float LOCK_DEPTH = 0.01f;

// Instance names carry a "(Clone)" mark; without it "Hat(Clone)" and "Hat" give the same save key.
std::string withoutClone(std::string name) {
    constexpr std::string_view CLONE = "(Clone)";
    if (auto at = name.find(CLONE); at != std::string::npos) name.erase(at, CLONE.size());
    return name;
}

void removeText(eng::Handle<Q2DString>& handle) {
    Q2DString* text = handle.get();
    Q2D::safeDestroy(text);
    handle.reset();
}

Q2DString* goldText(const std::string& text, eng::Vector3 at, float size, FontColor colour = FontColor::Gold) {
    return Q2D::createString<Q2DString>(text, at, size, FAlign::CENTER, FAlign::CENTER, colour, 1.f);
}

// Mixes each channel linearly, alpha included. t is not limited here, so callers keep it within 0
// to 1.
eng::Color blend(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void playParticlesBelow(eng::GameObject& object) {
    if (auto* p = object.getComponentInChildren<eng::ParticleSystem>(true)) {
        // The search includes inactive objects, so the one found is activated before it plays.
        p->gameObject().setActive(true);
        p->play();
    }
}
}  // namespace

// Up to four characters are shown in full; longer prices are cut down to whole thousands without
// rounding, so 9999 stays "9999" and 12500 becomes "12K".
std::string weaponPriceText(int32_t price) {
    std::string text = std::to_string(price);
    return text.size() > 4 ? std::to_string(price / 1000) + "K" : text;
}

std::string coinPriceText(int32_t price) { return "$" + std::to_string(price); }

// --- selection effect

void SelectionEffect::awake() {
    // Inactive markers count too. Any marker that is not the top one is taken as the bottom, and
    // if several share a place the last one found wins.
    std::vector<MarkerObject*> markers;
    gameObject().getComponentsInChildren<MarkerObject>(markers, true);
    for (MarkerObject* m : markers) {
        if (m->getPosition() == MarkerPosition::top)
            topMarker = &m->gameObject();
        else
            bottomMarker = &m->gameObject();
    }
    // Without an assigned target, the first renderer found under the parent is used, inactive ones
    // included.
    if (!targetRenderer) {
        if (eng::Transform* parent = transform().parent())
            targetRenderer = parent->gameObject().getComponentInChildren<eng::Renderer>(true);
    }
}

void SelectionEffect::onDestroy() { stopAllRoutines(); }

void SelectionEffect::startSelected() {
    if (eng::GameObject* p = selectedParticles.get()) p->setActive(true);
}

void SelectionEffect::endSelected() {
    if (eng::GameObject* p = selectedParticles.get()) p->setActive(false);
}

void SelectionEffect::ExecuteUnlockEffect() {
    // The item gives its model its own material after this awoke, so the material is taken now.
    if (eng::Renderer* r = targetRenderer.get()) materialToLerp = r->material;
    // A second unlock restarts the sweep instead of letting two of them move the same particles
    // and colour.
    stopAllRoutines();
    startRoutine(sweep(), "sweep");
}

eng::Routine SelectionEffect::sweep() {
    eng::GameObject* top = topMarker.get();
    eng::GameObject* bottom = bottomMarker.get();
    // With no top marker the sweep starts at the effect's own position, and with no bottom marker
    // it stays where it starts.
    eng::Vector3 from = top ? top->transform().position() : transform().position();
    eng::Vector3 to = bottom ? bottom->transform().position() : from;
    float t = 0.f;
    const float step = 1.f / SWEEP_SECONDS;
    if (eng::ParticleSystem* p = unlockParticles.get()) {
        p->transform().setPosition(from);
        p->gameObject().setActive(true);
        p->setEmissionEnabled(true);
        p->play();
    }
    // t grows by 1 per SWEEP_SECONDS and runs on to SWEEP_END. The particles stop at the bottom
    // once t is 1, while the colour trails by COLOUR_LAG and is fully unlockColor only when t
    // reaches 1 plus that lag.
    while (t <= SWEEP_END) {
        // The handle is asked every frame because the particles may be destroyed between frames.
        if (eng::ParticleSystem* p = unlockParticles.get())
            p->transform().setPosition(eng::Vector3::lerp(from, to, std::min(t, 1.f)));
        if (materialToLerp)
            materialToLerp->color = blend(_fromColor, unlockColor, std::clamp(t - COLOUR_LAG, 0.f, 1.f));
        co_await eng::WaitFrames(1);
        t += eng::Time::deltaTime() * step;
    }
    if (eng::ParticleSystem* p = unlockParticles.get()) p->setEmissionEnabled(false);
}

// --- weapons and hats

void GearShopItem::prepare() {
    // Shared set-up for weapons and hats, called from their awake() so that the material copy and
    // the save key exist before start() uses them.
    if (!effectObject) effectObject = gameObject().getComponentInChildren<SelectionEffect>(true);
    eng::GameObject* visual = visualObject.get();
    eng::Renderer* r = visual ? visual->getComponentInChildren<eng::Renderer>(true) : nullptr;
    if (r && r->material) {
        // Its own copy, so tinting one item leaves the others and the round's weapons alone.
        m_material = std::make_shared<eng::Material>(*r->material);
        r->material = m_material;
        m_renderer = r;
    }
    setColor(lockedColor);
    // A name that is already set wins. This is the key for every load and save of the item, so
    // changing how it is formed would lose earlier purchases.
    if (itemName.empty()) itemName = withoutClone(gameObject().name());
    if (SelectionEffect* e = effectObject.get()) e->endSelected();
}

void GearShopItem::onDestroy() {
    stopAllRoutines();
    removeText(prizeTag);
}

// Any value above zero counts as bought; weapons also tell 1 from 2 and up, see
// getActivationPrize().
bool GearShopItem::isBought() const { return SaveManager::loadValueInt(itemName) > 0; }

void GearShopItem::setColor(eng::Color c) {
    if (m_material) m_material->color = c;
}

void GearShopItem::Select() {
    if (SelectionEffect* e = effectObject.get()) e->startSelected();
    // The resting scale is recorded only while it is still zero, and the growth is applied to it
    // rather than to the current scale, so selecting twice gives 1.2 times the size and not 1.44.
    if (defaultScale == eng::Vector3{}) defaultScale = transform().localScale();
    transform().setLocalScale(defaultScale * SELECTED_GROWTH);
}

void GearShopItem::Deselect() {
    transform().setLocalScale(defaultScale);
    if (SelectionEffect* e = effectObject.get()) e->endSelected();
}

void GearShopItem::setScale(eng::Vector3 v) {
    // The new scale also becomes the base for later selection, and it takes away any growth
    // currently applied.
    defaultScale = v;
    transform().setLocalScale(v);
}

void GearShopItem::removePrizeTag() { removeText(prizeTag); }

// The old tag goes at once in both cases. With ignoreAnimateIn the new one appears immediately;
// otherwise tagLater() makes it after TAG_DELAY, and stopping the item's routines before then
// means no tag appears.
void GearShopItem::createPrizeTag(const std::string& text, bool ignoreAnimateIn) {
    removePrizeTag();
    if (ignoreAnimateIn) {
        prizeTag = goldText(text, Hubward::ConvertQ3DtoQ2DPoint(transform().position() + tagOffset(false)),
                            GearShopModule::PRICE_TAG_FONT_SIZE);
    } else {
        startRoutine(tagLater(text));
    }
}

void GearShopItem::createAndTweentextIn(const std::string& text) { createPrizeTag(text, false); }

void GearShopItem::tweenInText(const std::string& text) {
    createPrizeTag(text, true);
    if (Q2DString* t = prizeTag.get()) t->tweenIn();
}

// The text is taken by value because the routine outlives the call that started it.
eng::Routine GearShopItem::tagLater(std::string text) {
    co_await eng::WaitSeconds(TAG_DELAY);
    // Another tag may have been made during the wait, and replacing the handle without removing it
    // would leave that text on screen. The position is also read only now, so the tag lands where
    // the item has moved to.
    removePrizeTag();
    prizeTag = goldText(text, Hubward::ConvertQ3DtoQ2DPoint(transform().position() + tagOffset(true)),
                        GearShopModule::PRICE_TAG_FONT_SIZE);
    if (Q2DString* t = prizeTag.get()) t->tweenIn();
}

// Records the purchase and drops the tag without sound, particles or a change of colour.
void GearShopItem::setBoughtSilent() {
    SaveManager::saveValue(itemName, int32_t{1});
    removePrizeTag();
}

void GearShopWeapon::awake() { prepare(); }

void GearShopWeapon::start() {
    myButton = Q3D::makeEventActionButton(
        &gameObject(),
        std::make_shared<WeaponPEventObject>(PEvent::WeaponSelectButtonPressed, eng::Handle<GearShopWeapon>(this)), {});
    // An unbought weapon keeps the locked colour that prepare() gave it and only needs its price.
    if (SaveManager::loadValueInt(itemName) <= 0)
        createPrizeTag(priceText(), true);
    else
        setColor(unlockedColor);
}

eng::Vector3 GearShopWeapon::tagOffset(bool) const {
    return {0.f, yoffset * GearShopModule::relativeScaleFactorTM, 0.f};
}

int32_t GearShopWeapon::getActivationPrize() const {
    // Buy() saves 1, so a newly bought weapon has no activation price; from a saved 2 upwards
    // activatePrize applies. An unbought weapon also gives 0, so this alone does not show
    // ownership.
    return SaveManager::loadValueInt(itemName) >= 2 ? activatePrize : 0;
}

void GearShopWeapon::Buy() {
    removePrizeTag();
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "WeaponUnlock"));
    if (SelectionEffect* e = effectObject.get()) e->ExecuteUnlockEffect();
    // Cancels a price tag still waiting in tagLater(), which would otherwise appear on a weapon
    // already bought. The unlock sweep belongs to the effect's own routines, and it brings in the
    // unlocked colour.
    stopAllRoutines();
    SaveManager::saveValue(itemName, int32_t{1});
}

void GearShopAccessory::awake() {
    if (itemName.empty()) {
        std::string name = withoutClone(gameObject().name());
        // Every "Ui" is cut out, so "UiTopHat(Clone)" is saved as "TopHat". This has to come
        // before prepare(), which would otherwise fill the empty name with "Ui" still in it.
        for (auto at = name.find("Ui"); at != std::string::npos; at = name.find("Ui")) name.erase(at, 2);
        itemName = name;
    }
    prepare();
}

void GearShopAccessory::start() {
    myButton = Q3D::makeEventActionButton(
        &gameObject(), std::make_shared<MessagePEventObject>(PEvent::BuyAcessoryPressed, itemName), {});
    if (isBought()) {
        setColor(unlockedColor);
    } else {
        createPrizeTag(priceText(), true);
        setColor(lockedColor);
    }
}

eng::Vector3 GearShopAccessory::tagOffset(bool animated) const {
    return animated ? eng::Vector3{0.f, HAT_TAG_ANIMATED, 0.f}
                    : eng::Vector3{0.f, HAT_TAG_AT_ONCE * GearShopModule::relativeScaleFactorTM, 0.f};
}

void GearShopAccessory::Buy() {
    removePrizeTag();
    stopAllRoutines();
    // A hat changes colour at once, whereas a weapon's colour is blended in by its sweep.
    setColor(unlockedColor);
    playParticlesBelow(gameObject());
    SaveManager::saveValue(itemName, int32_t{1});
}

// --- upgrades

void GearShopUpgrade::start() {
    // The top level is the last index of the cost list: five costs give levels 0 to 4. An empty
    // list gives 0, so there is nothing to buy.
    maxLevel = std::max(0, static_cast<int32_t>(costOfLevelUp.size()) - 1);
    // Fills the 2D position that both labels are placed from, so it comes before showPrice() and
    // showLevel().
    setPosition3D(transform().position());
    if (itemName.empty()) itemName = withoutClone(gameObject().name());
    int32_t saved = SaveManager::loadValueInt(itemName);
    // Guards the index into the cost list against a saved level out of range. The corrected level
    // is not written back until the next purchase.
    currentLevel = std::clamp(saved, 0, maxLevel);
    if (currentLevel != saved)
        eng::Log::warning("saved upgrade level \"", itemName, "\" = ", saved, " is outside 0..", maxLevel,
                          "; the shop reads ", currentLevel);
    if (belowMaximum()) {
        showPrice();
        myButton = Q3D::makeEventActionButton(
            &gameObject(), std::make_shared<IntPEventObject>(PEvent::UpgradeButtonPressed, myIndex), {});
    }
    showLevel();
}

void GearShopUpgrade::onDestroy() {
    removeText(priceTag);
    removeText(levelTag);
}

int32_t GearShopUpgrade::getNextLevelPrice() const {
    if (!belowMaximum()) return 0;
    // Entry n is the price of reaching level n, so entry 0 is not charged: with costs 0, 100 and
    // 300, level 1 asks 300 for the next step. At the top level the check above returns 0 and
    // keeps the index inside the list.
    return costOfLevelUp[static_cast<size_t>(currentLevel + 1)];
}

void GearShopUpgrade::setPosition3D(eng::Vector3 v) {
    m_position = v;
    m_T2dPosition = Hubward::ConvertQ3DtoQ2DPoint(v);
}

void GearShopUpgrade::showPrice() {
    removeText(priceTag);
    if (!belowMaximum()) return;
    priceTag = goldText(coinPriceText(getNextLevelPrice()), m_T2dPosition + eng::Vector3{0.f, UPGRADE_PRICE_DROP, 0.f},
                        GearShopModule::PRICE_TAG_FONT_SIZE);
    if (Q2DString* t = priceTag.get()) t->tweenIn();
}

void GearShopUpgrade::showLevel() {
    removeText(levelTag);
    // Levels count from 0 inside and from 1 on screen, so level 0 of a maximum 4 reads "LEVEL
    // 1/5".
    std::string text = "LEVEL " + std::to_string(currentLevel + 1) + "/" + std::to_string(maxLevel + 1);
    levelTag =
        goldText(text, m_T2dPosition + eng::Vector3{0.f, UPGRADE_LEVEL_DROP, 0.f}, LEVEL_FONT_SIZE, FontColor::Silver);
    if (Q2DString* t = levelTag.get()) t->tweenIn();
}

void GearShopUpgrade::Buy() {
    if (!belowMaximum()) return;
    // Raised first, so the checks, the saved value and both labels below all see the new level.
    // Reaching the maximum removes the price and the button, and showPrice() then adds nothing.
    ++currentLevel;
    if (!belowMaximum()) {
        removeText(priceTag);
        // Only the button goes: the button's own teardown would take the whole item with it.
        if (Q3DEventActionButton* b = myButton.get()) eng::GameObject::destroy(static_cast<eng::Component*>(b));
        myButton.reset();
    }
    SaveManager::saveValue(itemName, currentLevel);
    showLevel();
    showPrice();
    eng::Tween::punchScale(&gameObject(), PUNCH, UPGRADE_PUNCH_SECONDS);
    playParticlesBelow(gameObject());
}

// --- tab buttons

void GearShopSelectButton::awake() { setPosition3D(transform().position()); }

void GearShopSelectButton::onDestroy() {
    removeButton();
    removeSprite();
    removeText(title);
}

// Keeps the 3D and 2D positions in step and moves whichever widgets exist now; those created later
// start from myT2DPosition.
void GearShopSelectButton::setPosition3D(eng::Vector3 v) {
    myPosition = v;
    myT2DPosition = Hubward::ConvertQ3DtoQ2DPoint(v);
    if (Q2DString* t = title.get()) t->setPosition(myT2DPosition + eng::Vector3{0.f, TAB_TITLE_RISE, 0.f});
    if (Q2DEventButton* b = button.get()) b->setPosition(myT2DPosition);
    if (Q2DSprite* s = selectedSprite.get()) s->setPosition(myT2DPosition);
}

void GearShopSelectButton::setData(ShopState state, const std::string& titleName, bool) {
    setPosition3D(transform().position());
    titleText = titleName;
    // Made before any DeSelect(), which hands this event to the button it creates. Until Select()
    // or DeSelect() runs, the tab has only its title.
    m_eventObject = std::make_shared<ShopStatePEventObject>(PEvent::ShopStateChanged, state);
    setTitle(FontColor::Silver);
}

void GearShopSelectButton::setTitle(FontColor colour) {
    // The colour is given when the text is created, so changing it means replacing the title.
    removeText(title);
    title = goldText(titleText, myT2DPosition + eng::Vector3{0.f, TAB_TITLE_RISE, 0.f}, TAB_TITLE_FONT_SIZE, colour);
}

void GearShopSelectButton::removeButton() {
    Q2DEventButton* b = button.get();
    Q2D::safeDestroy(b);
    button.reset();
}

void GearShopSelectButton::removeSprite() {
    Q2DSprite* s = selectedSprite.get();
    Q2D::safeDestroy(s);
    selectedSprite.reset();
}

// A tab has either a button or the selected sprite. Only an unselected tab can be pressed, so the
// open page cannot be requested again from its own tab.
void GearShopSelectButton::DeSelect() {
    removeSprite();
    removeButton();
    if (eng::GameObject* core = Hubward::sceneObjectInstance()) {
        // The button lives on the core's object with the other 2D widgets; the tab removes it when it goes.
        auto* b = core->addComponent<Q2DEventButton>();
        b->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::TabDeselected));
        b->setPosition(myT2DPosition);
        b->setEvent(m_eventObject);
        b->tweenIn();
        button = b;
    }
    setTitle(FontColor::Silver);
}

void GearShopSelectButton::Select() {
    removeButton();
    removeSprite();
    selectedSprite = Q2D::createSprite(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::TabSelected), myT2DPosition, 0.f, 0);
    setTitle(FontColor::Gold);
}

// --- price tag with a lock

void PrizeTag::onDestroy() {
    // Stops a waiting tagLater(), which would otherwise create a text after the tag has gone.
    stopAllRoutines();
    removeText(prizeTag);
}

eng::Vector3 PrizeTag::textPosition() const {
    // yOffset is added after the conversion and so counts in 2D units, unlike the weapon and hat
    // offsets, which are added to the 3D position first.
    return Hubward::ConvertQ3DtoQ2DPoint(transform().position()) + eng::Vector3{0.f, yOffset, 0.f};
}

void PrizeTag::placeLock() {
    eng::Vector3 at = transform().position();
    // Moves the lock slightly along z so that it does not lie in the same plane as the tag.
    at.z -= LOCK_DEPTH;
    eng::GameObject* lock = Q3D::instantiateRaw(LOCK_TEMPLATE, at, transform().rotation());
    // If the template gives no object, the tag simply stays without a lock.
    if (!lock) return;
    lock->setName(gameObject().name() + "icon");
    lock->transform().setLocalScale(transform().localScale());
    lock->transform().setParent(&transform(), true);
    lockIcon = lock;
}

void PrizeTag::createPrizeTag(bool showCoinSymbol, const std::string& text, bool ignoreAnimateIn, float fontSize) {
    std::string shown = showCoinSymbol ? "$" + text : text;
    removeText(prizeTag);
    if (ignoreAnimateIn)
        prizeTag = goldText(shown, textPosition(), fontSize);
    else
        startRoutine(tagLater(shown, fontSize));
    // The lock is placed at once even when the text is still waiting for its delay.
    placeLock();
}

eng::Routine PrizeTag::tagLater(std::string text, float fontSize) {
    co_await eng::WaitSeconds(0.1f);
    removeText(prizeTag);
    prizeTag = goldText(text, textPosition(), fontSize);
    if (Q2DString* t = prizeTag.get()) t->tweenIn();
}

void PrizeTag::removeTag() {
    if (eng::GameObject* lock = lockIcon.get()) eng::GameObject::destroy(lock);
    lockIcon.reset();
    eng::Tween::punchScale(&gameObject(), PUNCH, TAG_PUNCH_SECONDS);
    // Has to come before removeLater() is started, or it would stop that too. It also cancels a
    // text still waiting to appear.
    stopAllRoutines();
    if (Q2DString* t = prizeTag.get()) t->scaleOut();
    startRoutine(removeLater());
}

eng::Routine PrizeTag::removeLater() {
    // Leaves the scale-out time to be seen before the text is destroyed.
    co_await eng::WaitSeconds(0.2f);
    removeText(prizeTag);
}

}  // namespace ruckmill
