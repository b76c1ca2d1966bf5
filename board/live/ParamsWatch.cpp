/*
 * Polls the stamp of Params.ini on a timer and rereads the three live settings only when it moved,
 * emitting changed only when one of them differs.
 */
#include "board/live/ParamsWatch.h"

#include "config/IniFile.h"
#include "config/Settings.h"

ParamsWatch::ParamsWatch(const QString &programFolder, const LiveRules::ShownParams &shown,
                         QObject *parent, int checkMs)
    : QObject(parent), m_path(Settings::ParamsPath(programFolder)), m_shown(shown),
      m_stamp(FileStamp::Of(m_path))
{
    m_timer.setInterval(checkMs);
    m_timer.callOnTimeout(this, &ParamsWatch::Check);
    m_timer.start();
}

void ParamsWatch::Check()
{
    const FileStamp stamp = FileStamp::Of(m_path);
    if (stamp == m_stamp)
        return;
    // The stamp is stored before the existence check, so a vanished file is handled once and its
    // return counts as a change.
    m_stamp = stamp;
    // While the file is away the board keeps its settings; they apply again once it is back.
    if (!stamp.exists)
        return;
    const IniFile ini(m_path);
    const LiveRules::ShownParams read{ini.Read(Settings::MoveMsg), ini.Read(Settings::PicAlong),
                                      ini.Read(Settings::CityCode)};
    const LiveRules::ParamsChanges changes = LiveRules::Compare(m_shown, read);
    m_shown = read;
    if (changes.Any())
        emit changed(read, changes);
}
