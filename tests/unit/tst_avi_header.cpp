// The AVI header reader on hand-made headers: files that are no AVI, headers cut off inside
// or after their stream lists, a palette picture beside a sound, and four-character codes.
#include "media/AviHeader.h"

#include <QtTest>
#include <string>

using platform::AviHeader;

namespace {
// Lowest byte first, as RIFF stores numbers: 40 becomes 28 00 00 00. The braces build the string
// from a list of chars, so zero bytes are kept and not taken for an end.
std::string le32(uint32_t v)
{
    return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}
std::string le16(uint16_t v)
{
    return {char(v & 0xff), char(v >> 8)};
}
// The size field counts the data without the pad byte that brings odd data to an even length: 3
// bytes of data give a size of 3 and 4 bytes after it.
std::string chunk(const std::string& id, const std::string& data)
{
    return id + le32(uint32_t(data.size())) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}
// The four-character type counts in the list's size: "movi" around a chunk of 40 bytes gives 44.
std::string list(const std::string& type, const std::string& data)
{
    return chunk("LIST", type + data);
}
// 4 + 4 + 48 = 56 bytes, the full length of an AVI stream header; all after the handler is zero.
std::string strh(const std::string& type, const std::string& handler)
{
    return chunk("strh", type + handler + std::string(48, '\0'));
}
// A picture's format: width, height, bits, compression, and its palette.
std::string bitmap(
    int32_t w, int32_t h, uint16_t bits, uint32_t compression, const std::vector<uint32_t>& palette)
{
    // These eleven fields make the 40 bytes that the first of them states. A negative height goes
    // through uint32_t unchanged in its bits: -120 is written as 0xFFFFFF88.
    std::string b = le32(40) + le32(uint32_t(w)) + le32(uint32_t(h)) + le16(1) + le16(bits)
        + le32(compression) + le32(0) + le32(0) + le32(0) + le32(uint32_t(palette.size()))
        + le32(0);
    for (uint32_t c : palette)
        b += le32(c);
    return chunk("strf", b);
}
// The size field leaves out its own 8 bytes of head, so a whole file is 8 bytes longer than it
// says.
std::string riff(const std::string& body, uint32_t extra = 0)
{
    return "RIFF" + le32(uint32_t(4 + body.size()) + extra) + "AVI " + body;
}
// The picture data stands last, so a cut near the end leaves the header whole. As a RIFF this is
// 374 bytes, the first stream's list starting at byte 88.
const std::string Clip
    = list("hdrl",
          chunk("avih", std::string(56, '\0'))
              + list(
                  "strl", strh("vids", "DIB ") + bitmap(160, -120, 8, 0, {0x00ff0000, 0x000000ff}))
              + list("strl",
                  strh("auds", std::string(4, '\0'))
                      + chunk("strf", le16(0x55) + std::string(16, '\0'))))
    + list("movi", chunk("00db", std::string(32, 'x')));
} // namespace

// Qt Test calls each slot ending in _data first to fill a table, then runs the slot of the same
// name once for each row.
class TestAviHeader : public QObject {
    Q_OBJECT

private slots:
    void files_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("fileSize"); // -1: as many bytes as given
        QTest::addColumn<bool>("riff");
        QTest::addColumn<bool>("cutOff");
        QTest::addColumn<int>("streams");
        const std::string whole = riff(Clip);
        // The length is passed on because the headers are full of zero bytes, at which a plain C
        // string would end.
        auto row = [](const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); };
        QTest::newRow("whole clip") << row(whole) << qint64(-1) << true << false << 2;
        QTest::newRow("no RIFF") << QByteArray("<html>not a clip</html>") << qint64(-1) << false
                                 << false << 0;
        QTest::newRow("a RIFF of sound")
            << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << qint64(-1) << false << false << 0;
        // The RIFF announces 16 + 8 = 24 bytes and only 16 are there, so it counts as an AVI that
        // is cut off.
        QTest::newRow("nothing after RIFF")
            << QByteArray("RIFF\x10\0\0\0AVI LIST", 16) << qint64(-1) << true << true << 0;
        // Byte 150 falls inside the first stream's "strh" chunk, which fills bytes 100 to 163; a
        // stream begun this way is not to be counted.
        QTest::newRow("cut inside the stream lists")
            << row(whole.substr(0, 150)) << qint64(150) << true << true << 0;
        QTest::newRow("header whole, pictures cut off")
            << row(whole.substr(0, whole.size() - 20)) << qint64(whole.size() - 20) << true << true
            << 2;
        QTest::newRow("more than the RIFF announces")
            << row(whole + "JUNK") << qint64(-1) << true << false << 2;
        // Sizes near 4 GiB: a step taken in 32 bits came round to where it started and the
        // walk never ended.
        QTest::newRow("chunk of 4 GiB after the RIFF")
            << row("RIFF" + le32(16) + "AVI JUNK" + le32(0xFFFFFFF8) + le32(0)) << qint64(-1)
            << true << true << 0;
        // The pad byte brings 0xFFFFFFF7 to 0xFFFFFFF8, and the chunk's head of 8 bytes brings the
        // step to 2^32, which is 0 in 32 bits.
        QTest::newRow("chunk of 4 GiB less one, odd")
            << row("RIFF" + le32(16) + "AVI JUNK" + le32(0xFFFFFFF7) + le32(0)) << qint64(-1)
            << true << true << 0;
        QTest::newRow("list of 4 GiB inside the header")
            << row(riff(list("hdrl", "LIST" + le32(0xFFFFFFF8) + "strl"))) << qint64(-1) << true
            << true << 0;
        // Here the stream list itself is whole and only a chunk in it runs past its end: the
        // stream still counts and the file is not cut off, unlike the row above.
        const std::string hugeInStream = list("strl", "strh" + le32(0xFFFFFFF8) + "vids");
        QTest::newRow("chunk of 4 GiB inside a stream list")
            << row(riff(list("hdrl", hugeInStream))) << qint64(-1) << true << false << 1;
        // What the fuzz target found in the walk of 32-bit steps: a run of chunks whose sizes
        // step round, the last of 0xFFFFFFF7 bytes.
        QTest::newRow("found by fuzzing: chunks that step round")
            << QByteArray::fromHex("5249464610000000415649204c49ffffffffffffffff99ffffffffffffff"
                                   "ffffffffffffffffffffffffffffffffff79ffffffffffffffffffffffff"
                                   "fffffffff7ffffffffffffffffffffff75ffffffffffffffffffffffffff"
                                   "ffffffffffffffffffffffff5354")
            << qint64(-1) << true << true << 0;
        QTest::newRow("RIFF of 4 GiB")
            << row("RIFF" + le32(0xFFFFFFFF) + "AVI " + Clip) << qint64(-1) << true << true << 2;
    }
    void files()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, fileSize);
        QFETCH(bool, riff);
        QFETCH(bool, cutOff);
        QFETCH(int, streams);
        // The sign is tested before the cast, since -1 as uint64_t would be a huge file size.
        const AviHeader h = platform::parseAviHeader(
            bytes.toStdString(), uint64_t(fileSize < 0 ? bytes.size() : fileSize));
        QCOMPARE(h.riff, riff);
        QCOMPARE(h.cutOff(), cutOff);
        QCOMPARE(int(h.streams.size()), streams);
    }

    void streamsOfAClip()
    {
        const std::string whole = riff(Clip);
        const AviHeader h = platform::parseAviHeader(whole, whole.size());
        // The declared size takes in the 8 bytes of the RIFF's head, so for a whole file it equals
        // the file's length.
        QCOMPARE(h.declaredSize, uint64_t(whole.size()));
        QCOMPARE(h.streams.size(), size_t(2));
        const platform::AviStream& v = h.streams[0];
        QCOMPARE(v.type, std::string("vids"));
        QCOMPARE(v.handler, std::string("DIB "));
        QCOMPARE(v.width, 160);
        QCOMPARE(v.height, -120);
        QCOMPARE(v.bitCount, 8);
        QCOMPARE(v.format, 0u);
        QCOMPARE(v.palette, (std::vector<uint32_t>{0x00ff0000, 0x000000ff}));
        QCOMPARE(h.streams[1].type, std::string("auds"));
        // For a sound the format is the 16-bit number that opens its "strf"; for the picture above
        // it is the compression.
        QCOMPARE(h.streams[1].format, 0x55u);
    }

    // A palette that claims more colours than there are, or lies past its chunk.
    void paletteStaysInsideItsChunk_data()
    {
        QTest::addColumn<uint>("headerSize");
        QTest::addColumn<uint>("colours");
        QTest::addColumn<int>("read");
        // The chunk holds 48 bytes, 40 of header and 8 of palette. The stated header size tells
        // where the palette starts, and what is left bounds the count: (48 - 40) / 4 = 2 colours
        // however many are claimed, and none from byte 48 on.
        QTest::newRow("as written") << 40u << 2u << 2;
        QTest::newRow("more colours than written") << 40u << 200u << 2;
        QTest::newRow("4 G colours") << 40u << 0xFFFFFFFFu << 2;
        QTest::newRow("header of 4 GiB") << 0xFFFFFFFFu << 2u << 0;
        QTest::newRow("header past the palette") << 48u << 2u << 0;
    }
    void paletteStaysInsideItsChunk()
    {
        QFETCH(uint, headerSize);
        QFETCH(uint, colours);
        QFETCH(int, read);
        std::string format = le32(headerSize) + le32(16) + le32(16) + le16(1) + le16(8) + le32(0)
            + le32(0) + le32(0) + le32(0) + le32(colours) + le32(0) + le32(0x00ff0000)
            + le32(0x000000ff);
        const std::string whole = riff(list("hdrl",
            chunk("avih", std::string(56, '\0'))
                + list("strl", strh("vids", "DIB ") + chunk("strf", format))));
        const AviHeader h = platform::parseAviHeader(whole, whole.size());
        QCOMPARE(h.streams.size(), size_t(1));
        QCOMPARE(int(h.streams[0].palette.size()), read);
    }

    // A picture of no size or no bits shows nothing: it is told apart.
    void emptyPicture_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("empty");
        // A negative height is a picture like any other; only zero makes it empty.
        QTest::newRow("a picture") << 160 << -120 << 24 << false;
        QTest::newRow("no width") << 0 << 120 << 24 << true;
        QTest::newRow("no height") << 160 << 0 << 24 << true;
        QTest::newRow("no bits") << 160 << 120 << 0 << true;
    }
    void emptyPicture()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bits);
        QFETCH(bool, empty);
        const std::string whole = riff(list("hdrl",
            chunk("avih", std::string(56, '\0'))
                + list("strl",
                    strh("vids", "XVID") + bitmap(width, height, uint16_t(bits), 0x44495658, {}))
                + list("strl",
                    strh("auds", std::string(4, '\0'))
                        + chunk("strf", le16(1) + std::string(16, '\0')))));
        const AviHeader h = platform::parseAviHeader(whole, whole.size());
        QCOMPARE(h.streams.size(), size_t(2));
        QCOMPARE(h.emptyPicture() != nullptr, empty);
        // The sound has no width, height or bits either, but it is no picture and so must not be
        // reported as an empty one.
        QCOMPARE(h.streams[1].emptyPicture(), false);
    }

    void fourCC_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QString>("text");
        // The lowest byte is the first character: 0x58 X, 0x56 V, 0x49 I, 0x44 D.
        QTest::newRow("Xvid") << uint(0x44495658) << "XVID";
        QTest::newRow("trailing blank") << uint(0x20424944) << "DIB";
        QTest::newRow("zero") << 0u << "0x00000000";
        // The lowest byte, 0x01, cannot be printed, so the whole code is given in hexadecimal with
        // eight digits, as for zero.
        QTest::newRow("unprintable") << uint(0x63626101) << "0x63626101";
    }
    void fourCC()
    {
        QFETCH(uint, code);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(platform::fourCC(code)), text);
    }
};

QTEST_GUILESS_MAIN(TestAviHeader)
#include "tst_avi_header.moc"
