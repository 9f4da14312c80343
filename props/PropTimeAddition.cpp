/*
 * Sends two events when a prop dies: one adds the seconds, the other shows them as floating text.
 * The plain reaction uses the whole number set on it, while the water cooler works out its bonus
 * in awake from the saved upgrade level.
 */
#include "props/PropTimeAddition.h"

#include <algorithm>
#include <charconv>

#include "core/FontEnums.h"
#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/os/Log.h"

namespace ruckmill {

void PropTimeAddition::grantTime(float seconds, const std::string& shown) {
    Hubward::dispatchEvent(std::make_shared<FloatPEventObject>(PEvent::AddTime, seconds));
    Hubward::dispatchEvent(std::make_shared<EffectTextPEventObject>(PEvent::EffectText, "+" + shown + " seconds",
                                                                    FontColor::Gold, 0.6f, FAlign::CENTER, FAlign::TOP,
                                                                    EffectTextStyle::Bounce, 3));
}

void PropTimeAddition::die() { grantTime(static_cast<float>(timeAddition), std::to_string(timeAddition)); }

void PropWaterCoolerTimeAddition::awake() {
    int level = SaveManager::loadValueInt(DataKeys::UI_WATER_COOLER);
    int clamped = std::clamp(level, 0, MAX_UPGRADE_LEVEL);
    // A hand-edited or damaged file must not give a huge or negative bonus; the saved value stays as it is.
    if (clamped != level) eng::Log::warning("saved water-cooler level ", level, " is outside 0 to 4; using ", clamped);
    // Level 3 gives 5 + 0.25 * 3 = 5.75 seconds; the clamp keeps the bonus between 5 and 6.
    timeAddition = DEFAULT_TIME_BONUS + PER_LEVEL_TIME_BONUS_INCREASE * static_cast<float>(clamped);
}

void PropWaterCoolerTimeAddition::die() { PropTimeAddition::grantTime(timeAddition, shortest(timeAddition)); }

std::string PropWaterCoolerTimeAddition::shortest(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float. It
    // adds no terminating zero, so the string ends at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace ruckmill
