/*
 * Plays the course's video clips inside a panel, with a column of captions to choose from. Each
 * caption hands its file to playClip, which points the shared player mp1 at the panel, opens the
 * clip and stretches it over the panel. A connection made in the constructor refits the clip
 * whenever the client area changes. The picture under the column pauses on a click and plays on a
 * double click, and the back button closes the screen and stops the player.
 */
#include "screens/Unit29.h"

#include "core/forms/Panel.h"
#include "core/presentation/ScreenScaling.h"
#include "files/ContentFiles.h"
#include "files/ContentNames.h"
#include "player/MediaPlayer.h"
#include "screens/ContentPath.h"

using namespace presentation;

namespace {
using C = ControlDescription<TForm29>;
using platform::Bold;
using platform::Italic;

constexpr FontDescription Title{
    "Monotype Corsiva", -21, ColorName::Blue, Bold | Italic, Charset::Russian};
// For the prompt to choose a video, written across the panel in which the clips are shown.
constexpr FontDescription PanelCaption{
    "Monotype Corsiva", -96, ColorName::Aqua, Bold | Italic, Charset::Russian};

// clang-format off
constexpr C controls[] = {
    {.name = "image4", .kind = ControlKind::Picture, .bounds = {0, 0, 1014, 703},
     .align = Align::Client, .picture = PictureAsset::BannerStrip, .flags = Stretch},
    // Neither stretched nor sized to its picture: the 48 x 48 picture is drawn from the
    // box's corner and loses its last row to the 47-pixel height.
    {.name = "image2", .kind = ControlKind::Picture, .bounds = {72, 624, 49, 47},
     .picture = PictureAsset::PausePlayButton,
     .hint = "Один щелчек \"Пауза\" Двойной щелчек \"Воспроизведение\"",
     .onClick = &TForm29::image2Click, .onDblClick = &TForm29::image2DblClick},
    plate("image1", {6, 64, 185, 43}),
    caption("Label1", {56, 72, 67, 25}, "Видео 1", &Title, &TForm29::Label1Click),
    {.name = "image3", .kind = ControlKind::Picture, .bounds = {425, 13, 196, 30},
     .picture = PictureAsset::BackButton, .flags = AutoSize | Cancel, .onClick = &TForm29::image3Click,
     .onMouseMove = &TForm29::image3MouseMove},
    plate("image6", {6, 120, 185, 43}),
    plate("image7", {6, 176, 185, 43}),
    plate("image8", {6, 232, 185, 43}),
    plate("image9", {6, 288, 185, 43}),
    plate("image10", {6, 344, 185, 43}),
    plate("image11", {6, 400, 185, 43}),
    plate("image12", {6, 456, 185, 43}),
    plate("image13", {6, 512, 185, 43}),
    plate("image14", {6, 568, 185, 43}),
    caption("Label2", {56, 127, 67, 25}, "Видео 2", &Title, &TForm29::Label2Click),
    caption("Label3", {56, 183, 67, 25}, "Видео 3", &Title, &TForm29::Label3Click),
    caption("Label4", {56, 239, 67, 25}, "Видео 4", &Title, &TForm29::Label4Click),
    caption("Label5", {56, 295, 67, 25}, "Видео 5", &Title, &TForm29::Label5Click),
    caption("Label6", {56, 351, 67, 25}, "Видео 6", &Title, &TForm29::Label6Click),
    caption("Label7", {56, 407, 67, 25}, "Видео 7", &Title, &TForm29::Label7Click),
    caption("Label8", {56, 463, 67, 25}, "Видео 8", &Title, &TForm29::Label8Click),
    caption("Label9", {56, 519, 67, 25}, "Видео 9", &Title, &TForm29::Label9Click),
    caption("Label10", {56, 575, 77, 25}, "Видео 10", &Title, &TForm29::Label10Click),
    {.name = "pnl1", .kind = ControlKind::Panel, .bounds = {197, 57, 817, 585},
     .caption = "Выберите видео", .font = &PanelCaption, .color = ColorName::None},
    {.name = "mp1", .kind = ControlKind::MediaButtons, .bounds = {24, 14, 57, 30},
     .mediaButtons = platform::MediaPlay | platform::MediaPause},
};
// clang-format on

constexpr ScreenDescription<TForm29> design{
    .name = "Form29",
    .className = "TForm29",
    .caption = "Видеоуроки",
    .borderStyle = BorderStyle::ToolWindow,
    .position = {214, 47},
    .size = {1014, 703},
    .align = Align::Client,
    .onCreate = &TForm29::FormCreate,
    .controls = controls,
};
} // namespace

// The form is also the connection's context object, so Qt drops the connection when the form is
// destroyed and the captured pointer is not used after that.
TForm29::TForm29()
    : Form(QStringLiteral("Form29"))
{
    // The panel is cut to the client area; a clip showing in it follows, so it stays whole.
    connect(this, &Form::clientAreaChanged, this, [this] {
        // Looked up here rather than through mp1(), which dereferences at once: the connection
        // exists from construction on, so the handler tests both controls before using them.
        platform::MediaPlayer* player = findAs<platform::MediaPlayer>(QStringLiteral("mp1"));
        auto* panel = findAs<platform::Panel>(QStringLiteral("pnl1"));
        // An empty rectangle means playClip has not yet fitted a clip, and there is nothing to
        // refit.
        if (player && panel && !player->displayRect().isEmpty())
            player->setDisplayRect(panel->clientRect());
    });
}

const ScreenDescription<TForm29>& TForm29::description()
{
    return design;
}

// Needs mp1 to exist already, so call it from handlers and not from the constructor.
platform::MediaPlayer& TForm29::mp1() const
{
    return *findAs<platform::MediaPlayer>(QStringLiteral("mp1"));
}

// Opens no clip: the panel keeps its prompt until a caption is clicked.
void TForm29::FormCreate()
{
    applyWideScreenScale(*this);
}

// The new clip is stretched over the panel only once it plays, whatever its own size.
void TForm29::playClip(std::string_view literal)
{
    auto& panel = *findAs<platform::Panel>(QStringLiteral("pnl1"));
    platform::MediaPlayer& player = mp1();
    // The panel is set as the display before the clip is opened.
    player.setDisplay(&panel);
    // Read again for each clip, unlike the theses' root, so a clip is sought under the directory
    // that is current at the click.
    const QByteArray root = screens::contentRoot();
    player.setFileName(files::textPath(screens::contentFile(root, literal)));
    // Lets go of the previous clip before opening the new one. The first choice comes through here
    // too, with no clip opened before it.
    player.close();
    player.open();
    player.play();
    // Fits the clip to the panel's present size; from here on the rectangle is normally not empty,
    // so the constructor's handler keeps it fitted.
    player.setDisplayRect(panel.clientRect());
}

// clang-format off
void TForm29::Label1Click() { playClip(files::clip("\\Video\\1.avi")); }
// The space before the extension is part of the name looked up; the other nine names have none.
void TForm29::Label2Click() { playClip(files::clip("\\Video\\2 .avi")); }
void TForm29::Label3Click() { playClip(files::clip("\\Video\\3.avi")); }
void TForm29::Label4Click() { playClip(files::clip("\\Video\\4.avi")); }
void TForm29::Label5Click() { playClip(files::clip("\\Video\\5.avi")); }
void TForm29::Label6Click() { playClip(files::clip("\\Video\\6.avi")); }
void TForm29::Label7Click() { playClip(files::clip("\\Video\\7.avi")); }
void TForm29::Label8Click() { playClip(files::clip("\\Video\\8.avi")); }
void TForm29::Label9Click() { playClip(files::clip("\\Video\\9.avi")); }
void TForm29::Label10Click() { playClip(files::clip("\\Video\\10.avi")); }

// Not a toggle: another single click asks for a pause again, and only the double click resumes. If
// a double click also delivers a click first, pause runs before play and the clip ends up playing.
void TForm29::image2Click() { mp1().pause(); }
void TForm29::image2DblClick() { mp1().play(); }
// clang-format on

void TForm29::image3Click()
{
    closeScreen();
    // Runs after closeScreen, so the form and its controls must still exist when that call
    // returns.
    mp1().stop();
}

void TForm29::image3MouseMove()
{
    findAs<platform::Picture>(QStringLiteral("image3"))->setCursor(platform::Cursor::HandPoint);
}
