#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class tst_DemoPictures : public QObject
{
    Q_OBJECT
private slots:
    void bannersAreBandsWithoutWords_data();
    void bannersAreBandsWithoutWords();
};

void tst_DemoPictures::bannersAreBandsWithoutWords_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("footer") << u"box/Botbanner.Jpg"_s;
    QTest::newRow("header") << u"box/Topbanner.Jpg"_s;
}

// The board draws its tip line over the footer banner and its date and weather over the
// header; words drawn into a banner would run under them, two texts on top of each other.
// A plain band has one colour along each row.
void tst_DemoPictures::bannersAreBandsWithoutWords()
{
    QFETCH(QString, name);
    QTemporaryDir site;
    QVERIFY(site.isValid());
    QProcess tool;
    tool.start(QStringLiteral(ZORVANE_DEMO_PICTURES), {site.path()});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);

    const QImage banner(site.filePath(name));
    QVERIFY(!banner.isNull());
    for (int y = 0; y < banner.height(); ++y) {
        const QColor first = banner.pixelColor(0, y);
        for (int x = 1; x < banner.width(); ++x) {
            const QColor here = banner.pixelColor(x, y);
            // JPEG leaves a little noise on a flat row; a letter differs by far more.
            const int difference = qAbs(here.red() - first.red()) +
                                   qAbs(here.green() - first.green()) +
                                   qAbs(here.blue() - first.blue());
            if (difference > 24)
                QFAIL(qPrintable(u"%1 differs along row %2 at x %3"_s.arg(name).arg(y).arg(x)));
        }
    }
}

QTEST_MAIN(tst_DemoPictures)
#include "tst_demopictures.moc"
