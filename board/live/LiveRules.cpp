/*
 * Pure decisions for a live board: the retry pause, which settings changed, and which listed
 * pictures have held still long enough to show.
 */
#include "board/live/LiveRules.h"

#include <algorithm>

namespace LiveRules {

int RetryPauseMs(int attempt)
{
    constexpr int kFirstMs = 1000;
    constexpr int kLongestMs = 60000;
    // Attempt 1 gives 1000 ms; attempt 7 would give 64000, cut to 60000; attempts below 1 count as
    // 1.
    const int doublings = std::clamp(attempt - 1, 0, 6);
    return std::min(kFirstMs << doublings, kLongestMs);
}

ParamsChanges Compare(const ShownParams &shown, const ShownParams &read)
{
    return {shown.MoveMsg != read.MoveMsg, shown.PicAlong != read.PicAlong,
            shown.CityCode != read.CityCode};
}

Pictures Settled(const QStringList &shown, const Listing &before, const Listing &now)
{
    Pictures pictures;
    for (const auto &entry : now) {
        // Named copies: clang before 16 cannot capture a structured binding in a lambda.
        const QString &name = entry.first;
        const auto &stamp = entry.second;
        const auto earlier = std::find_if(before.cbegin(), before.cend(),
                                          [&](const auto &other) { return other.first == name; });
        // A name not yet shown whose stamp is new or changed is left out and marks the listing
        // unsettled.
        if (shown.contains(name) || (earlier != before.cend() && earlier->second == stamp))
            pictures.names << name;
        else
            pictures.unsettled = true;
    }
    return pictures;
}

} // namespace LiveRules
