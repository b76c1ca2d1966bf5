/*
 * Measures the board's slideshow: it writes photograph-like JPEGs into a temporary program folder,
 * drives a Slideshow over a TPicShow view and prints wall-clock and per-thread CPU figures. Rig
 * holds the shared set-up. It times each picture load through the view's OnStart hook and counts
 * every message box as a failure. Its transition() fires one slideshow tick and runs the event
 * loop until the transition ends. Each benchmark builds its own Rig or pictures, sorts its samples
 * and prints medians and maxima.
 */
#include "bench/slideshow/BenchSlideshow.h"

#include "board/BoardRandom.h"
#include "board/slideshow/PictureDecoder.h"
#include "board/slideshow/Slideshow.h"
#include "controls/picshow/TPicShow.h"
#include "platform/Handler.h"
#include "platform/Messages.h"
#include "tools/contact-sheet/SlideArt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <unistd.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The slideshow's place on a 1920 x 1080 board: right of the 851-pixel tile list,
// between header and footer; the whole band while the tile list is hidden.
const QSize kArea(1069, 820);
// Same height as kArea at the full board width; BenchGrow switches between the two.
const QSize kBand(1920, 820);

// Photograph-like pictures: a scene with soft gradients, shapes and grain, so that the
// JPEG decoder has as much work as with a real photograph.
void WritePictures(const QString &folder, int count, const QSize &size)
{
    QDir().mkpath(folder);
    // A fixed seed makes every run write the same pictures, so figures compare between runs.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> byte(0, 255);
    // The backdrop is scaled once; each picture starts as a copy of it.
    const QImage scene =
        SlideArt::Backdrop().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int i = 0; i < count; ++i) {
        QImage picture = scene.convertToFormat(QImage::Format_RGB32);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        // Twelve translucent discs of random colour. The radius runs from 40 to 295, and each
        // centre lies inside the picture because byte / 256 is below 1.
        for (int k = 0; k < 12; ++k) {
            p.setBrush(QColor(byte(random), byte(random), byte(random), 140));
            p.setPen(Qt::NoPen);
            const int r = 40 + byte(random);
            p.drawEllipse(
                QPoint(byte(random) * size.width() / 256, byte(random) * size.height() / 256), r,
                r);
        }
        p.end();
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                // Grain: byte >> 5 gives 0 to 7, so n runs from -4 to 3. Each channel is clamped
                // to 0 to 255.
                const int n = (byte(random) >> 5) - 4;
                const QRgb c = line[x];
                line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                               qBound(0, qBlue(c) + n, 255));
            }
        }
        // Names are photo00, photo01 and so on, with two zero-padded digits, saved at quality 90.
        // BenchDecode reads photo00.jpg.
        picture.save(folder + u"/photo%1.jpg"_s.arg(i, 2, 10, QChar(u'0')), "JPEG", 90);
    }
}

// The second field of /proc/self/statm is resident pages; multiplied by the page size and divided
// by 1048576 it gives MB. The result is 0 if the file cannot be read.
double ResidentMB()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

// A board-sized slideshow over `count` pictures in a temporary program folder.
struct Rig
{
    // The pictures are written before Start reads the folder, and the presenter is set before
    // anything can show a box. OnStart is copied after Start has run, so the wrapper calls
    // whatever hook is set by then and adds the thread CPU time of each call to loads.
    Rig(int count, const QSize &pictureSize)
    {
        WritePictures(program.path() + u"/images"_s, count, pictureSize);
        view.resize(kArea);
        view.show();
        Messages::SetPresenterForTesting([this](const Messages::Shown &box) {
            std::printf("message: %s\n", qPrintable(box.text));
            ++failures;
            return true;
        });
        RunHandler([&] { show.Start(program.path()); });
        std::function<void()> load = view.OnStart;
        view.OnStart = [this, load] {
            const double before = ThreadCpuMs();
            load();
            loads.push_back(ThreadCpuMs() - before);
        };
        QTest::qWait(200); // the board shows its backdrop for 9 s before the first tick
    }
    // One tick, then the event loop until its transition has ended.
    void transition()
    {
        RunHandler([&] { show.TimerTimer(); });
        while (view.TransitionRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QTemporaryDir program;
    TPicShow view;
    BoardRandom random;
    // Declared after view and random, so both already exist when the Slideshow is built from them.
    // For the same reason show is destroyed before them.
    Slideshow show{view, random};
    int failures = 0;
    std::vector<double> loads; // CPU time of each choice and decode of the next picture
};

} // namespace

// The frameShown handler sorts its samples. The first frame after each tick goes to firstGaps and
// firstWork and is measured from the tick. Later frames go to gaps and work and are measured from
// the frame before.
void BenchGaps(int transitions)
{
    std::printf("\nGaps between shown frames, %d transitions between 1920 x 1080 JPEGs,"
                " area %d x %d, Delay 40 ms (aim: longest at most 60 ms)\n",
                transitions, kArea.width(), kArea.height());
    Rig rig(20, QSize(1920, 1080));
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    double lastCpu = 0;
    // Wall time between two shown frames, and the part of it this thread was working
    // (the rest is the 40 ms wait, or other programs holding the core).
    std::vector<double> gaps, firstGaps, work, firstWork;
    bool first = false;
    QObject::connect(&rig.view, &TPicShow::frameShown, [&](int) {
        const qint64 now = clock.nsecsElapsed();
        const double cpu = ThreadCpuMs();
        (first ? firstGaps : gaps).push_back((now - last) / 1e6);
        (first ? firstWork : work).push_back(cpu - lastCpu);
        first = false;
        last = now;
        lastCpu = cpu;
    });
    for (int i = 0; i < transitions; ++i) {
        first = true;
        // Reset before every tick, so the first gap starts at the tick and not at the previous
        // transition's last frame or the 60 ms wait.
        last = clock.nsecsElapsed();
        lastCpu = ThreadCpuMs();
        rig.transition();
        QTest::qWait(60); // the smooth still after the last frame, outside the transition
    }
    std::printf("  first transition (from the backdrop): tick to first frame %.1f ms of work,"
                " reading %.1f ms\n",
                firstWork.front(), rig.loads.front());
    for (auto *v : {&gaps, &firstGaps, &work, &firstWork, &rig.loads})
        std::sort(v->begin(), v->end());
    // For an even count this takes the upper middle value: with 20 values, index 10.
    auto median = [](const std::vector<double> &v) { return v[v.size() / 2]; };
    std::printf("  tick to first frame (starting frame, decode of the next picture, first frame):\n"
                "    wall median %.1f ms, longest %.1f ms; work median %.1f ms, longest %.1f ms\n",
                median(firstGaps), firstGaps.back(), median(firstWork), firstWork.back());
    std::printf("    of which reading the next picture: median %.1f ms, longest %.1f ms\n",
                median(rig.loads), rig.loads.back());
    std::printf("  between two frames (%zu gaps):\n"
                "    wall median %.1f ms, longest %.1f ms; work median %.1f ms, longest %.1f ms\n",
                gaps.size(), median(gaps), gaps.back(), median(work), work.back());
    // On an idle core, a later frame waits the 40 ms Delay plus its work, while the first frame
    // waits only for its work. The larger of the two worst cases is printed.
    std::printf("  longest gap on an idle core (first: its work; others: 40 ms + work): %.1f ms;"
                " longest wall gap measured: %.1f ms; failures: %d\n",
                std::max(40 + work.back(), firstWork.back()),
                std::max(gaps.back(), firstGaps.back()), rig.failures);
}

void BenchLongRun(int transitions, int pictures)
{
    std::printf("\nLong run: %d transitions over %d pictures of 1920 x 1080, Delay 0\n",
                transitions, pictures);
    Rig rig(pictures, QSize(1920, 1080));
    // With no Delay between frames, transitions follow one another as fast as this thread allows.
    rig.view.SetDelay(0);
    double afterFifty = 0, highest = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= transitions; ++i) {
        rig.transition();
        const double rss = ResidentMB();
        highest = std::max(highest, rss);
        // The figure after 50 transitions is the baseline that the final growth is measured from.
        // With fewer than 50 transitions it stays 0, and the growth printed is the whole resident
        // size.
        if (i == 50)
            afterFifty = rss;
        if (i == 50 || i % 200 == 0)
            std::printf("  after %4d transitions: resident %.1f MB\n", i, rss);
    }
    const double end = ResidentMB();
    std::printf("  growth after the first 50: %.2f MB (aim below 2 MB); highest %.1f MB;"
                " %.1f s; failures: %d\n",
                end - afterFifty, highest, clock.elapsed() / 1000.0, rig.failures);
}

void BenchGrow(int rounds)
{
    std::printf("\nThe area grows to the band and back (the tile list hides and shows), %d times,"
                " between transitions of 1920 x 1080 JPEGs: until the picture on screen and the"
                " one held are copies for the new area\n",
                rounds);
    Rig rig(20, QSize(1920, 1080));
    std::vector<double> wall, work;
    int unsettled = 0;
    QTimer wake; // the wait below blocks until an event comes
    wake.start(50);
    for (int i = 0; i < rounds; ++i) {
        rig.transition();
        QTest::qWait(60);
        QElapsedTimer clock;
        clock.start();
        const double before = ThreadCpuMs();
        // Even rounds grow the view to the band and odd rounds shrink it back, so every round
        // changes the size.
        rig.view.resize(i % 2 == 0 ? kBand : kArea);
        // The target is the picture area after the resize. Both the frame on screen and the
        // picture held must reach it.
        const QSize area = rig.view.PictureArea().size();
        // The wait is capped at 5 s. A round that reaches the cap counts as not in place, but its
        // times are still recorded.
        while ((rig.view.ScreenFrame().size() != area || rig.view.Picture().size() != area) &&
               clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (clock.elapsed() >= 5000)
            ++unsettled;
        wall.push_back(clock.nsecsElapsed() / 1e6);
        work.push_back(ThreadCpuMs() - before);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(work.begin(), work.end());
    std::printf("  resize to both copies in place (150 ms of it waiting for the resizing to"
                " settle): wall median %.1f ms, longest %.1f ms\n"
                "  main-thread work over that time (swaps and paints): median %.1f ms,"
                " longest %.1f ms\n"
                "  resident %.1f MB; not in place after 5 s: %d; failures: %d\n",
                wall[wall.size() / 2], wall.back(), work[work.size() / 2], work.back(),
                ResidentMB(), unsettled, rig.failures);
}

// For each size, photo00.jpg in the one folder is overwritten. Each round decodes it whole and
// then scales it smoothly to the area, then decodes it with a fit function, and both are timed in
// thread CPU.
void BenchDecode(int rounds)
{
    std::printf("\nDecoding a JPEG for the area %d x %d on the loader's thread, processor time"
                " (ms), median of %d: whole then scaled, or reduced while decoding\n",
                kArea.width(), kArea.height(), rounds);
    QTemporaryDir folder;
    // Ignores the picture's own size and always asks for the area.
    const auto fit = [](QSize) { return kArea; };
    for (const QSize &size : {QSize(1920, 1080), QSize(3000, 2000), QSize(3840, 2160)}) {
        WritePictures(folder.path(), 1, size);
        const QString path = folder.path() + u"/photo00.jpg"_s;
        std::vector<double> whole, reduced;
        for (int i = 0; i < rounds; ++i) {
            double before = ThreadCpuMs();
            const QImage scaled = PictureDecoder::DecodePicture(path).value().scaled(
                kArea, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            whole.push_back(ThreadCpuMs() - before);
            before = ThreadCpuMs();
            // The image is thrown away; only the time taken counts.
            PictureDecoder::DecodePicture(path, fit);
            reduced.push_back(ThreadCpuMs() - before);
        }
        std::sort(whole.begin(), whole.end());
        std::sort(reduced.begin(), reduced.end());
        std::printf("  %4d x %4d: whole then scaled %.1f, reduced while decoding %.1f\n",
                    size.width(), size.height(), whole[whole.size() / 2],
                    reduced[reduced.size() / 2]);
    }
}
