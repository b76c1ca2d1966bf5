#pragma once

#include "platform/Result.h"

#include <QImage>
#include <QString>
#include <functional>

// Reads a slideshow picture from disk, in the format its extension names, into 32-bit RGB
// (transparent parts on black). A failure gives the reason: the file is missing, unreadable,
// not of that format, or so large that decoding it would exhaust memory.
namespace PictureDecoder {

// Megabytes a decoded picture may take: 256 MB is 8192 x 8192 pixels of 4 bytes.
inline constexpr int kAllocationLimitMB = 256;

// A decoded picture and the size in pixels the file holds it at.
struct Picture
{
    QImage image;
    QSize size;
};

// For a picture's own size, the size to hand it over at; an empty size keeps its own.
using Fit = std::function<QSize(QSize)>;

Result<QImage> DecodePicture(const QString &path);
// The picture scaled smoothly to the size `fit` gives; a JPEG at least twice its place's
// size is reduced while it is decoded, which saves much of the work.
Result<Picture> DecodePicture(const QString &path, const Fit &fit);

} // namespace PictureDecoder
