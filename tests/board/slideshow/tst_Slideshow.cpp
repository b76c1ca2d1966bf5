#include "board/BoardRandom.h"
#include "board/slideshow/Slideshow.h"
#include "controls/picshow/TPicShow.h"
#include "platform/Handler.h"
#include "platform/Messages.h"

#include <QDir>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// One-pixel lines in two colours on a third: detail that a copy made for a smaller area
// loses, and that stretching that copy back up cannot bring back.
QImage FineLines(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y,
                             x % 3 == 0   ? qRgb(250, 250, 240)
                             : y % 4 == 0 ? qRgb(200, 30, 30)
                                          : qRgb(20, 40, 90));
    return picture;
}

// The mean difference of two pictures of one size, per colour channel, 0 to 255.
double MeanDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) +
                   std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

class tst_Slideshow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tickBeforeStart();
    void missingFolder();
    void onlyHiddenPicturesWarn();
    void primedRunningShowing();
    void twoPicturesAlternate();
    void onePictureReadAgain();
    void tickDuringTransitionStartsNext();
    void unreadableFirstPicture();
    void removedAfterListing();
    void takenListDropsARemovedNextPicture();
    void followedFolderReadsAnotherForAGonePicture();
    void nextPictureDecodedAside();
    void overDrawByOwnSize_data();
    void overDrawByOwnSize();
    void stillSharpAfterTheAreaChanges_data();
    void stillSharpAfterTheAreaChanges();
    void screenshot();

private:
    QString images() const { return m_program->path() + u"/images"_s; }
    void addPicture(const QString &name, QRgb colour, QSize size = QSize(64, 36));
    // Two pictures: the slideshow starts, reads one for the next transition (held) and the
    // other file is then removed; a tick follows.
    bool startAndRemoveTheOther(QString &held, QString &removed)
    {
        addPicture(u"a.png"_s, qRgb(200, 0, 0));
        addPicture(u"b.png"_s, qRgb(0, 200, 0));
        if (!start())
            return false;
        held = m_show->State().NextImage;
        removed = held == u"a.png"_s ? u"b.png"_s : u"a.png"_s;
        return QFile::remove(images() + u'/' + removed) && tick();
    }
    bool start()
    {
        return RunHandler([&] { m_show->Start(m_program->path()); });
    }
    bool tick()
    {
        return RunHandler([&] { m_show->TimerTimer(); });
    }
    void waitForEnd() { QTRY_VERIFY_WITH_TIMEOUT(!m_view->TransitionRunning(), 5000); }

    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TPicShow> m_view;
    std::unique_ptr<Slideshow> m_show;
    BoardRandom m_random;
    QList<Messages::Shown> m_boxes;
};

void tst_Slideshow::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_boxes.clear();
    Messages::SetPresenterForTesting([this](const Messages::Shown &box) {
        m_boxes.append(box);
        return true;
    });
    m_view = std::make_unique<TPicShow>();
    m_view->resize(320, 180);
    m_view->show();
    m_show = std::make_unique<Slideshow>(*m_view, m_random);
    m_view->SetDelay(1);
}

void tst_Slideshow::cleanup()
{
    m_show.reset();
    m_view.reset();
    Messages::SetPresenterForTesting({});
}

void tst_Slideshow::addPicture(const QString &name, QRgb colour, QSize size)
{
    QDir().mkpath(images());
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(images() + u'/' + name, "PNG"));
}

// Before the slideshow starts (or when the window's creation stopped earlier) a tick
// finds an empty list and only assigns a style.
void tst_Slideshow::tickBeforeStart()
{
    QVERIFY(tick());
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(m_show->phase(), Slideshow::Phase::Empty);
    QVERIFY(m_view->Style() >= 0 && m_view->Style() < 150);
}

void tst_Slideshow::missingFolder()
{
    QVERIFY(!start());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].caption, Messages::ProgramTitle());
    QCOMPARE(m_boxes[0].icon, Messages::Icon::Error);
    QCOMPARE(m_show->phase(), Slideshow::Phase::Empty);
    QVERIFY(tick());
}

void tst_Slideshow::onlyHiddenPicturesWarn()
{
    addPicture(u".hidden.png"_s, qRgb(1, 2, 3));
    QVERIFY(QDir(images()).mkdir(u"folder.jpg"_s));
    QVERIFY(start());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].caption, u"Warning"_s);
    QCOMPARE(m_boxes[0].icon, Messages::Icon::Warning);
    QCOMPARE(m_boxes[0].button, Messages::Button::Cancel);
    QCOMPARE(m_boxes[0].text, QDir::toNativeSeparators(images()) +
                                  u"\r\nThe specified folder does not contain any supported "
                                  u"image file."_s);
    QVERIFY(m_show->State().ImageFolder.isEmpty());
    QVERIFY(m_show->State().NextImage.isEmpty());
    QCOMPARE(m_show->phase(), Slideshow::Phase::Empty);
    QVERIFY(tick());
    QVERIFY(m_view->ScreenFrame().isNull());
}

void tst_Slideshow::primedRunningShowing()
{
    addPicture(u"a.png"_s, qRgb(200, 0, 0));
    addPicture(u"b.PNG"_s, qRgb(0, 200, 0));
    addPicture(u"c.png"_s, qRgb(0, 0, 200));
    QVERIFY(start());
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(m_show->State().ImageFiles.size(), 3);
    QCOMPARE(m_show->State().ImageFolder, images());
    QCOMPARE(m_show->phase(), Slideshow::Phase::Primed);
    QVERIFY(m_show->State().ImageFiles.contains(m_show->State().NextImage));
    QVERIFY(m_view->ScreenFrame().isNull()); // the backdrop alone
    QCOMPARE(m_view->BgPicture().size(), QSize(420, 276));

    const QString coming = m_show->State().NextImage;
    const QImage comingPicture = m_view->Picture();
    QVERIFY(tick());
    QCOMPARE(m_show->phase(), Slideshow::Phase::Running);
    QCOMPARE(m_show->State().CurrentImage, coming);
    QVERIFY(m_show->State().NextImage != coming);
    QVERIFY(m_show->State().ImageFiles.contains(m_show->State().NextImage));
    waitForEnd();
    QCOMPARE(m_show->phase(), Slideshow::Phase::Showing);
    QCOMPARE(m_view->ScreenFrame(), comingPicture);
}

void tst_Slideshow::twoPicturesAlternate()
{
    addPicture(u"a.png"_s, qRgb(200, 0, 0));
    addPicture(u"b.png"_s, qRgb(0, 200, 0));
    QVERIFY(start());
    QString previous;
    for (int i = 0; i < 6; ++i) {
        QVERIFY(tick());
        QVERIFY(m_show->State().CurrentImage != previous);
        previous = m_show->State().CurrentImage;
        waitForEnd();
    }
}

// With one picture the same file comes in at every tick, read again from disk.
void tst_Slideshow::onePictureReadAgain()
{
    addPicture(u"only.png"_s, qRgb(200, 0, 0));
    QVERIFY(start());
    QVERIFY(tick());
    waitForEnd();
    QCOMPARE(m_view->ScreenFrame().pixel(1, 1), qRgb(200, 0, 0));
    // The next load happened at that transition's start; the one after sees the change.
    addPicture(u"only.png"_s, qRgb(0, 0, 200));
    QVERIFY(tick());
    waitForEnd();
    QVERIFY(tick());
    waitForEnd();
    QCOMPARE(m_show->State().CurrentImage, u"only.png"_s);
    QCOMPARE(m_view->ScreenFrame().pixel(1, 1), qRgb(0, 0, 200));
}

// A tick while a transition runs stops it at the frame reached and starts the next.
void tst_Slideshow::tickDuringTransitionStartsNext()
{
    addPicture(u"a.png"_s, qRgb(200, 0, 0));
    addPicture(u"b.png"_s, qRgb(0, 200, 0));
    addPicture(u"c.png"_s, qRgb(0, 0, 200));
    m_view->SetDelay(100);
    QVERIFY(start());
    QVERIFY(tick());
    QSignalSpy frames(m_view.get(), &TPicShow::frameShown);
    QTRY_VERIFY(frames.size() >= 2);
    const QString first = m_show->State().CurrentImage;
    QVERIFY(tick());
    QVERIFY(m_view->TransitionRunning());
    QVERIFY(m_show->State().CurrentImage != first);
    QCOMPARE(m_view->Progress(), 4);
    m_view->SetDelay(1);
    waitForEnd();
}

// The first chosen file cannot be read: an error report, then the backdrop alone.
void tst_Slideshow::unreadableFirstPicture()
{
    QDir().mkpath(images());
    QFile bad(images() + u"/broken.jpg"_s);
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    QVERIFY(!start());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, Messages::Icon::Error);
    QVERIFY(m_boxes[0].text.contains(u"broken.jpg"_s));
    QCOMPARE(m_show->State().NextImage, u"broken.jpg"_s);
    QCOMPARE(m_show->State().ImageFiles, QStringList{u"broken.jpg"_s});
    for (int i = 0; i < 3; ++i) {
        QVERIFY(tick());
        QVERIFY(!m_view->TransitionRunning());
        QVERIFY(m_view->ScreenFrame().isNull());
    }
    QCOMPARE(m_boxes.size(), 1);
}

// A file removed after the listing fails when it comes, off the main thread: the
// transition of the picture the control holds goes on, the report follows, and the next
// tick shows that picture again; the show goes on.
void tst_Slideshow::removedAfterListing()
{
    addPicture(u"a.png"_s, qRgb(200, 0, 0));
    addPicture(u"b.png"_s, qRgb(0, 200, 0));
    QVERIFY(start());
    const QString held = m_show->State().NextImage;
    const QString removed = held == u"a.png"_s ? u"b.png"_s : u"a.png"_s;
    const QImage heldPicture = m_view->Picture();
    QVERIFY(QFile::remove(images() + u'/' + removed));

    QVERIFY(tick());
    QCOMPARE(m_show->State().CurrentImage, held);
    QCOMPARE(m_show->State().NextImage, removed);
    QTRY_COMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, Messages::Icon::Error);
    QVERIFY(m_boxes[0].text.contains(removed));
    waitForEnd();
    QCOMPARE(m_view->ScreenFrame(), heldPicture);
    QVERIFY(m_show->State().ImageFiles.contains(removed));

    QVERIFY(tick());
    QCOMPARE(m_show->State().CurrentImage, removed);
    waitForEnd();
    QCOMPARE(m_view->ScreenFrame(), heldPicture);
    QTRY_COMPARE(m_view->Picture(), heldPicture);
    QCOMPARE(m_show->State().NextImage, held);
    QCOMPARE(m_boxes.size(), 1);
}

// The picture chosen at a transition's start reaches the control without any tick, at the
// size of the area; a tick that comes before its decode is done waits for it, so that
// picture is the one shown.
// A list taken while the board runs (a live board's folder watch) without the picture being
// read for the next transition: another one is read in its place, and the failed read of
// the removed file never becomes a box; nor does a list that runs empty.
void tst_Slideshow::takenListDropsARemovedNextPicture()
{
    QString held;
    QString removed;
    QVERIFY(startAndRemoveTheOther(held, removed));
    QCOMPARE(m_show->State().NextImage, removed);

    QVERIFY(RunHandler([&] { m_show->TakeImageList(images(), {held}); }));
    QCOMPARE(m_show->State().ImageFiles, QStringList{held});
    QCOMPARE(m_show->State().NextImage, held);
    waitForEnd();
    QVERIFY(tick());
    QCOMPARE(m_show->State().CurrentImage, held);
    waitForEnd();

    QVERIFY(QFile::remove(images() + u'/' + held));
    QVERIFY(RunHandler([&] { m_show->TakeImageList(images(), {}); }));
    QCOMPARE(m_show->phase(), Slideshow::Phase::Empty);
    QVERIFY(tick());
    QTest::qWait(200);
    QVERIFY2(m_boxes.isEmpty(), m_boxes.isEmpty() ? "" : qPrintable(m_boxes[0].text));
}

// On a live board a picture taken away while it is read (before the folder watch has seen
// it go) leaves the list and another is read instead, without a box; the next tick shows
// the other one. Elsewhere the failed read is reported (removedAfterListing).
void tst_Slideshow::followedFolderReadsAnotherForAGonePicture()
{
    m_show->SetFollowsFolder(true);
    QString held;
    QString removed;
    QVERIFY(startAndRemoveTheOther(held, removed));
    QCOMPARE(m_show->State().CurrentImage, held);
    QTRY_COMPARE(m_show->State().NextImage, held);
    QCOMPARE(m_show->State().ImageFiles, QStringList{held});
    waitForEnd();
    QVERIFY(tick());
    QCOMPARE(m_show->State().CurrentImage, held);
    QVERIFY2(m_boxes.isEmpty(), m_boxes.isEmpty() ? "" : qPrintable(m_boxes[0].text));
}

void tst_Slideshow::nextPictureDecodedAside()
{
    const QHash<QString, QRgb> colours{{u"a.png"_s, qRgb(200, 0, 0)},
                                       {u"b.png"_s, qRgb(0, 200, 0)},
                                       {u"c.png"_s, qRgb(0, 0, 200)}};
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        addPicture(it.key(), it.value(), QSize(1600, 900));
    QVERIFY(start());
    QVERIFY(tick());
    QTRY_COMPARE(m_view->Picture().pixel(5, 5), colours[m_show->State().NextImage]);
    // Scaled to the area it fills on the way.
    QCOMPARE(m_view->Picture().size(), m_view->PictureArea().size());
    waitForEnd();

    for (int i = 0; i < 3; ++i) {
        QVERIFY(tick());
        const QString chosen = m_show->State().NextImage;
        QVERIFY(tick()); // at once: the decode started by the tick before is still running
        QCOMPARE(m_show->State().CurrentImage, chosen);
        waitForEnd();
        QCOMPARE(m_view->ScreenFrame().pixel(5, 5), colours[chosen]);
    }
    QVERIFY(m_boxes.isEmpty());
}

// Whether a transition starts from the picture on screen depends on the two pictures' own
// sizes in pixels, not on the sizes of the copies made for the area (which are all alike).
// Style 0 keeps the starting frame on screen until the end, so the frame shown just after
// the start tells where the transition started: the previous picture, or the backdrop.
void tst_Slideshow::overDrawByOwnSize_data()
{
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<bool>("fromPrevious");
    const QSize area(312, 172); // 320 x 180 inside the bevels
    QTest::newRow("same size, smaller than the area") << QSize(64, 36) << QSize(64, 36) << true;
    QTest::newRow("same size, larger than the area")
        << QSize(1280, 720) << QSize(1280, 720) << true;
    QTest::newRow("widths differ") << QSize(64, 36) << QSize(80, 36) << false;
    QTest::newRow("heights differ, both larger than the area")
        << QSize(640, 360) << QSize(640, 361) << false;
    QTest::newRow("one at the area's size, one larger") << area << QSize(640, 360) << false;
}

void tst_Slideshow::overDrawByOwnSize()
{
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    QFETCH(bool, fromPrevious);
    QCOMPARE(m_view->PictureArea().size(), QSize(312, 172));
    addPicture(u"first.png"_s, qRgb(200, 0, 0), first);
    addPicture(u"second.png"_s, qRgb(0, 200, 0), second);
    QVERIFY(start());
    const QRgb backdrop = qRgb(0, 0, 255);
    QImage blue(42, 27, QImage::Format_RGB32);
    blue.fill(backdrop);
    m_view->SetBgPicture(blue);
    m_view->SetStyle(0);
    QVERIFY(RunHandler([&] { m_show->ShowNextImage(); }));
    waitForEnd();
    const QRgb previous = m_view->ScreenFrame().pixel(5, 5);
    QVERIFY(previous != backdrop);

    m_view->SetDelay(1000);
    QVERIFY(RunHandler([&] { m_show->ShowNextImage(); }));
    QVERIFY(m_view->TransitionRunning());
    const QRgb expected = fromPrevious ? previous : backdrop;
    QCOMPARE(m_view->ScreenFrame().pixel(5, 5), expected);
    const QImage painted = m_view->grab(m_view->PictureArea()).toImage();
    QCOMPARE(painted.pixel(painted.width() / 2, painted.height() / 2), expected);
    m_view->StopTransition();
}

// When the area changes size (the tile list hides, the window goes to a larger monitor),
// the picture on screen is soon as sharp as the picture itself scaled to the new area,
// not the copy made for the old area stretched; the picture held for the next transition
// follows as well.
void tst_Slideshow::stillSharpAfterTheAreaChanges_data()
{
    QTest::addColumn<QSize>("resized");
    QTest::newRow("wider: the tile list hides") << QSize(700, 180);
    QTest::newRow("larger: a larger monitor") << QSize(640, 400);
    QTest::newRow("narrower: the tile list shows") << QSize(200, 180);
}

void tst_Slideshow::stillSharpAfterTheAreaChanges()
{
    QFETCH(QSize, resized);
    const QImage picture = FineLines(QSize(1280, 720));
    QDir().mkpath(images());
    QVERIFY(picture.save(images() + u"/detail.png"_s, "PNG"));
    QVERIFY(start());
    QVERIFY(RunHandler([&] { m_show->ShowNextImage(); }));
    waitForEnd();
    const QSize before = m_view->PictureArea().size();

    m_view->resize(resized);
    const QSize after = m_view->PictureArea().size();
    const QImage sharp = picture.scaled(after, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage soft = picture.scaled(before, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .scaled(after, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (after.width() > before.width() || after.height() > before.height())
        QVERIFY2(MeanDifference(soft, sharp) > 20, "the picture must tell the two apart");
    const auto painted = [&] { return m_view->grab(m_view->PictureArea()).toImage(); };
    const QImage atOnce = painted();
    QTRY_VERIFY2_WITH_TIMEOUT(
        MeanDifference(painted(), sharp) < 1.0,
        qPrintable(u"differs by %1 from the sharp picture, by %2 from "
                   u"the stretched copy"_s.arg(MeanDifference(painted(), sharp))
                       .arg(MeanDifference(painted(), soft))),
        5000);
    QTRY_COMPARE(m_view->Picture().size(), after);
    const QString folder = qEnvironmentVariable("ZORVANE_SCREENSHOTS");
    if (!folder.isEmpty() && QTest::currentDataTag() == QByteArray("wider: the tile list hides")) {
        atOnce.save(folder + u"/slideshow-grown-at-once.png"_s);
        painted().save(folder + u"/slideshow-grown.png"_s);
    }
}

// The area as the board shows it: the stored backdrop inside the bevels, then a picture
// coming in. Saved for a look when ZORVANE_SCREENSHOTS names a folder.
void tst_Slideshow::screenshot()
{
    m_view->resize(534, 410);
    QDir().mkpath(images());
    QImage picture(960, 540, QImage::Format_RGB32);
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 960; ++x)
            picture.setPixel(x, y, qRgb(40 + x / 6, 90 + y / 5, 200 - x / 8));
    QVERIFY(picture.save(images() + u"/lobby.jpg"_s, "JPEG"));
    QVERIFY(start());
    QTest::qWait(20);
    const QImage primed = m_view->grab().toImage();
    m_view->SetDelay(40);
    m_view->SetStyle(84);
    QVERIFY(RunHandler([&] { m_show->ShowNextImage(); }));
    QTRY_VERIFY(m_view->Progress() >= 48);
    const QImage middle = m_view->grab().toImage();
    waitForEnd();
    QTest::qWait(80);
    const QImage shown = m_view->grab().toImage();
    QVERIFY(primed != middle && middle != shown);
    const QString folder = qEnvironmentVariable("ZORVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        primed.save(folder + u"/slideshow-primed.png"_s);
        middle.save(folder + u"/slideshow-middle.png"_s);
        shown.save(folder + u"/slideshow-shown.png"_s);
    }
}

QTEST_MAIN(tst_Slideshow)
#include "tst_Slideshow.moc"
