#pragma once

#include "board/live/LiveRules.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Follows the picture folder "images" for a live board. The system tells it when names come
// or go (the program folder is watched while "images" is missing); half a second later the
// folder is listed as the slideshow lists it, and a new picture joins once a second listing
// finds it unchanged (see LiveRules::Settled).
class PictureWatch : public QObject
{
    Q_OBJECT
public:
    // `shown`: the pictures the slideshow holds now.
    PictureWatch(const QString &programFolder, const QStringList &shown, QObject *parent = nullptr,
                 int settleMs = 500);

signals:
    // The pictures to show now, in listing order, and the folder they are in.
    void picturesChanged(const QString &folder, const QStringList &names);

private:
    void Watch();
    void Look();
    LiveRules::Listing List(const QString &folder) const;

    QString m_programFolder;
    QString m_folder; // the folder listed last
    QStringList m_shown;
    LiveRules::Listing m_listed;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
