// Prints how long the INI class takes per operation on a file of a few kilobytes, as the
// board and its dialogs use it: opened, a handful of keys read, closed again.
#include "config/GbkCodec.h"
#include "config/IniFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds an INI text with CRLF line ends: a leading comment, then `sections` numbered filler
// sections, each with a comment, a key with spaces around its equals sign and a quoted value.
// After them come the four sections holding the keys that Measure reads. With 0 sections the text
// therefore has four sections, which is why main prints sections + 4.
QString SampleText(int sections)
{
    QString text = u"; 电子显示牌参数\r\n"_s;
    for (int i = 0; i < sections; ++i) {
        text += u"[Extra%1]\r\n; 说明 %1\r\nName = 嶽麓山庄%1\r\nValue=\"%1\"\r\n\r\n"_s.arg(i);
    }
    text += u"[City]\r\nCode=101270101\r\n[connection]\r\n"
            u"constr=Provider=SQLite;Data Source=\r\nbasename=/opt/board\r\n"
            u"basepath=/Database.accdb\r\n[PicAlong]\r\nAlong=0\r\n[MoveShow]\r\n"
            u"Msg=温馨提示:请各位亲们保管好自己的贵重物品，以防遗失，谢谢！\r\n"_s;
    return text;
}

// Writes the bytes to the file unchanged, so each encoding is tested as stored. It returns without
// printing if the open fails or the write is short. Then it times 5000 open-and-five-read cycles
// and 200 single-key writes, and prints microseconds per operation.
void Measure(const char *name, const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return;
    file.close();

    constexpr int kOpens = 5000;
    QElapsedTimer timer;
    timer.start();
    // Adding up the lengths keeps the reads' results in use. Only the last digit of the sum is
    // printed.
    qsizetype sink = 0;
    for (int i = 0; i < kOpens; ++i) {
        const IniFile ini(path);
        sink += ini.Read(Settings::CityCode).size();
        sink += ini.Read(Settings::ConnStr).size();
        sink += ini.Read(Settings::BasePath).size();
        sink += ini.Read(Settings::PicAlong).size();
        sink += ini.Read(Settings::MoveMsg).size();
    }
    const double readUs = double(timer.nsecsElapsed()) / 1000.0 / kOpens;

    constexpr int kWrites = 200;
    timer.restart();
    for (int i = 0; i < kWrites; ++i) {
        // Each write builds a new IniFile, so the time covers opening the file as well as writing
        // and saving the key.
        IniFile(path).Write(Settings::MoveMsg, u"提示 %1"_s.arg(i));
    }
    const double writeUs = double(timer.nsecsElapsed()) / 1000.0 / kWrites;
    std::printf(
        "%-22s %6lld bytes  open + 5 reads: %8.1f us   write (synced save): %8.1f us  (%lld)\n",
        name, static_cast<long long>(bytes.size()), readUs, writeUs,
        static_cast<long long>(sink % 10));
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Params.ini"_s);
    // Every size is measured in both encodings on the same path. Measure truncates the file first,
    // so one run never reads another's bytes.
    for (int sections : {0, 40, 400}) {
        const QString text = SampleText(sections);
        Measure(qPrintable(u"GBK, %1 sections"_s.arg(sections + 4)), path, Gbk::Encode(text));
        Measure(qPrintable(u"UTF-8, %1 sections"_s.arg(sections + 4)), path, text.toUtf8());
    }
    return 0;
}
