#include "board/slideshow/PictureDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace PictureDecoder {

static Result<QByteArray> ReaderFormat(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == u"png")
        return QByteArray("png");
    if (extension == u"jpg" || extension == u"jpeg")
        return QByteArray("jpeg");
    if (extension == u"bmp")
        return QByteArray("bmp");
    if (extension == u"ico")
        return QByteArray("ico");
    if (extension == u"wmf" || extension == u"emf")
        return Result<QByteArray>::Failure(
            u"%1: Windows metafile pictures (WMF, EMF) cannot be shown on this "
            u"system; save the picture as JPEG or PNG."_s.arg(QDir::toNativeSeparators(path)));
    return Result<QByteArray>::Failure(
        u"%1: unknown picture file extension."_s.arg(QDir::toNativeSeparators(path)));
}

Result<QImage> DecodePicture(const QString &path)
{
    Result<Picture> picture = DecodePicture(path, Fit());
    if (!picture)
        return Result<QImage>::Failure(picture.error());
    return std::move(picture).value().image;
}

Result<Picture> DecodePicture(const QString &path, const Fit &fit)
{
    const Result<QByteArray> format = ReaderFormat(path);
    if (!format)
        return Result<Picture>::Failure(format.error());
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<Picture>::Failure(
            u"Cannot open file \"%1\". %2"_s.arg(shown, file.errorString()));
    QImageReader reader(&file, format.value());
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kAllocationLimitMB);
    // The header's size is checked first, so that a small file claiming a huge picture
    // fails before anything is allocated.
    const QSize size = reader.size();
    if (size.isValid() &&
        qint64(size.width()) * size.height() * 4 > qint64(kAllocationLimitMB) * 1024 * 1024)
        return Result<Picture>::Failure(
            u"%1: the picture is too large (%2 x %3 pixels)."_s.arg(shown)
                .arg(size.width())
                .arg(size.height()));
    QSize target = size.isValid() && fit ? fit(size) : QSize();
    // The JPEG decoder halves a picture cheaply, but reduces it by less than half through
    // slow transforms: that is left to the smooth scaling after the read.
    if (!target.isEmpty() && size.width() >= 2 * target.width() &&
        size.height() >= 2 * target.height())
        reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image))
        return Result<Picture>::Failure(u"%1: %2"_s.arg(shown, reader.errorString()));
    const QSize own = size.isValid() ? size : image.size();
    // A format whose header gives no size is scaled once it is read.
    if (!size.isValid() && fit)
        target = fit(own);
    if (!target.isEmpty() && image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!image.hasAlphaChannel())
        return Picture{image.convertToFormat(QImage::Format_RGB32), own};
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return Picture{flat, own};
}

} // namespace PictureDecoder
