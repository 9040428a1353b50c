// Search of the whole textbook: which page comes first for a query on the sample course,
// Russian word forms, the charsets pages come in, the text a page gives and the pages its
// links add, slide shows and PDFs among them.
#include "screens/ContentPath.h"
#include "screens/TextbookPages.h"
#include "search/DocumentText.h"
#include "search/PageText.h"
#include "search/SearchIndex.h"
#include "tests/support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using search::Charset;

namespace {
// Decodes by the view's length, since a string_view need not end in a null character.
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The pages the program indexes, with their owners, under a content root.
std::vector<search::Source> sources(const QString& root)
{
    // Each entry carries the page's full path, the screen that owns it and its caption, in the
    // order of the program's own table, so the sample tests index what the program would.
    std::vector<search::Source> out;
    for (const screens::TextbookPage& p : screens::textbookPages())
        out.push_back({screens::contentPath(root, p.document), text(p.screen), text(p.caption)});
    return out;
}

// Maps the main alphabet by its offset: ж, U+0436, is 0x26 past А and becomes 0xE6. Ё and ё lie
// outside that run in both encodings and need cases of their own. Other non-ASCII characters turn
// into a question mark, so a fixture that uses them loses them without an error.
QByteArray cp1251(const QString& s)
{
    // Cyrillic letters only, as the fixtures use them: А..я at 0xC0..0xFF, Ё and ё.
    QByteArray out;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out += char(u);
        else if (u >= 0x0410 && u <= 0x044F)
            out += char(0xC0 + (u - 0x0410));
        else if (u == 0x0401)
            out += char(0xA8);
        else if (u == 0x0451)
            out += char(0xB8);
        else
            out += '?';
    }
    return out;
}

// A match names its page by position in pages(), so it has to be paired with the index that
// produced it. Folders are dropped, which makes pages of the same name in different folders look
// alike.
QString fileOf(const search::SearchIndex& index, const search::Match& m)
{
    return QFileInfo(index.pages()[std::size_t(m.page)].path).fileName();
}

// Keeps the order find() returns, so callers can check ranking as well as membership.
QStringList filesFor(const search::SearchIndex& index, const QString& query)
{
    QStringList files;
    for (const search::Match& m : index.find(query))
        files << fileOf(index, m);
    return files;
}

// Builds the extracted form directly, with no HTML parsing, so the index tests control the exact
// text, runs of blanks included.
search::PageText page(const QString& title, const QString& body)
{
    search::PageText t;
    t.title = title;
    t.text = body;
    return t;
}
// A zip package of the entries (name, text, how many times the text is written), deflated,
// as Office writes one.
using ZipEntries = QList<std::tuple<QString, QByteArray, int>>;
// Returns false when python3 cannot be started, runs past 30 seconds or exits with an error;
// callers wrap it in QVERIFY. The entries' order in the list is their order in the package, which
// the slide order test relies on.
bool writeZip(const QString& path, const ZipEntries& entries)
{
    // Neither zipfile nor QFile creates missing folders, so the parent is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QJsonArray list;
    // The data travels as a JSON string and so has to be valid UTF-8 text. The repeat count is
    // sent as a number and applied in Python: a 64 MB entry costs only 1 MB on the pipe.
    for (const auto& [name, data, times] : entries)
        list.append(QJsonArray{name, QString::fromUtf8(data), times});
    QProcess python;
    python.start(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import json, sys, zipfile\n"
                           "a = json.load(sys.stdin)\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                           "    for name, text, times in a:\n"
                           "        z.writestr(name, text * times)\n"),
            path});
    python.write(QJsonDocument(list).toJson());
    // json.load reads to the end of its input, so without closing the channel the script would
    // wait until the timeout.
    python.closeWriteChannel();
    return python.waitForFinished(30000) && python.exitCode() == 0;
}

// Gives one slide with one text body, each string a paragraph of its own.
QByteArray slideXml(const QStringList& paragraphs)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:sld "
                     "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                     "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">"
                     "<p:cSld><p:spTree><p:sp><p:txBody>";
    for (const QString& p : paragraphs) {
        xml += "<a:p>";
        // A run split in two, as PowerPoint splits one at a change of font.
        const qsizetype half = p.size() / 2;
        // The halves carry no blank between them, so a reader that parts runs with spaces would
        // break "первый" into "пер" and "вый" and fail the tests. Escaping keeps the XML well
        // formed when a paragraph holds & or <.
        xml += "<a:r><a:t>" + p.left(half).toHtmlEscaped().toUtf8() + "</a:t></a:r>";
        xml += "<a:r><a:t>" + p.mid(half).toHtmlEscaped().toUtf8() + "</a:t></a:r></a:p>";
    }
    return xml + "</p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
}

// A one-page PDF of ASCII lines in a standard font, with its cross-reference table.
QByteArray pdf(const QByteArray& title, const QList<QByteArray>& lines)
{
    // Sets a 12 point font, the start position and a line step of 14. The ' operator after each
    // string moves to the next line and shows the text there. The strings are not escaped, so
    // lines must not hold unbalanced parentheses or backslashes.
    QByteArray content = "BT /F1 12 Tf 72 720 Td 14 TL";
    for (const QByteArray& l : lines)
        content += " (" + l + ") '";
    content += " ET";
    const QByteArray page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                            "/Resources << /Font << /F1 5 0 R >> >> >>";
    // An object's number is its position here plus one, and references such as 4 0 R are written
    // by hand; reordering the list or inserting into it means renumbering them. Object 6 is the
    // title that the trailer's /Info points at.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        page,
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
            + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Title (" + title + ") >>",
    };
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is written, because the table has to point at the
        // first byte of its "n 0 obj" line. The first one is 9, the length of the header line.
        offsets << out.size();
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The count is one more than the objects, 7 for the 6 here, because entry 0 is the head of the
    // free list.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Cross-reference entries have a fixed width of 20 bytes: ten digits of offset, then ten more
    // characters up to and including the line break. The padding and the blank before the break
    // are both part of that.
    for (qsizetype o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1)
        + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
} // namespace

// The sample index is built once and only read afterwards, by samplePages and firstDocument. The
// other tests make their own small index or call the extractor directly, so they depend neither on
// the sample index nor on one another.
class TestSearch : public QObject {
    Q_OBJECT
    search::SearchIndex m_sample;

private slots:
    // Qt Test runs this before the other slots and skips them if it fails, so a missing sample
    // folder shows up as one clear failure here and not as many empty searches.
    void initTestCase()
    {
        const QString root = QStringLiteral(TEXTBOOK_SAMPLE_CONTENT);
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/1/lab5.htm")));
        m_sample = search::SearchIndex::build(sources(root), root);
    }

    // The 22 documents and the eleven topics; the sample's pages link only one another.
    void samplePages()
    {
        QCOMPARE(m_sample.pages().size(), std::size_t(33));
        // Collects an owner for each lab1.htm entry, so the comparison below fails both when the
        // page is missing and when it is indexed twice.
        QStringList owners;
        for (const search::Page& p : m_sample.pages()) {
            QVERIFY2(!p.title.isEmpty(), qPrintable(p.path));
            // Linked marks pages found by following links. Here each page is opened by a screen
            // itself, so none may carry it.
            QVERIFY(!p.linked);
            if (QFileInfo(p.path).fileName() == QLatin1String("lab1.htm"))
                owners << p.owner;
        }
        // Shown by the one screen both practicums open it in.
        QCOMPARE(owners, QStringList{QStringLiteral("Form10")});
    }

    // Each row gives a query, the file that has to rank first and the screen that shows it. Lower
    // matches are not checked, so ranking changes below the top do not fail this test.
    void firstDocument_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("owner");
        // clang-format off
        QTest::newRow("a word of a title") << "Освещение" << "lab7.htm" << "Form19";
        QTest::newRow("other forms of the words") << "источником света" << "lab7.htm" << "Form19";
        QTest::newRow("upper case") << "ЧАСТИЦЫ" << "lab13.htm" << "Form25";
        QTest::newRow("plural of a topic's title") << "кривые Безье" << "t4.htm" << "Form16";
        QTest::newRow("ё typed as е") << "твердых тел" << "lab14.htm" << "Form26";
        QTest::newRow("е typed as ё") << "трассировкё лучей" << "t11.htm" << "Form16";
        QTest::newRow("windows-1251 page: interior") << "интерьера" << "Unix.htm" << "Form7";
        QTest::newRow("windows-1251 page: cameras") << "камерами" << "lab8.htm" << "Form20";
        QTest::newRow("windows-1251 page: skeleton") << "скелетная анимация" << "lab12.htm"
                                                     << "Form24";
        QTest::newRow("windows-1251 topic") << "модель Фонга" << "t6.htm" << "Form16";
        QTest::newRow("booleans") << "булевых операций" << "4.htm" << "Form6";
        QTest::newRow("the contents") << "содержание" << "Str.Vzl.htm" << "Form16";
        QTest::newRow("methodological instructions") << "методические указания" << "ukaz.htm"
                                                     << "Form28";
        // clang-format on
    }
    void firstDocument()
    {
        // A debugging aid: with SEARCH_SHOW set to a query, its matches are printed with weight,
        // word and snippet. It runs once for each row and has no effect on the result.
        if (qEnvironmentVariableIsSet("SEARCH_SHOW"))
            for (const auto& m : m_sample.find(qEnvironmentVariable("SEARCH_SHOW")))
                qInfo() << fileOf(m_sample, m) << m.weight << m.word << m.snippet;
        QFETCH(QString, query);
        QFETCH(QString, first);
        QFETCH(QString, owner);
        const std::vector<search::Match> matches = m_sample.find(query);
        // An empty result ends the test here, before front() is called on it.
        QVERIFY2(!matches.empty(), qPrintable(query));
        QCOMPARE(fileOf(m_sample, matches.front()), first);
        QCOMPARE(m_sample.pages()[std::size_t(matches.front().page)].owner, owner);
        QVERIFY2(matches.front().snippet.contains(QLatin1String("<b>")),
            qPrintable(matches.front().snippet));
        QVERIFY(!matches.front().word.isEmpty());
    }

    // "модели" finds the word's forms, and after them the longer words made from it.
    void wordForms_data()
    {
        // Matching by word beginnings works one way: "модели" also reaches "моделирование", but
        // "моделирования" must not reach "модель". The ё rows ask for both spellings to count as
        // the same letter.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("модели") << "модели" << QStringList{"model", "models", "modelling"};
        QTest::newRow("Модель") << "Модель" << QStringList{"model", "models", "modelling"};
        QTest::newRow("моделирования") << "моделирования" << QStringList{"modelling"};
        QTest::newRow("ёлка, typed with е") << "елки" << QStringList{"fir"};
        QTest::newRow("елка, typed with ё") << "Ёлкой" << QStringList{"fir"};
        QTest::newRow("no such word") << "кашалот" << QStringList{};
        QTest::newRow("only punctuation") << "?!" << QStringList{};
    }
    void wordForms()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, order);
        search::SearchIndex index;
        // Titles are left empty so that only the body text decides the ranking.
        const auto add = [&](const char* name, const QString& body) {
            index.add({QStringLiteral("/f/") + name + QStringLiteral(".htm"), "Form9", "c"},
                page(QString(), body));
        };
        // This page is added first and has its word twice, yet has to come last for "модели":
        // neither the order of adding nor the number of occurrences may lift a longer word above a
        // true form.
        add("modelling",
            QStringLiteral("Моделирование интерьера и его сцены, снова моделирование."));
        add("models", QStringLiteral("Построение моделей из сплайнов."));
        add("model", QStringLiteral("Полигональная модель состоит из вершин."));
        add("fir", QStringLiteral("Зелёная ёлка."));
        // Shares no word with the queries, so its name in a result would mean a false match.
        add("none", QStringLiteral("Ничего общего."));
        QStringList files;
        for (const QString& f : filesFor(index, query))
            files << QFileInfo(f).completeBaseName();
        // The two forms of the word weigh alike: their order is the index's to choose.
        if (files.size() == 3 && order.size() == 3) {
            QCOMPARE(files.last(), order.last());
            QCOMPARE(QSet<QString>(files.begin(), files.begin() + 2),
                QSet<QString>(order.begin(), order.begin() + 2));
        } else {
            // Also takes the cases where the number of results is wrong: two files found against
            // three expected fail here as unequal lists.
            QCOMPARE(files, order);
        }
    }

    // The word a chosen match is looked for with in the page, as the page writes it.
    void wordToFind_data()
    {
        // The third column is the exact piece of the page's text that the match must report, so it
        // keeps the page's word form, capitals and blanks, whatever the query looked like.
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("word");
        // clang-format off
        QTest::newRow("another form") << "Строим модели и модель." << "моделей" << "модели";
        QTest::newRow("capitals kept") << "Модель готова." << "модель" << "Модель";
        QTest::newRow("with ё") << "Зелёная ёлка." << "елки" << "ёлка";
        QTest::newRow("a longer word only") << "Моделирование сцены." << "модели" << "Моделирование";
        // The longer word stands earlier in the text, so taking the first hit would give
        // "Моделирование"; a form of the query's word goes before it.
        QTest::newRow("a form before a longer word") << "Моделирование модели." << "модель"
                                                    << "модели";
        QTest::newRow("second word of the query") << "Только камеры." << "свет камера" << "камеры";
        // "Анимация" also stands alone at the start of the body. The pair is still preferred,
        // since both query words meet there in the same order.
        QTest::newRow("the words side by side")
            << "Анимация сцены. Скелетная анимация персонажа." << "скелетную анимацию"
            << "Скелетная анимация";
        // clang-format on
        QTest::newRow("side by side across a tag's blank")
            << "Об этом: анимация   Скелетная, и т. д."
            << "анимация скелетная"
            << "анимация   Скелетная";
        // The comma and "а потом" keep the words apart, so one must be picked. "анимация" is in
        // both test pages and "скелетная" in one, which makes the latter the better mark.
        QTest::newRow("apart: the rarer word") << "Анимация, а потом скелетная модель."
                                               << "скелетная анимация"
                                               << "скелетная";
        // Both query words are forms of one word and do not stand side by side in the text, so the
        // first occurrence is reported.
        QTest::newRow("the same word twice") << "Модель и модели."
                                             << "модель модели"
                                             << "Модель";
    }
    void wordToFind()
    {
        QFETCH(QString, body);
        QFETCH(QString, query);
        QFETCH(QString, word);
        search::SearchIndex index;
        index.add({"/p.htm", "Form9", "c"}, page(QString(), body));
        // Makes "анимация" the commoner word.
        index.add({"/q.htm", "Form9", "c"}, page(QString(), QStringLiteral("анимация")));
        const auto matches = index.find(query);
        QVERIFY(!matches.empty());
        // The second page matches some of the queries too, so the test first makes sure the word
        // comes from the page under test.
        QCOMPARE(fileOf(index, matches.front()), QStringLiteral("p.htm"));
        // The comparison is exact: for the row with three blanks between the words, all three have
        // to come back, as the text holds them.
        QCOMPARE(matches.front().word, word);
    }

    void snippet()
    {
        search::SearchIndex index;
        index.add({"/p.htm", "Form9", "c"},
            page(QStringLiteral("Заголовок"),
                QStringLiteral("Если a < b & c > d, то строим <модели> сцены.")));
        const auto matches = index.find(QStringLiteral("модель"));
        // The count is checked before front() so that an empty result fails and does not crash.
        QCOMPARE(matches.size(), std::size_t(1));
        const QString s = matches.front().snippet;
        // The page's own angle brackets come out as entities while the <b> around the hit stays
        // real markup. Escaping after marking would spoil the mark, and not escaping would let
        // page text act as tags.
        QVERIFY2(s.contains(QStringLiteral("&lt;<b>модели</b>&gt;")), qPrintable(s));
        QVERIFY2(s.contains(QStringLiteral("a &lt; b &amp; c &gt; d")), qPrintable(s));
    }

    // The same phrase goes through in several encodings, so one expected text serves all the rows;
    // only the reported charset differs. The enum is passed as an int, which Qt Test can store and
    // print without a declaration.
    void charset_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("charset");
        const QString word = QStringLiteral("Ёжик в тумане");
        const QByteArray w1251 = cp1251(word);
        const QByteArray utf8 = word.toUtf8();
        QTest::newRow("declared windows-1251, http-equiv")
            << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
                + w1251
            << int(Charset::Windows1251);
        QTest::newRow("declared cp1251, meta charset, upper case")
            << "<META CHARSET='CP1251'><p>" + w1251 << int(Charset::Windows1251);
        QTest::newRow("windows-1251, undeclared") << "<p>" + w1251 << int(Charset::Windows1251);
        QTest::newRow("UTF-8, undeclared") << "<p>" + utf8 << int(Charset::Utf8);
        QTest::newRow("UTF-8, declared")
            << "<meta charset=\"utf-8\"><p>" + utf8 << int(Charset::Utf8);
        // The byte-order mark outranks the declaration: the page says windows-1251 but has to be
        // read as UTF-8.
        QTest::newRow("UTF-8 with a byte-order mark, declared otherwise")
            << "\xEF\xBB\xBF<meta charset=\"windows-1251\"><p>" + utf8 << int(Charset::Utf8);
        // The declaration is wrong about these bytes. The letters form valid UTF-8 sequences, and
        // that has to win over the stated charset, or the text would come out as pairs of wrong
        // letters.
        QTest::newRow("converted to UTF-8, windows-1251 still declared")
            << "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
                + utf8
            << int(Charset::Utf8);
        QTest::newRow("converted to UTF-8, cp1251 still declared in a meta charset")
            << "<META CHARSET=cp1251><p>" + utf8 << int(Charset::Utf8);
        // Other covers a charset that is neither of the two named ones. The declaration still has
        // to be honoured when decoding, since this row is held to the same expected text.
        QTest::newRow("KOI8-R, declared") << "<meta charset=\"koi8-r\"><p>"
                + QByteArray("\xb3\xd6\xc9\xcb \xd7 \xd4\xd5\xcd\xc1\xce\xc5")
                                          << int(Charset::Other);
    }
    void charset()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, charset);
        const search::PageText t = search::extractText(bytes);
        QCOMPARE(int(t.charset), charset);
        QCOMPARE(t.text, QStringLiteral("Ёжик в тумане"));
    }

    // What a page asks for besides its text, each by its kind, as the page writes it.
    void references()
    {
        const search::PageText t = search::extractText(
            "<html><head><link rel=\"StyleSheet\" href=\"s.css\"><link rel=\"icon\" href=\"i.ico\">"
            "<script src=\"menu.js\"></script></head><body background=\"fon.jpg\">"
            "<table><tr><td background=\"cell.gif\"><a href=\"lab2.htm\">x</a>"
            "<img src=\"lab2.files/image001.gif\"><input type=\"image\" src=\"go.gif\">"
            "<iframe src=\"toc.htm\"></iframe><embed src=\"cube.swf\">"
            "<object data=\"teapot.wrl\"></object><map><area href=\"t1.htm\"></map>"
            "</td></tr></table></body></html>");
        using K = search::ReferenceKind;
        QList<std::pair<K, QString>> got;
        for (const search::Reference& r : t.references)
            got.append({r.kind, r.address});
        // References come in document order. The rel value is matched whatever its case, the icon
        // link is left out, and backgrounds and image inputs count as pictures just as img does.
        // Addresses stay relative, as written.
        const QList<std::pair<K, QString>> expected{{K::Style, "s.css"}, {K::Script, "menu.js"},
            {K::Picture, "fon.jpg"}, {K::Picture, "cell.gif"}, {K::Link, "lab2.htm"},
            {K::Picture, "lab2.files/image001.gif"}, {K::Picture, "go.gif"}, {K::Frame, "toc.htm"},
            {K::Embed, "cube.swf"}, {K::Embed, "teapot.wrl"}, {K::Link, "t1.htm"}};
        QCOMPARE(got, expected);
    }

    void pageText_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");
        // The script holds a "<p>" inside a string, which must not open a paragraph. The title is
        // reported separately and does not appear in the text.
        QTest::newRow("scripts, styles and drawings are not text")
            << QByteArray("<title>Т</title><style>p{color:red}</style><script>var x='<p>'</script>"
                          "<p>видно</p><svg><text>Box</text></svg><noscript>нет</noscript>")
            << "Т"
            << "видно" << QStringList{};
        // Only block elements and table cells put a blank between words: "мо" and the bold "дель"
        // have to join into "модель". The cells are never closed, and the next <td> still parts
        // them.
        QTest::newRow("blocks part words, inline elements do not")
            << QByteArray("<p>раз</p><p>два</p>мо<b>дель</b><table><tr><td>три<td>четыре</table>")
            << ""
            << "раз два модель три четыре" << QStringList{};
        // simplified() turns the no-break space into an ordinary one, so the extracted text is
        // expected to hold a plain blank there. The alt text joins the words around the picture as
        // if it were written in the page.
        QTest::newRow("entities, and a picture's words")
            << QByteArray("<p>a&amp;b&nbsp;c &lt;d&gt;</p><img src=x.png alt=\"рисунок куба\">")
            << "" << QString::fromUtf8("a&b\u00a0c <d> рисунок куба").simplified() << QStringList{};
        // The second anchor has a name but no href and gives no link. Percent escapes are left
        // undecoded; resolving them is up to whoever follows the address.
        QTest::newRow("links, frames and areas, as written")
            << QByteArray("<a href=\"t1.htm\">1</a><a name=x> 2</a><iframe src=\"f.htm\"></iframe>"
                          "<map><area href=\"Pravila%20zachity.htm\"></map>")
            << ""
            << "1 2" << QStringList{"t1.htm", "f.htm", "Pravila%20zachity.htm"};
        // 3000 divs left open are still read to the bottom, so the depth bound has to lie above
        // that.
        QByteArray deep;
        for (int i = 0; i < 3000; ++i)
            deep += "<div><p><br>";
        QTest::newRow("nested deep") << deep + "дно"
                                     << ""
                                     << "дно" << QStringList{};
        // Far past the depth bound the reader has to stop without exhausting the stack, keeping
        // the word it met before the nesting.
        QByteArray huge = "<p>начало";
        for (int i = 0; i < 100000; ++i)
            huge += "<div>";
        QTest::newRow("nested deeper than a page does: read up to there")
            << huge + "дно"
            << ""
            << "начало" << QStringList{};
        QTest::newRow("plain text") << QByteArray("просто  текст\r\nбез разметки") << ""
                                    << "просто текст без разметки" << QStringList{};
    }
    void pageText()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        const search::PageText t = search::extractText(html);
        QCOMPARE(t.title, title);
        QCOMPARE(t.text, text);
        QCOMPARE(t.links, links);
    }

    // What one page may cost the index is bounded: past the bounds it is read in part, what
    // came before kept.
    void boundsOfAPage_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("partial");
        QTest::newRow("a course page") << QByteArray("<p>начало <b>и</b> конец") << false;
        // Filler is added until the size passes kMaxPageBytes, so the closing word lies beyond the
        // bound whatever its value. The filler is real words in paragraphs, so it is the length
        // that stops the reader and not the depth.
        QByteArray longPage = "<p>начало ";
        while (longPage.size() <= search::kMaxPageBytes)
            longPage += "<p>abc def ghi ";
        QTest::newRow("longer than the bound") << longPage + "конец" << true;
        // 5000 open divs are too deep where the 3000 in pageText_data are not, so these two tests
        // bracket the depth limit. A change to the limit has to stay between them or move both.
        QByteArray deep = "<p>начало ";
        for (int i = 0; i < 5000; ++i)
            deep += "<div>";
        QTest::newRow("deeper than the bound") << deep + "конец" << true;
        // One pass, however many tags never close.
        QTest::newRow("tags that never close, to the bound") << "<p>начало "
                + QByteArray("<a<b<c").repeated(int(search::kMaxPageBytes / 6))
                + "конец" << true;
    }
    // The row of unclosed tags repeats 6 bytes kMaxPageBytes / 6 times. Rounding down loses at
    // most 5 bytes and the opening "<p>начало " adds 16, so its last word is past the bound too.
    void boundsOfAPage()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, partial);
        const search::PageText t = search::extractText(html);
        QCOMPARE(t.partial, partial);
        QVERIFY(t.text.startsWith(QStringLiteral("начало")));
        // The last word has to be there exactly when the page is not reported as partial, so a
        // page that is cut without being flagged fails as well.
        QCOMPARE(t.text.endsWith(QStringLiteral("конец")), !partial);
    }

    // The index reads what the views read: a page whose path leads out of the content folder
    // through a link, named by a screen or linked from a page, is left out; so is all but the
    // beginning of a page too long to read whole.
    void readsOnlyInsideTheFolder_data()
    {
        // Each row names one page as the only source; what gets indexed beyond it comes from its
        // links. In the last row the word not to be found is the page's own ending, past the size
        // bound, and not a file outside.
        QTest::addColumn<QString>("source"); // relative to the course, the page a screen opens
        QTest::addColumn<QStringList>("indexed"); // relative to the course
        QTest::addColumn<QString>("secret"); // a word of a file outside, never found
        QTest::newRow("a screen's page links to a file outside")
            << "t1.htm" << QStringList{} << "тайна";
        QTest::newRow("a page in a folder that links outside")
            << "out/secret.htm" << QStringList{} << "тайна";
        QTest::newRow("a linked page links to a file outside")
            << "linking.htm" << QStringList{"linking.htm", "inner.htm"} << "тайна";
        QTest::newRow("a link inside the folder is followed")
            << "alias.htm" << QStringList{"alias.htm"} << "тайна";
        QTest::newRow("a page longer than the bound: its beginning")
            << "long.htm" << QStringList{"long.htm"} << "хвост";
    }
    void readsOnlyInsideTheFolder()
    {
        QFETCH(QString, source);
        QFETCH(QStringList, indexed);
        QFETCH(QString, secret);
        QTemporaryDir dir;
        const QString r = dir.path() + QStringLiteral("/course");
        // A sibling of the course folder, so it is reachable through the links made below but lies
        // outside the root passed to build().
        const QString outside = dir.path() + QStringLiteral("/home");
        QVERIFY(testing::writeFile(outside + "/secret.htm", "<title>тайна</title>тайна пароль"));
        QVERIFY(QDir().mkpath(r));
        // Three cases of a link on disk: a file leading out, a whole folder leading out, and one
        // that stays inside. The first two have to be refused although their own paths begin with
        // the root, so comparing path prefixes without resolving links would not be enough.
        QVERIFY(QFile::link(outside + "/secret.htm", r + "/t1.htm"));
        QVERIFY(QFile::link(outside, r + "/out"));
        QVERIFY(QFile::link(r + "/inner.htm", r + "/alias.htm"));
        QVERIFY(testing::writeFile(r + "/inner.htm", "пароль внутри"));
        // Links to both forbidden routes and to one allowed page, so the row shows that a refused
        // link does not stop the others from being followed.
        QVERIFY(testing::writeFile(r + "/linking.htm",
            "<a href=\"t1.htm\">1</a><a href=\"out/secret.htm\">2</a><a href=\"inner.htm\">3</a> "
            "пароль"));
        QByteArray longPage = "<p>пароль ";
        while (longPage.size() <= search::kMaxPageBytes)
            longPage += "<p>abc def ghi ";
        QVERIFY(testing::writeFile(r + "/long.htm", longPage + "хвост"));

        const search::SearchIndex index = search::SearchIndex::build(
            {{r + '/' + source, "Form9", "Лабораторная работа №2"}}, r);
        QStringList got;
        for (const search::Page& p : index.pages())
            got << QDir(r).relativeFilePath(p.path);
        // The alias is listed under its own path, not under that of the file it points to.
        QCOMPARE(got, indexed);
        QVERIFY(index.find(secret).empty());
        // The file outside holds "пароль" as well, and so does each page that may be indexed. The
        // count therefore rises if the outside file slips in and falls if an allowed page lost its
        // text.
        QCOMPARE(int(index.find(QStringLiteral("пароль")).size()), int(indexed.size()));
    }

    // The pages one link away are read too, and shown by the screen whose page links them.
    // The pages its links reach are read too, and shown by the screen whose page links them.
    void linkedPages()
    {
        QTemporaryDir dir;
        const QString r = dir.path() + QStringLiteral("/course");
        // Mixes links to follow with links to drop: a web address, a fragment of the same page, a
        // missing file, a picture and a path above the root. The escapes %F2%E5%F1%F2 are
        // windows-1251 bytes for "тест", not UTF-8. SUB/B.HTM is the first link again in other
        // letter case and must not add a second entry.
        QVERIFY(testing::writeFile(r + "/a.htm",
            "<a href=\"sub/b.htm#part\">b</a><a href=\"http://example.org/c.htm\">c</a>"
            "<a href=\"#top\">top</a><a href=\"missing.htm\">m</a><a href=\"pic.png\">p</a>"
            "<a href=\"d%20e.htm\">de</a><a href=\"s.htm\">s</a><a href=\"../outside.htm\">o</a>"
            "<a href=\"%F2%E5%F1%F2.htm\">windows-1251</a><a href=\"SUB/B.HTM\">again</a>"
            "<a href=\"Sub/Deeper.HTM\">letter case</a>"));
        QVERIFY(testing::writeFile(
            r + "/sub/b.htm", "<title>Б</title>страница бэ <a href=\"../FAR.htm\">far</a>"));
        QVERIFY(testing::writeFile(dir.path() + "/outside.htm", "страница вне курса"));
        QVERIFY(testing::writeFile(r + "/тест.htm", "проверка"));
        QVERIFY(testing::writeFile(r + "/sub/deeper.htm", "глубже"));
        // Written in windows-1251 with no declaration, so finding its word later shows that linked
        // pages go through the same charset detection.
        QVERIFY(testing::writeFile(r + "/d e.htm", cp1251(QStringLiteral("<p>страница дэ"))));
        QVERIFY(testing::writeFile(r + "/far.htm", "далеко"));
        // It is both linked from a.htm and a source itself, so it has to keep its own owner,
        // Form16, and not be marked as linked. It links "d e.htm" too, but a.htm comes earlier and
        // its Form9 gets that page.
        QVERIFY(testing::writeFile(r + "/s.htm", "<a href=\"d%20e.htm\">de</a> источник"));
        // Bait: if the web address were taken for a path inside the course, this file would be
        // found and indexed.
        QVERIFY(testing::writeFile(r + "/example.org/c.htm", "чужой сайт"));
        // The third source has no file behind it; it is expected to be left out without spoiling
        // the rest.
        const search::SearchIndex index = search::SearchIndex::build(
            {
                {r + "/a.htm", "Form9", "Лабораторная работа №2"},
                {r + "/s.htm", "Form16", "Тезисы лекций"},
                {r + "/nothing.htm", "Form7", "нет"},
            },
            r);
        QStringList got;
        for (const search::Page& p : index.pages())
            got << QDir(r).relativeFilePath(p.path) + QLatin1Char(' ') + p.owner
                    + (p.linked ? QStringLiteral(" linked") : QString());
        // To any depth, nearest first: far.htm is linked from a linked page.
        QCOMPARE(got,
            (QStringList{"a.htm Form9", "s.htm Form16", "sub/b.htm Form9 linked",
                "d e.htm Form9 linked", "тест.htm Form9 linked", "sub/deeper.htm Form9 linked",
                "far.htm Form9 linked"}));
        // Sorted because the ranking of the two pages is not what is tested. "outside.htm" holds
        // the word too and would appear here if the link above the root were followed.
        QStringList found = filesFor(index, QStringLiteral("страницы"));
        found.sort();
        QCOMPARE(found, (QStringList{"b.htm", "d e.htm"}));
        // The positions rely on the order compared above. A page without a title element is listed
        // under its file name, as the next line expects.
        QCOMPARE(index.pages()[2].title, QStringLiteral("Б"));
        QCOMPARE(index.pages()[3].title, QStringLiteral("d e.htm"));
    }

    // A frameset lab: the pages behind its table of contents are read, each to be shown in
    // the frameset, in the frame it opens in.
    void framePages()
    {
        QTemporaryDir dir;
        const QString r = dir.path() + QStringLiteral("/course");
        // The top page has no text of its own, only two named frames; those names are what the
        // links' targets refer to.
        QVERIFY(testing::writeFile(r + "/lab4.htm",
            "<frameset cols=\"200,*\"><frame name=\"toc\" src=\"lab4/toc.htm\">"
            "<frame name=\"main\" src=\"lab4/intro.htm\"></frameset>"));
        // Covers the three ways a link picks its place: a named frame, no target, which stays in
        // the frame of the linking page, and _top, which leaves the frameset.
        QVERIFY(testing::writeFile(r + "/lab4/toc.htm",
            "<a href=\"part1.htm\" target=\"main\">1</a><a href=\"menu.htm\">menu</a>"
            "<a href=\"whole.htm\" target=\"_top\">whole</a>"));
        // The base element gives a target to links that have none, so part2.htm opens in main
        // although this page itself sits in toc.
        QVERIFY(testing::writeFile(
            r + "/lab4/menu.htm", "<base target=\"main\"><a href=\"part2.htm\">2</a>"));
        QVERIFY(testing::writeFile(r + "/lab4/intro.htm", "введение"));
        QVERIFY(testing::writeFile(r + "/lab4/part1.htm", "<a href=\"part3.htm\">3</a>"));
        QVERIFY(testing::writeFile(r + "/lab4/part2.htm", "каустика"));
        QVERIFY(testing::writeFile(r + "/lab4/part3.htm", "третья"));
        QVERIFY(testing::writeFile(r + "/lab4/whole.htm", "целиком"));
        const search::SearchIndex index = search::SearchIndex::build(
            {{r + "/lab4.htm", "Form10", "Лабораторная работа №4"}}, r);
        // Writes each page as path, frameset and frame, or "alone" when the frameset is empty. For
        // instance part3.htm, linked without a target from part1.htm, inherits main.
        QStringList got;
        for (const search::Page& p : index.pages())
            got << QDir(r).relativeFilePath(p.path) + QLatin1Char(' ')
                    + (p.frameset.isEmpty()
                            ? QStringLiteral("alone")
                            : QDir(r).relativeFilePath(p.frameset) + QLatin1Char('#') + p.frame);
        QCOMPARE(got,
            (QStringList{"lab4.htm alone", "lab4/toc.htm lab4.htm#toc",
                "lab4/intro.htm lab4.htm#main", "lab4/part1.htm lab4.htm#main",
                "lab4/menu.htm lab4.htm#toc", "lab4/whole.htm alone",
                "lab4/part3.htm lab4.htm#main", "lab4/part2.htm lab4.htm#main"}));
        QCOMPARE(filesFor(index, QStringLiteral("каустика")), QStringList{"part2.htm"});
    }

    // What a slide show gives the index: its slides' words in slide order, one paragraph a
    // line, its title; a show past the bounds read in part; what is no show, nothing.
    void slideShowText_data()
    {
        // The read column tells whether a result is expected; when it is false, the columns after
        // it are not looked at.
        QTest::addColumn<ZipEntries>("entries");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // its beginning
        QTest::addColumn<bool>("partial");
        const QByteArray core = "<cp:coreProperties xmlns:cp=\"urn:cp\" "
                                "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                                "<dc:title>Кривые и поверхности</dc:title></cp:coreProperties>";
        // Slide 10 is stored first and slide 1 last. The order has to be by number, 1, 2, 10;
        // sorting the names as text would put 10 before 2. The .rels entry sits under the slides
        // folder too but is no slide.
        QTest::newRow("slides in their order, not the zip's")
            << ZipEntries{{"ppt/slides/slide10.xml", slideXml({"десятый"}), 1},
                   {"ppt/slides/slide2.xml", slideXml({"второй слайд", "Безье"}), 1},
                   {"ppt/slides/slide1.xml", slideXml({"первый"}), 1},
                   {"ppt/slides/_rels/slide1.xml.rels", "<x/>", 1}, {"docProps/core.xml", core, 1}}
            << true << "Кривые и поверхности"
            << "первый\nвторой слайд\nБезье\nдесятый\n"
            << false;
        // A sound package of another kind gives no result at all, which is different from a show
        // with empty text.
        QTest::newRow("a zip with no slides")
            << ZipEntries{{"word/document.xml", "<w/>", 1}} << false << ""
            << "" << false;
        // 64 MB of one paragraph, deflated to a few hundred kilobytes.
        QTest::newRow("a slide past the bound: its beginning")
            << ZipEntries{{"ppt/slides/slide1.xml", slideXml({"начало"}), 1},
                   {"ppt/slides/slide2.xml", "<a:p><a:t>много ", 1},
                   {"ppt/slides/slide3.xml", QByteArray(1 << 20, 'x'), 64}}
            << true << ""
            << "начало\n"
            << true;
    }
    void slideShowText()
    {
        QFETCH(ZipEntries, entries);
        QFETCH(bool, read);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, partial);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/show.ppsx");
        QVERIFY(writeZip(path, entries));
        const std::optional<search::PageText> got = search::slideShowText(path);
        QCOMPARE(got.has_value(), read);
        // Ends the row where no show was expected, since the optional must not be read when empty.
        if (!got)
            return;
        QCOMPARE(got->title, title);
        // Compares the beginning only, because the row past the bound goes on after it. The
        // failure message is cut to 200 characters to keep a huge text out of the log.
        QVERIFY2(got->text.startsWith(text), qPrintable(got->text.left(200)));
        QCOMPARE(got->partial, partial);
        // The bound applies to the unpacked text, not to the file: a package of a few hundred
        // kilobytes can unfold to 64 MB.
        QVERIFY(got->text.size() <= search::kMaxSlideShowBytes);
    }

    // Slide shows and PDFs a page links are read for their text, inside the course only; the
    // course's own slide shows too, each shown by the screen named for it.
    void documents_data()
    {
        QTest::addColumn<QString>("link"); // as the page writes it
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("found"); // relative to the course; empty: nothing
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        // The kinds are passed as ints like the charsets above. The local pdf hides the helper
        // function of the same name within this function.
        const int show = int(search::DocumentKind::SlideShow);
        const int pdf = int(search::DocumentKind::Pdf);
        QTest::newRow("a slide show the page links")
            << "shows/Show%201.pptx"
            << "вращения"
            << "shows/Show 1.pptx" << show << "Show 1.pptx";
        QTest::newRow("a PDF the page links") << "docs/guide.pdf"
                                              << "Bresenham"
                                              << "docs/guide.pdf" << pdf << "Line drawing";
        QTest::newRow("a PDF's second line") << "docs/guide.pdf"
                                             << "antialiasing"
                                             << "docs/guide.pdf" << pdf << "Line drawing";
        QTest::newRow("a PDF outside the course") << "../secret.pdf"
                                                  << "classified"
                                                  << "" << pdf << "";
        QTest::newRow("a slide show that is no zip") << "broken.ppsx"
                                                     << "сломано"
                                                     << "" << show << "";
        QTest::newRow("a PDF that is no PDF") << "broken.pdf"
                                              << "broken"
                                              << "" << pdf << "";
        // The page's link is empty here, so the show can only be found as a source of its own, the
        // second one given to build().
        QTest::newRow("the course's own slide show")
            << ""
            << "Декартова"
            << "Present/1.ppsx" << show << "Основы трёхмерной графики";
    }
    void documents()
    {
        QFETCH(QString, link);
        QFETCH(QString, query);
        QFETCH(QString, found);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString r = dir.path() + QStringLiteral("/course");
        // All files are written for each row and only the link in lab.htm changes, so a document
        // is found because it is linked and not because it lies in the folder. This package has no
        // docProps/core.xml, hence the file name as its expected title.
        QVERIFY(writeZip(r + "/shows/Show 1.pptx",
            {{"ppt/slides/slide1.xml", slideXml({"Вращения", "кватернионы и углы Эйлера"}), 1}}));
        QVERIFY(testing::writeFile(r + "/docs/guide.pdf",
            pdf("Line drawing", {"The Bresenham algorithm", "and antialiasing"})));
        // A sound PDF whose text could be read, so finding nothing is due to its place above the
        // root and not to its format.
        QVERIFY(testing::writeFile(dir.path() + "/secret.pdf", pdf("Secret", {"classified"})));
        QVERIFY(testing::writeFile(r + "/broken.ppsx", "сломано, не zip"));
        QVERIFY(testing::writeFile(r + "/broken.pdf", "%PDF-1.4 broken"));
        // QFile::copy does not create folders, so the target's has to exist first.
        QVERIFY(QDir().mkpath(r + "/Present"));
        QVERIFY(QFile::copy(
            QStringLiteral(TEXTBOOK_SAMPLE_CONTENT "/Present/1.ppsx"), r + "/Present/1.ppsx"));
        QVERIFY(testing::writeFile(
            r + "/lab.htm", "<p>лабораторная <a href=\"" + link.toUtf8() + "\">документ</a>"));
        const search::SearchIndex index
            = search::SearchIndex::build({{r + "/lab.htm", "Form9", "Лабораторная работа №2"},
                                             {r + "/Present/1.ppsx", "Form31", "Презентации"}},
                r);
        const std::vector<search::Match> matches = index.find(query);
        // For the broken files this also shows that raw bytes are not indexed as text in place of
        // a failed reading. The word "broken" stands in the lab page's href too, and an address
        // must not count as page text.
        if (found.isEmpty()) {
            QVERIFY(matches.empty());
            return;
        }
        // Exactly one match: the lab page only links the document and must not be found by the
        // document's words.
        QCOMPARE(int(matches.size()), 1);
        const search::Page& page = index.pages()[std::size_t(matches.front().page)];
        QCOMPARE(QDir(r).relativeFilePath(page.path), found);
        QCOMPARE(int(page.kind), kind);
        QCOMPARE(page.title, title);
        QVERIFY(matches.front().snippet.contains(QStringLiteral("<b>")));
    }
};

// Provides a QCoreApplication without a GUI, so these tests, which read files and start python3,
// also run on a machine with no display.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
