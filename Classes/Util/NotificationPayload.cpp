/*
 * Wraps the notification center so that an int can be sent with a notification and read back from
 * the handler's argument.
 */
#include "Util/NotificationPayload.h"

#include "engine/events/EventCustom.h"
#include "engine/events/NotificationCenter.h"

void NotificationPayload::post(const std::string& name, int value)
{
    engine::NotificationCenter::getInstance()->postNotificationWithInt(name, value);
}

void NotificationPayload::post(const std::string& name)
{
    engine::NotificationCenter::getInstance()->postNotification(name);
}

bool NotificationPayload::read(engine::Ref* payload, int& out)
{
    // The cast gives null both for a null payload and for another type, so one test covers both.
    auto* event = dynamic_cast<engine::EventCustom*>(payload);
    if (!event || !event->getUserData()) return false;
    // The user data is an untyped pointer, so read must only be used for notifications whose data
    // is an int.
    out = *static_cast<const int*>(event->getUserData());
    return true;
}
