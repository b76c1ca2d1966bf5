#pragma once

#include "board/live/LiveRules.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Follows Params.ini for a live board: once a second it looks at the file's stamp (size,
// modification and status-change times: the parameters dialog replaces the file by a rename),
// and only when that changed reads the tip text, the picture mode and the city code again.
class ParamsWatch : public QObject
{
    Q_OBJECT
public:
    // `shown`: what the board applied at start.
    ParamsWatch(const QString &programFolder, const LiveRules::ShownParams &shown,
                QObject *parent = nullptr, int checkMs = 1000);

signals:
    // Some of the settings differ from those applied before; `read` holds all three.
    void changed(const LiveRules::ShownParams &read, const LiveRules::ParamsChanges &changes);

private:
    void Check();

    QString m_path;
    LiveRules::ShownParams m_shown;
    FileStamp m_stamp;
    QTimer m_timer;
};
