/*
 * Decides from a room's stamp whether its reminder is sent, cancelled or left alone, and passes
 * the outcome to the host through JniService. The plan step picks the branch, and the send step
 * applies the daily limit using the same two settings keys that a cancel clears.
 */
#include "Dao/RoomPush.h"

#include "Dao/DictionaryDao.h"
#include "Service/Game/JniService.h"
#include "Service/Game/UiService.h"
#include "Util/TimeUtil.h"

#include "engine/base/Clock.h"

namespace {

// Seconds since the epoch of a "year/month/day hour:minute:second" stamp read as local time; 0
// for a stamp that does not parse.
long long stampSeconds(const std::string& stamp)
{
    std::tm local = TimeUtil::convert_string_to_tm(stamp);
    if (local.tm_year == 0) return 0;
    // The parsed fields are calendar numbers, while std::tm counts years from 1900 and months from
    // 0: year 2024, month 3 become 124 and 2.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    return engine::Clock::getInstance()->fromLocalTime(local);
}

} // namespace

void RoomPush::plan(long long stamp, const std::string& firstKey, const std::string& secondKey)
{
    const long long now = UiService::getInstance()->getNetMillis();
    if (now <= 0) return;
    const int hour = TimeUtil::currentNetTime(stamp).tm_hour;
    // This return also skips the cancel below, so a reminder already planned and both keys stay as
    // they are.
    if (hour < kFirstHour || hour > kLastHour) return;
    if (stamp > now + kLeadSeconds) {
        send(static_cast<long>(stamp), firstKey, secondKey);
        return;
    }
    JniService::getInstance()->cancelAdditionalPush();
    DictionaryDao* settings = DictionaryDao::getInstance();
    if (!settings->findStringValue(firstKey).empty()) {
        settings->setValue("", firstKey, true);
    } else if (!settings->findStringValue(secondKey).empty()) {
        settings->setValue("", secondKey, true);
    }
}

void RoomPush::send(long time, const std::string& firstKey, const std::string& secondKey)
{
    UiService* ui = UiService::getInstance();
    DictionaryDao* settings = DictionaryDao::getInstance();
    const std::string text = settings->findInfoStringValue("additionalPushMessage");
    if (ui->todayIsDo(firstKey, true)) {
        JniService::getInstance()->sendAdditionalPush(text.c_str(), time);
        return;
    }
    const long long first = stampSeconds(settings->findStringValue(firstKey));
    // The gap is tested first, so the second key is not asked about too early; a first stamp read
    // as 0 does not hold the second send back.
    if (ui->getNetMillis() >= first + kSecondGapSeconds && ui->todayIsDo(secondKey, true)) {
        JniService::getInstance()->sendAdditionalPush(text.c_str(), time);
    }
}
