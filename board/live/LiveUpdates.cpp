/*
 * Connects three watchers to parts of the board the window owns: room rows rebuild the tiles,
 * Params.ini changes reach the tip line, tile visibility and weather city, and picture changes
 * replace the slideshow's list. Each signal's work runs through RunHandler. A city change during a
 * weather update is held until that update finishes.
 */
#include "board/live/LiveUpdates.h"

#include "board/live/LiveJournal.h"
#include "board/live/ParamsWatch.h"
#include "board/live/PictureWatch.h"
#include "board/live/RoomWatch.h"
#include "board/slideshow/Slideshow.h"
#include "board/tiles/BuildRoomTiles.h"
#include "board/tiles/TileText.h"
#include "board/weather/WeatherUpdater.h"
#include "config/StartupParams.h"
#include "controls/tiles/TileList.h"
#include "controls/tiplabel/TipLabel.h"
#include "platform/Handler.h"
#include "rates/RoomStore.h"

using namespace Qt::Literals::StringLiterals;

LiveUpdates::LiveUpdates(const LiveBoard &board, QObject *parent) : QObject(parent), m_board(board)
{
    const StartupParams &settings = m_board.settings;
    m_rooms = new RoomWatch(m_board.store, settings.ConnStr, this);
    connect(m_rooms, &RoomWatch::roomsRead, this,
            [this](const QList<RoomRecord> &rooms) { RunHandler([&] { ShowRooms(rooms); }); });
    m_params = new ParamsWatch(m_board.folder,
                               {settings.MoveMsg, settings.PicAlong, settings.CityCode}, this);
    connect(m_params, &ParamsWatch::changed, this,
            [this](const LiveRules::ShownParams &read, const LiveRules::ParamsChanges &changes) {
                RunHandler([&] { ApplyParams(read, changes); });
            });
    m_board.slideshow.SetFollowsFolder(true);
    // The watcher starts from the slideshow's current files, so only a difference from them is
    // reported.
    m_pictures = new PictureWatch(m_board.folder, m_board.slideshow.State().ImageFiles, this);
    connect(m_pictures, &PictureWatch::picturesChanged, this,
            [this](const QString &folder, const QStringList &names) {
                RunHandler([&] { m_board.slideshow.TakeImageList(folder, names); });
            });
    connect(&m_board.weather, &WeatherUpdater::finished, this, [this] {
        // std::exchange reads and clears the flag in one step, so one pending city change asks for
        // the weather once.
        if (std::exchange(m_weatherAgain, false))
            RunHandler([this] { RefreshWeather(); });
    });
    LiveJournal::Say(u"on: the board follows table Room, the tip text, picture mode and city "
                     "code in Params.ini, and the pictures in images/"_s);
    m_rooms->Start();
}

LiveUpdates::~LiveUpdates() = default;

void LiveUpdates::ShowRooms(const QList<RoomRecord> &rooms)
{
    // Skipped only when the last build was whole and the rows are equal; after a partial build the
    // same rows are built again.
    if (m_tilesWhole && rooms == m_board.roomsOnScreen)
        return;
    const QString error = Tiles::ShowRoomTiles(m_board.tiles, rooms);
    m_board.roomsOnScreen = rooms;
    m_tilesWhole = error.isEmpty();
    // A failure is journaled only when its text differs from the last one, so a repeated error is
    // said once.
    if (!error.isEmpty() && error != m_tileError)
        LiveJournal::Say(u"not every room has its tile: %1"_s.arg(error));
    m_tileError = error;
}

void LiveUpdates::ApplyParams(const LiveRules::ShownParams &read,
                              const LiveRules::ParamsChanges &changes)
{
    StartupParams &settings = m_board.settings;
    if (changes.tipText) {
        // The line keeps its place and goes on scrolling with the new text.
        settings.MoveMsg = read.MoveMsg;
        m_board.tipLine.setText(read.MoveMsg);
        m_board.tipLine.adjustSize();
    }
    if (changes.picAlong) {
        settings.PicAlong = read.PicAlong;
        m_board.tiles.setVisible(Tiles::TileListVisible(read.PicAlong));
        // The relayout follows the visibility change so the bands fill the space the tile list
        // gave up or take it back.
        m_board.relayout();
    }
    if (changes.cityCode) {
        settings.CityCode = read.CityCode;
        RefreshWeather();
    }
}

// An update under way asks for the old city: the new one is asked as soon as it ends.
void LiveUpdates::RefreshWeather()
{
    // Another update is never started over a running one.
    if (m_board.weather.IsRunning()) {
        m_weatherAgain = true;
        return;
    }
    m_board.refreshWeather();
}
