#pragma once

#include <QString>

// The two tip texts the crash test saves in turn, and the two sets of fields the parameters
// dialog saves in turn.
namespace CrashStates {

inline QString Old()
{
    return QStringLiteral("旧的提示：欢迎光临嶽麓山庄");
}

inline QString New()
{
    return QStringLiteral("新的提示：会员积分奬励请咨询前台，电话8001");
}

struct DialogFields
{
    QString code;
    QString tip;
    bool picturesAlone;
};

inline DialogFields OldFields()
{
    return {QStringLiteral("101270101"), Old(), false};
}

inline DialogFields NewFields()
{
    return {QStringLiteral("101010100"), New(), true};
}

} // namespace CrashStates
