#pragma once

#include "board/live/LiveRules.h"
#include "rates/RoomRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class ParamsWatch;
class PictureWatch;
class RoomStore;
class RoomWatch;
class Slideshow;
class TileList;
class TipLabel;
class WeatherUpdater;
struct StartupParams;

// What of the board a live board changes while it runs; the window owns all of it.
struct LiveBoard
{
    QString folder;
    StartupParams &settings;
    QList<RoomRecord> &roomsOnScreen;
    RoomStore &store;
    TileList &tiles;
    TipLabel &tipLine;
    Slideshow &slideshow;
    WeatherUpdater &weather;
    std::function<void()> relayout;       // the bands, after the tile list showed or hid
    std::function<void()> refreshWeather; // the show sequence: weather, then to monitor 1
};

// The board with [Board] Live=1: rows of table Room, the tip text, picture mode and city
// code of Params.ini and the pictures of images/ show while the board runs, without a
// restart. The tiles change in one step, only when their rows did; the slideshow goes on.
// It never opens a message box: what it has to say goes to the journal.
class LiveUpdates : public QObject
{
    Q_OBJECT
public:
    explicit LiveUpdates(const LiveBoard &board, QObject *parent = nullptr);
    ~LiveUpdates() override;

private:
    void ShowRooms(const QList<RoomRecord> &rooms);
    void ApplyParams(const LiveRules::ShownParams &read, const LiveRules::ParamsChanges &changes);
    void RefreshWeather();

    LiveBoard m_board;
    RoomWatch *m_rooms = nullptr;
    ParamsWatch *m_params = nullptr;
    PictureWatch *m_pictures = nullptr;
    bool m_weatherAgain = false; // the city changed while an update was under way
    bool m_tilesWhole = true;    // the last build showed every room
    QString m_tileError;         // said once
};
