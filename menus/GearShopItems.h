// The shop's goods: a weapon, a hat and an upgrade item on their 3D templates, the tab buttons, the
// selection effect under weapons and hats, and the price tag with a lock that the mode cards wear.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ShopState.h"
#include "core/bus/ShopPayloads.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DString.h"

namespace eng {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace eng

namespace ruckmill {

class Q2DEventButton;
class Q2DSprite;
class Q3DEventActionButton;

// The text of a weapon's price: from five digits on, thousands and "K" (15000 -> "15K", 150000 -> "150K").
std::string weaponPriceText(int32_t price);
// The text of a hat's or an upgrade's price.
std::string coinPriceText(int32_t price);

class SelectionEffect : public eng::Component {
public:
    static constexpr float SWEEP_SECONDS = 1.5f;
    static constexpr float SWEEP_END = 1.2f;
    static constexpr float COLOUR_LAG = 0.2f;

    eng::Handle<eng::GameObject> topMarker, bottomMarker;
    std::shared_ptr<eng::Material> materialToLerp;
    eng::Color unlockColor{1, 1, 1, 1};
    eng::Color _fromColor{0, 0, 0, 1};
    eng::Handle<eng::GameObject> selectedParticles;
    eng::Handle<eng::ParticleSystem> unlockParticles;
    eng::Handle<eng::Renderer> targetRenderer;

    void awake() override;
    void onDestroy() override;
    void startSelected();
    void endSelected();
    void ExecuteUnlockEffect();

private:
    eng::Routine sweep();
};

// What a weapon and a hat share: the price tag, the tint of the model and the grown look when chosen.
class GearShopItem : public eng::Component {
public:
    std::string playerPresentableName;
    // Doubles as save data. The module stores 1 under the first weapon's name whenever the weapons
    // tab is built, and 2 under the name of the weapon a game starts with. For a hat it is the
    // text saved as the worn accessory, so renaming an item breaks its link to existing saves.
    std::string itemName;
    int32_t prize = 0;
    // The module finds a weapon by comparing this with the saved WEAPON_LEVELS value and takes the
    // first match, so two weapons must not share an index. For a hat the module overwrites it with
    // the hat's place in accessorNames.
    int32_t myIndex = 0;
    eng::Color lockedColor{0, 0, 0, 1};
    eng::Color unlockedColor{1, 1, 1, 1};
    eng::Handle<eng::Renderer> m_renderer;
    std::shared_ptr<eng::Material> m_material;
    eng::Vector3 defaultScale{};
    eng::Handle<Q2DString> prizeTag;
    eng::Handle<Q3DEventActionButton> myButton;
    eng::Handle<eng::GameObject> visualObject;
    eng::Handle<SelectionEffect> effectObject;

    void onDestroy() override;

    bool isBought() const;
    int32_t getPrize() const { return prize; }
    void Select();
    void Deselect();
    void setScale(eng::Vector3 v);
    void createPrizeTag(const std::string& text, bool ignoreAnimateIn);
    void createAndTweentextIn(const std::string& text);
    void tweenInText(const std::string& text);
    void setBoughtSilent();
    void setColor(eng::Color c);

protected:
    void prepare();
    void removePrizeTag();
    // Lets the shared tag code show a price without knowing which kind of item it belongs to.
    virtual std::string priceText() const = 0;
    virtual eng::Vector3 tagOffset(bool animated) const = 0;

private:
    // The text is taken by value so that the coroutine owns a copy across its waits; a reference
    // could dangle once the caller's string is gone.
    eng::Routine tagLater(std::string text);
};

// A weapon has two prices: prize is asked when it is not yet bought, and the activation price is
// checked against the balance each time a bought weapon is pressed.
class GearShopWeapon : public GearShopItem {
public:
    int32_t activatePrize = 0;
    float yoffset = -0.15f;

    void awake() override;
    void start() override;
    int32_t getActivationPrize() const;
    void Buy();

protected:
    // The tag shortens the price while the confirmation dialog spells it out: a prize of 15000
    // reads "15K" here and "15000" in the dialog.
    std::string priceText() const override { return weaponPriceText(prize); }
    eng::Vector3 tagOffset(bool animated) const override;
};

// A hat has no activation price, so once bought it can be put on and taken off without a balance
// check.
class GearShopAccessory : public GearShopItem {
public:
    void awake() override;
    void start() override;
    void Buy();

protected:
    std::string priceText() const override { return coinPriceText(prize); }
    eng::Vector3 tagOffset(bool animated) const override;
};

// Stands apart from GearShopItem because it has levels instead of being bought once: it can be
// sold again until currentLevel reaches maxLevel.
class GearShopUpgrade : public eng::Component {
public:
    std::string playerPresentableName;
    std::string itemName;
    std::vector<int32_t> costOfLevelUp;
    int32_t myIndex = 0;
    int32_t currentLevel = 0;
    int32_t maxLevel = 0;
    eng::Handle<Q3DEventActionButton> myButton;
    eng::Handle<Q2DString> priceTag, levelTag;
    eng::Vector3 m_position, m_T2dPosition;

    void start() override;
    void onDestroy() override;
    void setButtonIndex(int32_t index) { myIndex = index; }
    // 0 at the maximum level, where nothing is for sale.
    int32_t getNextLevelPrice() const;
    // With both levels at their default of 0 this is false, so presses on the upgrade are ignored
    // until a higher maximum is set.
    bool belowMaximum() const { return currentLevel < maxLevel; }
    void Buy();
    void showPrice();
    void showLevel();
    void setPosition3D(eng::Vector3 v);
};

class GearShopSelectButton : public eng::Component {
public:
    std::string titleText;
    eng::Handle<Q2DEventButton> button;
    eng::Handle<Q2DSprite> selectedSprite;
    eng::Handle<Q2DString> title;
    eng::Vector3 myPosition, myT2DPosition;
    std::shared_ptr<ShopStatePEventObject> m_eventObject;

    void awake() override;
    void onDestroy() override;
    // The module calls this right after instantiating the tab and passes selected as false; the
    // highlight of the first tab comes later, through Select.
    void setData(ShopState state, const std::string& titleName, bool selected);
    void Select();
    void DeSelect();
    void setTitle(FontColor colour);
    void setPosition3D(eng::Vector3 v);
    // There is no separate flag: the selected state is whether the sprite's handle is filled, so
    // dropping that sprite also changes this answer.
    bool isSelected() const { return static_cast<bool>(selectedSprite); }

private:
    void removeButton();
    void removeSprite();
};

class PrizeTag : public eng::Component {
public:
    static constexpr const char* LOCK_TEMPLATE = "LockImage";

    eng::Handle<Q2DString> prizeTag;
    float yOffset = 0.f;
    eng::Handle<eng::GameObject> lockIcon;

    void onDestroy() override;
    void createPrizeTag(bool showCoinSymbol, const std::string& text, bool ignoreAnimateIn, float fontSize);
    void removeTag();

private:
    eng::Vector3 textPosition() const;
    void placeLock();
    // The text is by value here too, since it has to last beyond the caller's statement.
    eng::Routine tagLater(std::string text, float fontSize);
    eng::Routine removeLater();
};

}  // namespace ruckmill
