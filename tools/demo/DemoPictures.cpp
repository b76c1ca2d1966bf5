// Draws a hotel's demo pictures: five stylised scenes for the slideshow, the footer and
// header banners and a logo. Usage: zorvane-demo-pictures <installation folder>
#include "platform/Fonts.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every text in the pictures uses this one family, bold unless asked otherwise, sized in pixels.
QFont Face(int pixels, bool bold = true)
{
    return Fonts::Pixel(u"WenQuanYi Zen Hei"_s, pixels, bold);
}

void Caption(QPainter &p, const QSize &size, const QString &title, const QString &line)
{
    // A 150-pixel band at the bottom shades from transparent to black at alpha 170, so white text
    // stays readable over any scene.
    const QRect band(0, size.height() - 150, size.width(), 150);
    QLinearGradient shade(band.topLeft(), band.bottomLeft());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 170));
    p.fillRect(band, shade);
    p.setPen(Qt::white);
    p.setFont(Face(54));
    p.drawText(QPointF(60, size.height() - 68), title);
    p.setFont(Face(26, false));
    p.drawText(QPointF(64, size.height() - 28), line);
}

QImage Lobby(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, s.height());
    wall.setColorAt(0, QColor(120, 84, 52));
    wall.setColorAt(0.6, QColor(214, 170, 110));
    wall.setColorAt(1, QColor(92, 60, 40));
    p.fillRect(img.rect(), wall);
    for (int i = 0; i < 6; ++i) { // columns
        // Six columns spread from x = 80 to width − 80; at width 1280 the step is 1120 / 5 = 224,
        // so the centres are 80, 304, …, 1200.
        const int x = 80 + i * (s.width() - 160) / 5;
        QLinearGradient col(x - 30, 0, x + 30, 0);
        col.setColorAt(0, QColor(230, 214, 180));
        col.setColorAt(0.5, QColor(255, 246, 225));
        col.setColorAt(1, QColor(200, 180, 140));
        p.fillRect(QRect(x - 30, 0, 60, s.height() * 3 / 4), col);
    }
    for (int i = 0; i < 3; ++i) { // chandeliers
        // Chandeliers at the quarter points; at width 1280 that is x = 320, 640 and 960, each with
        // a glow radius of 140.
        const QPointF c(s.width() * (i + 1) / 4.0, 110);
        QRadialGradient glow(c, 140);
        glow.setColorAt(0, QColor(255, 250, 210, 230));
        glow.setColorAt(1, QColor(255, 230, 160, 0));
        p.setBrush(glow);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 140, 140);
    }
    // The pen is still NoPen from the chandelier loop, so the desk and its strip are filled
    // without an outline.
    p.setBrush(QColor(70, 40, 30));
    p.drawRect(QRect(s.width() / 3, s.height() * 3 / 5, s.width() / 3, 110)); // front desk
    p.setBrush(QColor(180, 140, 60));
    // A 14-pixel lighter strip drawn over the top of the same desk rectangle.
    p.drawRect(QRect(s.width() / 3, s.height() * 3 / 5, s.width() / 3, 14));
    Caption(p, s, u"酒店大堂"_s, u"24小时前台服务，欢迎您的光临"_s);
    return img;
}

QImage Room(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), QColor(236, 226, 208));
    p.fillRect(QRect(0, s.height() * 2 / 3, s.width(), s.height() / 3), QColor(150, 112, 80));
    // The gradient spans y 0 to 400, roughly the window's 80 to 420, so the sky lightens toward
    // the sill.
    QLinearGradient window(0, 0, 0, 400);
    window.setColorAt(0, QColor(120, 180, 235));
    window.setColorAt(1, QColor(210, 235, 250));
    p.fillRect(QRect(s.width() - 520, 80, 420, 340), window);
    p.setPen(QPen(Qt::white, 12));
    p.drawRect(QRect(s.width() - 520, 80, 420, 340));
    // The mullion at width − 310 is the middle of the window, which runs from width − 520 to width
    // − 100.
    p.drawLine(s.width() - 310, 80, s.width() - 310, 420);
    // The furniture below uses fixed pixel positions laid out for the 1280 × 800 scene that main
    // passes.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 60, 40));
    p.drawRoundedRect(QRectF(180, 250, 640, 150), 20, 20); // headboard
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(150, 380, 700, 200), 30, 30); // bed
    p.setBrush(QColor(170, 40, 50));
    p.drawRoundedRect(QRectF(150, 470, 700, 60), 10, 10); // runner
    p.setBrush(QColor(250, 248, 240));
    p.drawRoundedRect(QRectF(220, 330, 220, 80), 30, 30);
    p.drawRoundedRect(QRectF(560, 330, 220, 80), 30, 30);
    Caption(p, s, u"豪华大床房"_s, u"静享城市景观，舒适睡眠"_s);
    return img;
}

QImage Breakfast(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient table(s.width() / 2.0, s.height() / 2.0, s.width() * 0.7);
    table.setColorAt(0, QColor(196, 140, 90));
    table.setColorAt(1, QColor(110, 70, 40));
    p.fillRect(img.rect(), table);
    // A fixed seed draws the same food on every run, so the picture is reproducible.
    QRandomGenerator gen(7);
    for (int i = 0; i < 6; ++i) {
        // The plates form a 3 × 2 grid with centres at x 200, 620, 1040 and y 200, 460; each gets
        // a shadow offset by (8, 10).
        const QPointF c(200 + (i % 3) * 420, 200 + (i / 3) * 260);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(c + QPointF(8, 10), 150, 110);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 150, 110);
        for (int k = 0; k < 5; ++k) {
            // Hues 0 to 59 give reds through yellows; each food spot lands within ±60 by ±40
            // pixels of its plate's centre.
            p.setBrush(QColor::fromHsv(int(gen.bounded(60)), 200, 230));
            p.drawEllipse(c + QPointF(gen.bounded(120) - 60, gen.bounded(80) - 40), 34, 26);
        }
    }
    Caption(p, s, u"自助早餐"_s, u"每日 6:30 - 10:00，二楼西餐厅"_s);
    return img;
}

QImage Pool(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, s.height() / 2);
    sky.setColorAt(0, QColor(40, 120, 210));
    sky.setColorAt(1, QColor(170, 215, 245));
    p.fillRect(QRect(0, 0, s.width(), s.height() / 2), sky);
    QLinearGradient water(0, s.height() / 2, 0, s.height());
    water.setColorAt(0, QColor(40, 190, 210));
    water.setColorAt(1, QColor(0, 110, 170));
    p.fillRect(QRect(0, s.height() / 2, s.width(), s.height() / 2), water);
    p.setPen(QPen(QColor(255, 255, 255, 120), 4));
    // Wave lines every 40 pixels, starting 30 below the horizon; each 80-pixel span is two
    // quadratic halves, rising 10 and then falling 10.
    for (int y = s.height() / 2 + 30; y < s.height(); y += 40) {
        QPainterPath wave;
        wave.moveTo(0, y);
        // x runs up to the width inclusive, so each path ends past the right edge and no line
        // stops short.
        for (int x = 0; x <= s.width(); x += 80)
            wave.quadTo(x + 20, y - 10, x + 40, y), wave.quadTo(x + 60, y + 10, x + 80, y);
        p.drawPath(wave);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 170));
    p.drawEllipse(QPointF(s.width() - 260, 150), 80, 80);
    Caption(p, s, u"室内恒温泳池"_s, u"健身中心五楼，住店客人免费使用"_s);
    return img;
}

QImage Night(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, s.height());
    sky.setColorAt(0, QColor(8, 12, 40));
    sky.setColorAt(1, QColor(60, 40, 90));
    p.fillRect(img.rect(), sky);
    // Seed 11 keeps the skyline the same on each run. The window loop draws from the same
    // generator, so changing the window grid moves every later tower.
    QRandomGenerator gen(11);
    // The step of 70 to 129 pixels can be smaller than a tower's width of 60 to 119, so towers may
    // overlap.
    for (int x = 0; x < s.width(); x += 70 + int(gen.bounded(60))) {
        const int w = 60 + int(gen.bounded(60));
        // Tower heights range from 150 up to 150 + height / 2 − 1.
        const int h = 150 + int(gen.bounded(s.height() / 2));
        const QRect tower(x, s.height() - h, w, h);
        p.fillRect(tower, QColor(20, 24, 50));
        for (int wy = tower.top() + 10; wy < tower.bottom() - 10; wy += 18)
            for (int wx = tower.left() + 8; wx < tower.right() - 8; wx += 14)
                if (gen.bounded(3) == 0)
                    p.fillRect(QRect(wx, wy, 7, 9), QColor(255, 214, 120));
    }
    Caption(p, s, u"城市夜景"_s, u"顶层观景酒吧，营业至凌晨一点"_s);
    return img;
}

// A plain decorative band: the board draws its own texts over the banners (the tip line
// runs across the footer), so a banner holds no words of its own.
QImage Banner(QSize s, bool top)
{
    QImage img(s, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient band(0, 0, 0, s.height());
    // The top banner shades from light to gold, the bottom one from dark blue to near black.
    band.setColorAt(0, top ? QColor(250, 244, 228) : QColor(30, 40, 70));
    band.setColorAt(1, top ? QColor(220, 196, 140) : QColor(10, 16, 36));
    p.fillRect(img.rect(), band);
    p.setPen(QPen(QColor(212, 170, 80), 2));
    // The gold line runs along the edge that faces the board's content: the bottom of the top
    // banner and the top of the bottom one.
    p.drawLine(0, top ? s.height() - 2 : 1, s.width(), top ? s.height() - 2 : 1);
    return img;
}

QImage HotelLogo()
{
    // ARGB32 filled with transparency, so the logo can sit over any background; only the circle
    // and the text are opaque.
    QImage img(636, 128, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 30, 40));
    p.drawEllipse(QRectF(16, 14, 100, 100));
    p.setPen(QColor(255, 230, 170));
    p.setFont(Face(64));
    // The single character is centred in a rectangle 4 pixels above the circle's box, which lifts
    // it to look centred in the circle.
    p.drawText(QRectF(16, 10, 100, 100), Qt::AlignCenter, u"锦"_s);
    p.setPen(QColor(120, 20, 30));
    p.setFont(Face(56));
    p.drawText(QPointF(136, 76), u"锦江明珠酒店"_s);
    p.setPen(QColor(90, 70, 40));
    p.setFont(Face(22, false));
    p.drawText(QPointF(140, 112), u"JINJIANG PEARL HOTEL"_s);
    return img;
}

bool Save(const QImage &image, const QString &path)
{
    // -1 asks Qt for its default quality, which suits PNG; JPEG is written at 88.
    const int quality = path.endsWith(u".png"_s, Qt::CaseInsensitive) ? -1 : 88;
    // The banners are named .Jpg but the board takes the format from the content.
    if (image.save(path, path.endsWith(u".png"_s, Qt::CaseInsensitive) ? "PNG" : "JPEG", quality))
        return true;
    // Reports the path and returns false so main can go on with the remaining pictures.
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zorvane-demo-pictures <installation folder>\n");
        return 2;
    }
    // Substitutes are installed before any picture is drawn so that Face resolves to an installed
    // font.
    Fonts::InstallSubstitutes();
    const QString root = QString::fromLocal8Bit(argv[1]);
    // mkpath also creates the installation folder itself when it is missing, and succeeds when the
    // folder already exists.
    QDir().mkpath(root + u"/images"_s);
    QDir().mkpath(root + u"/box"_s);
    // Every scene is drawn at 1280 × 800; the fixed coordinates inside the scene functions assume
    // this size.
    const QSize scene(1280, 800);
    // Each picture is attempted even after an earlier one fails; the exit status is 1 if any save
    // failed.
    bool ok = true;
    ok &= Save(Lobby(scene), root + u"/images/lobby.jpg"_s);
    ok &= Save(Room(scene), root + u"/images/room.jpg"_s);
    ok &= Save(Breakfast(scene), root + u"/images/breakfast.jpg"_s);
    ok &= Save(Pool(scene), root + u"/images/pool.png"_s);
    ok &= Save(Night(scene), root + u"/images/night.jpg"_s);
    // The banner heights, 54 and 103, are the bottom and top bands across a 1920-pixel width.
    ok &= Save(Banner({1920, 54}, false), root + u"/box/Botbanner.Jpg"_s);
    ok &= Save(Banner({1920, 103}, true), root + u"/box/Topbanner.Jpg"_s);
    ok &= Save(HotelLogo(), root + u"/box/Logo.png"_s);
    return ok ? 0 : 1;
}
