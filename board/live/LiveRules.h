#pragma once

#include "platform/FileStamp.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// What a live board decides, as pure operations: how long to wait before the database is
// tried again, which settings of Params.ini changed, and which pictures are ready to show.
namespace LiveRules {

// The pause before the `attempt`-th try in a row to reach the database again (from 1): 1 s,
// doubled at each failure, at most a minute.
int RetryPauseMs(int attempt);

// The settings of Params.ini that a live board applies while it runs.
struct ShownParams
{
    QString MoveMsg;
    QString PicAlong;
    QString CityCode;
    bool operator==(const ShownParams &) const = default;
};

struct ParamsChanges
{
    bool tipText = false;  // the tip line shows another text
    bool picAlong = false; // the tile list shows, hides or toggles otherwise
    bool cityCode = false; // the weather is asked again for the new city
    bool Any() const { return tipText || picAlong || cityCode; }
    bool operator==(const ParamsChanges &) const = default;
};

// Values are compared as the file holds them: a city code with a blank is another code.
ParamsChanges Compare(const ShownParams &shown, const ShownParams &read);

// The pictures of a folder listing in listing order, each with its stamp.
using Listing = QList<std::pair<QString, FileStamp>>;

struct Pictures
{
    QStringList names;      // to show, in listing order
    bool unsettled = false; // some file is new and may still be being written: look again
};

// A picture joins the slideshow once two listings in a row saw it unchanged, so that a file
// still being copied into the folder is never read half written; a picture already shown
// stays while it is there; a picture that is gone leaves at once.
Pictures Settled(const QStringList &shown, const Listing &before, const Listing &now);

} // namespace LiveRules
