/*
 * Shows the lecture theses: a column of topic captions beside a browser view, all laid out in a
 * constant table. FormCreate stores the content root, opens the first page, scales the form and
 * then lets the reader size it. Each caption's click passes its page to showTopic, which resolves
 * it against the stored root and replaces the page in the view. The root must therefore be stored
 * before the first call to showTopic.
 */
#include "screens/Unit16.h"

#include "core/presentation/ScreenScaling.h"
#include "files/ContentFiles.h"
#include "screens/ContentPath.h"
#include "web/BrowserView.h"

using namespace presentation;

namespace {
// The content root as it was when the screen was created: every topic resolves against
// it, wherever the current directory has gone since.
QByteArray& thesesRoot()
{
    // One value for the whole process, not one for each form: it starts empty, and a later
    // FormCreate overwrites it for any form that reads it.
    static QByteArray root;
    return root;
}

using C = ControlDescription<TForm16>;
using platform::Bold;
using platform::Italic;

// The table holds this font's address, so it must stay at namespace scope: a constant expression
// can point only to objects with static storage.
constexpr FontDescription Topic{
    "Monotype Corsiva", -27, ColorName::Blue, Bold | Italic, Charset::Russian};

// A plate comes before the caption lying on it. Label1, for example, spans 52 to 138 across and 62
// to 95 down, inside Image4's 12 to 176 and 56 to 102. Plate numbers do not follow topic numbers:
// Image4 is under topic 1, Image2 under topic 2. The plates end at 14 + 164 = 178 at most, clear
// of the browser view, which begins at 190.
constexpr C controls[] = {
    {.name = "Image1",
        .kind = ControlKind::Picture,
        .bounds = {0, 0, 1025, 41},
        .picture = PictureAsset::BannerStrip,
        .flags = Stretch | SpanWidth},
    plate("Image4", {12, 56, 164, 46}),
    plate("Image2", {12, 113, 164, 46}),
    plate("Image3", {12, 171, 164, 46}),
    plate("Image5", {13, 232, 164, 46}),
    plate("Image6", {13, 292, 164, 46}),
    plate("Image7", {14, 353, 164, 46}),
    plate("Image8", {14, 414, 164, 46}),
    plate("Image9", {14, 474, 164, 45}),
    plate("Image10", {14, 534, 164, 46}),
    plate("Image11", {14, 593, 164, 46}),
    plate("Image12", {14, 652, 164, 46}),
    caption("Label1", {52, 62, 86, 33}, "Тема 1", &Topic, &TForm16::Label1Click, WordWrap,
        &TForm16::Label1MouseMove),
    caption("Label2", {48, 118, 86, 33}, "Тема 2", &Topic, &TForm16::Label2Click, WordWrap,
        &TForm16::Label2MouseMove),
    caption("Label3", {51, 176, 86, 33}, "Тема 3", &Topic, &TForm16::Label3Click, WordWrap,
        &TForm16::Label3MouseMove),
    caption("Label4", {50, 239, 86, 33}, "Тема 4", &Topic, &TForm16::Label4Click, 0,
        &TForm16::Label4MouseMove),
    caption("Label5", {50, 298, 86, 33}, "Тема 5", &Topic, &TForm16::Label5Click, 0,
        &TForm16::Label5MouseMove),
    caption("Label6", {51, 359, 86, 33}, "Тема 6", &Topic, &TForm16::Label6Click, 0,
        &TForm16::Label6MouseMove),
    caption("Label7", {47, 419, 86, 33}, "Тема 7", &Topic, &TForm16::Label7Click, 0,
        &TForm16::Label7MouseMove),
    caption("Label8", {51, 479, 86, 33}, "Тема 8", &Topic, &TForm16::Label8Click, 0,
        &TForm16::Label8MouseMove),
    caption("Label9", {50, 539, 86, 33}, "Тема 9", &Topic, &TForm16::Label9Click, 0,
        &TForm16::Label9MouseMove),
    caption("Label10", {47, 598, 99, 33}, "Тема 10", &Topic, &TForm16::Label10Click, 0,
        &TForm16::Label10MouseMove),
    caption("Label11", {43, 658, 99, 33}, "Тема 11", &Topic, &TForm16::Label11Click, 0,
        &TForm16::Label11MouseMove),
    {.name = "Image13",
        .kind = ControlKind::Picture,
        .bounds = {425, 5, 196, 30},
        .picture = PictureAsset::BackButton,
        .flags = AutoSize | Cancel,
        .onClick = &TForm16::Image13Click,
        .onMouseMove = &TForm16::Image13MouseMove},
    {.name = "WebBrowser1", .kind = ControlKind::BrowserView, .bounds = {190, 41, 832, 670}},
};

constexpr ScreenDescription<TForm16> design{
    .name = "Form16",
    .className = "TForm16",
    .caption = "Тезисы лекций",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {251, 145},
    .size = {736, 710},
    .align = Align::Client,
    .onCreate = &TForm16::FormCreate,
    .controls = controls,
};
} // namespace

TForm16::TForm16()
    : Form(QStringLiteral("Form16"))
{
}

// The reference stays valid for the whole run, since the design is a constant with static storage.
const ScreenDescription<TForm16>& TForm16::description()
{
    return design;
}

void TForm16::FormCreate()
{
    // Has to come first: showTopic reads this root, and before the first assignment it is empty.
    thesesRoot() = screens::contentRoot();
    // The opening page belongs to no topic, so once a topic is chosen no caption leads back to it.
    showTopic(files::page("\\1\\Str.Vzl.htm"));
    // Scaling goes before the two bounds are read below, so allowReaderSizing gets them as they
    // are after it.
    applyWideScreenScale(*this);
    // Beside the 3D editor: the reader may size and tile the theses, topics and all.
    allowReaderSizing(*this, find(QStringLiteral("Image13"))->bounds(),
        find(QStringLiteral("WebBrowser1"))->layoutBounds());
}

// Takes a literal with backslashes, such as \1\t1.htm. With the root /home/course, contentFile
// looks for /home/course/1/t1.htm, ignoring letter case, and gives that plain join when nothing
// matches.
void TForm16::showTopic(std::string_view literal)
{
    findAs<platform::BrowserView>(QStringLiteral("WebBrowser1"))
        ->navigate(thesesRoot(), screens::contentFile(thesesRoot(), literal));
}

// The name must be that of a control in the table, because the result of find is used without a
// test.
void TForm16::handCursor(const char* control)
{
    find(QLatin1String(control))->setCursor(platform::Cursor::HandPoint);
}

// clang-format off
void TForm16::Label1Click() { showTopic(files::page("\\1\\t1.htm")); }
// Caption and page numbers agree from 1 to 11, so a renumbered caption needs its page changed with
// it.
void TForm16::Label2Click() { showTopic(files::page("\\1\\t2.htm")); }
void TForm16::Label3Click() { showTopic(files::page("\\1\\t3.htm")); }
void TForm16::Label4Click() { showTopic(files::page("\\1\\t4.htm")); }
void TForm16::Label5Click() { showTopic(files::page("\\1\\t5.htm")); }
void TForm16::Label6Click() { showTopic(files::page("\\1\\t6.htm")); }
void TForm16::Label7Click() { showTopic(files::page("\\1\\t7.htm")); }
void TForm16::Label8Click() { showTopic(files::page("\\1\\t8.htm")); }
void TForm16::Label9Click() { showTopic(files::page("\\1\\t9.htm")); }
void TForm16::Label10Click() { showTopic(files::page("\\1\\t10.htm")); }
void TForm16::Label11Click() { showTopic(files::page("\\1\\t11.htm")); }

// The handlers get no argument telling which control was hit, so each names its own.
void TForm16::Label1MouseMove() { handCursor("Label1"); }
void TForm16::Label2MouseMove() { handCursor("Label2"); }
void TForm16::Label3MouseMove() { handCursor("Label3"); }
void TForm16::Label4MouseMove() { handCursor("Label4"); }
void TForm16::Label5MouseMove() { handCursor("Label5"); }
void TForm16::Label6MouseMove() { handCursor("Label6"); }
void TForm16::Label7MouseMove() { handCursor("Label7"); }
void TForm16::Label8MouseMove() { handCursor("Label8"); }
void TForm16::Label9MouseMove() { handCursor("Label9"); }
void TForm16::Label10MouseMove() { handCursor("Label10"); }
void TForm16::Label11MouseMove() { handCursor("Label11"); }
// clang-format on

void TForm16::Image13Click()
{
    closeScreen();
}

void TForm16::Image13MouseMove()
{
    handCursor("Image13");
}
