/*
 * Copies the local clock's broken-down time into a record.
 */
#include "calendar/LocalMoment.h"

#include "platform/LocalClock.h"

namespace tovex {

TDateTimeRec LocalMoment()
{
    const std::tm t = LocalNow();
    // std::tm counts years from 1900 and months from 0.
    return {static_cast<std::int16_t>(t.tm_year + 1900), static_cast<std::int16_t>(t.tm_mon + 1),
            static_cast<std::int16_t>(t.tm_mday), static_cast<std::int16_t>(t.tm_hour),
            static_cast<std::int16_t>(t.tm_min)};
}

} // namespace tovex
