// Picture unscrambling: the stored form of a picture turns back into the picture exactly, and
// every stored picture file has the size, bit depth and layout the main window expects.

#include "common/PictureScramble.h"
#include "common/StoredPicture.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

namespace {

// The colour every stored picture paints its background in (shown as transparent).
constexpr QRgb BackgroundColour = 0xffeeeeee;

// A picture with a different colour at every pixel, so that any misplaced or wrongly inverted
// pixel shows.
QImage patternPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_BGR888);
    picture.fill(Qt::black);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             qRgb((x * 37 + y * 11) & 0xff, (x * 5 + y * 73) & 0xff,
                                  (x + y * 3 + 17) & 0xff));
    return picture;
}

bool sameRow(const QImage &a, const QImage &b, int y)
{
    for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y))
            return false;
    return true;
}

QRgb inverted(QRgb colour)
{
    return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour));
}

} // namespace

class TestPictureScramble : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void rowsChanged_data();
    void rowsChanged();
    void turnsAndInverts();
    void otherFormats_data();
    void otherFormats();
    void indexedPictureKeepsColours();
    void storedPictures_data();
    void storedPictures();
};

void TestPictureScramble::roundTrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // clang-format off
    const QList<QSize> sizes { { 1, 1 }, { 1, 5 }, { 2, 2 }, { 3, 7 }, { 5, 4 }, { 4, 9 },
                               { 7, 1 }, { 2, 3 }, { 6, 6 }, { 33, 17 }, { 560, 13 } };
    // clang-format on
    for (const QSize &size : sizes)
        QTest::addRow("%dx%d", size.width(), size.height()) << size.width() << size.height();
}

void TestPictureScramble::roundTrip()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const QImage original = patternPicture(width, height);

    QImage picture = original;
    prScramblePicture(picture);
    QCOMPARE(picture.format(), QImage::Format_BGR888);
    prUnscramblePicture(picture);
    QCOMPARE(picture, original);

    picture = original;
    prUnscramblePicture(picture);
    prScramblePicture(picture);
    QCOMPARE(picture, original);
}

void TestPictureScramble::rowsChanged_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("changedRows");
    QTest::newRow("one row") << 4 << 1 << QList<int> {0};
    QTest::newRow("two rows") << 4 << 2 << QList<int> {0};
    QTest::newRow("three rows") << 4 << 3 << QList<int> {0, 2};
    QTest::newRow("four rows") << 4 << 4 << QList<int> {0, 2};
    QTest::newRow("nine rows") << 3 << 9 << QList<int> {0, 2, 4, 6, 8};
    QTest::newRow("width 1") << 1 << 6 << QList<int> {0, 2, 4};
}

void TestPictureScramble::rowsChanged()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<int>, changedRows);
    const QImage original = patternPicture(width, height);

    for (const bool unscramble : {true, false}) {
        QImage picture = original;
        if (unscramble)
            prUnscramblePicture(picture);
        else
            prScramblePicture(picture);
        for (int y = 0; y < height; ++y)
            QVERIFY2(sameRow(picture, original, y) != changedRows.contains(y),
                     qPrintable(QStringLiteral("row %1").arg(y)));
    }
}

void TestPictureScramble::turnsAndInverts()
{
    // Unscrambling turns rows 0, 4, ... right and rows 2, 6, ... left, inverting each pixel.
    const QImage original = patternPicture(5, 7);
    QImage picture = original;
    prUnscramblePicture(picture);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            QRgb expected = original.pixel(x, y);
            if (y % 4 == 0)
                expected = inverted(original.pixel((x + 4) % 5, y));
            else if (y % 4 == 2)
                expected = inverted(original.pixel((x + 1) % 5, y));
            QCOMPARE(picture.pixel(x, y), expected);
        }
    }
    QImage single(1, 3, QImage::Format_BGR888);
    single.fill(QColor(10, 200, 30));
    prUnscramblePicture(single);
    QCOMPARE(single.pixel(0, 0), qRgb(245, 55, 225));
    QCOMPARE(single.pixel(0, 1), qRgb(10, 200, 30));
    QCOMPARE(single.pixel(0, 2), qRgb(245, 55, 225));
}

void TestPictureScramble::otherFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("RGB32") << int(QImage::Format_RGB32);
    QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
    QTest::newRow("RGB888") << int(QImage::Format_RGB888);
}

void TestPictureScramble::otherFormats()
{
    QFETCH(int, format);
    const QImage original = patternPicture(6, 5);
    QImage picture = original.convertToFormat(QImage::Format(format));
    prUnscramblePicture(picture);
    QCOMPARE(picture.format(), QImage::Format_BGR888);
    QImage expected = original;
    prUnscramblePicture(expected);
    QCOMPARE(picture, expected);
}

void TestPictureScramble::indexedPictureKeepsColours()
{
    const QList<QRgb> table {qRgb(0, 0, 0),      qRgb(255, 255, 255), qRgb(12, 34, 56),
                             qRgb(200, 100, 50), qRgb(243, 221, 199), qRgb(55, 155, 205)};
    QImage picture(7, 6, QImage::Format_Indexed8);
    picture.setColorTable(table);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            picture.setPixel(x, y, uint((x + 2 * y) % table.size()));
    const QImage original = picture;

    prUnscramblePicture(picture);
    QCOMPARE(picture.format(), QImage::Format_BGR888);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 7; ++x) {
            QRgb expected = original.pixel(x, y);
            if (y % 4 == 0)
                expected = inverted(original.pixel((x + 6) % 7, y));
            else if (y % 4 == 2)
                expected = inverted(original.pixel((x + 1) % 7, y));
            QCOMPARE(picture.pixel(x, y), expected);
        }
    }
}

void TestPictureScramble::storedPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    for (const StoredPictureInfo &info : StoredPictures) {
        QTest::newRow(info.name) << QString::fromLatin1(info.name) << info.size.width()
                                 << info.size.height() << info.bitsPerPixel;
    }
}

void TestPictureScramble::storedPictures()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    const QString path = QStringLiteral(WENDREL_SOURCE_DIR "/pictures/%1.bmp").arg(name);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() >= 54);
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); };
    const auto i32 = [&](int at) { return qFromLittleEndian<qint32>(bytes.constData() + at); };

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(14), 40u); // information header
    QCOMPARE(i32(18), width);
    QCOMPARE(i32(22), height); // positive: rows stored bottom-up
    QCOMPARE(int(u16(28)), bits);
    QCOMPARE(u32(30), 0u); // uncompressed
    const int rowBytes = (width * bits / 8 + 3) / 4 * 4;
    const quint32 tableEntries = bits == 8 ? 256 : 0;
    // Colours used: 0 means all; an 8-bit picture may also say 256.
    QVERIFY(u32(46) == 0 || (bits == 8 && u32(46) == 256));
    QCOMPARE(u32(10), 54 + tableEntries * 4); // pixel data right after the colour table
    QCOMPARE(qint64(bytes.size()), qint64(u32(10)) + qint64(rowBytes) * height);

    QImage picture;
    QVERIFY(picture.loadFromData(bytes, "BMP"));
    QCOMPARE(picture.size(), QSize(width, height));
    prUnscramblePicture(picture);
    QCOMPARE(picture.format(), QImage::Format_BGR888);
    QCOMPARE(picture.pixel(0, height - 1), BackgroundColour);
    // The background shows in the corners: the drawings keep clear of the edges there.
    QCOMPARE(picture.pixel(width - 1, height - 1), BackgroundColour);
}

QTEST_GUILESS_MAIN(TestPictureScramble)
#include "tst_picturescramble.moc"
