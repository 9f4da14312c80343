// The menu's top line: queued notification banners one at a time, and the title logo between them.
#pragma once

#include <deque>
#include <memory>

#include "core/bus/AbstractModule.h"
#include "core/bus/PEventObject.h"
#include "ui/q2d/Q2DSprite.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class NotificationsModule : public AbstractModule {
public:
    static constexpr int SCREENSHOT_TRIGGERED_BY_NOTIFICATION = 2;

    eng::Handle<Q2DSprite> logoEntity;
    eng::Handle<Q2DString> notificationString;
    // Oldest first; kept across menu visits until the application is reset.
    std::deque<std::shared_ptr<NotificationPEventObject>> notificationList;
    bool notificationSlotFree = false;
    int lastScreenShottableNotificationIndex = -1;
    bool canTriggerScreenShot = false;
    int fanfareParameter = 0;

    void update() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    void closeNotificationSlot() { notificationSlotFree = false; }
    void updateScreenShotTriggeringPermission() { canTriggerScreenShot = false; }

    // The banner being shown, until its callback step is behind it.
    const std::shared_ptr<NotificationPEventObject>& inFlight() const { return inFlight_; }

private:
    void startNext();
    void enterMenu();
    void leaveMenu();
    void queue(std::shared_ptr<NotificationPEventObject> notification);
    void removeLogo();
    void removeBanner();
    void runCallback(const NotificationPEventObject& notification);

    eng::Routine openSlot(float delay);
    eng::Routine showLogo();
    eng::Routine showNotification(std::shared_ptr<NotificationPEventObject> notification);

    std::shared_ptr<NotificationPEventObject> inFlight_;
};

}  // namespace ruckmill
