#include "screens/Unit31.h"

#include "core/desktop/Application.h"
#include "core/desktop/DocumentOpener.h"
#include "core/desktop/Error.h"
#include "files/ContentFiles.h"
#include "files/ContentNames.h"
#include "screens/ContentPath.h"

#include <QFileInfo>
#include <QPointer>

using namespace presentation;

namespace {
using C = ControlDescription<TForm31>;

constexpr FontDescription Title{
    "Monotype Corsiva", -24, ColorName::Blue, platform::Bold | platform::Italic, Charset::Russian};

constexpr C controls[] = {
    {.name = "Image8",
        .kind = ControlKind::Picture,
        .bounds = {0, 0, 1016, 695},
        .align = Align::Client,
        .picture = PictureAsset::MenuBackdrop,
        .flags = Stretch | AutoSize},
    plate("Image9", {273, 103, 252, 50}),
    caption("Label6", {322, 116, 150, 28}, "Презентация 1", &Title, &TForm31::Label6Click),
    plate("Image1", {273, 167, 252, 50}),
    caption("Label1", {322, 180, 150, 28}, "Презентация 2", &Title, &TForm31::Label1Click),
    plate("Image2", {273, 231, 252, 50}),
    caption("Label2", {322, 244, 150, 28}, "Презентация 3", &Title, &TForm31::Label2Click),
    plate("Image3", {273, 295, 252, 50}),
    caption("Label3", {322, 308, 150, 28}, "Презентация 4", &Title, &TForm31::Label3Click),
    plate("Image4", {274, 361, 252, 50}),
    caption("Label28", {320, 371, 150, 28}, "Презентация 5", &Title, &TForm31::Label28Click),
    plate("Image5", {592, 433, 134, 56}),
    caption("Label4", {613, 446, 99, 34}, "Закрыть", &Title, &TForm31::Label4Click, Cancel),
};

constexpr ScreenDescription<TForm31> design{
    .name = "Form31",
    .className = "TForm31",
    .caption = "Презентации",
    .borderStyle = BorderStyle::Sizeable,
    .position = {0, 8},
    .size = {1024, 728},
    .outerSize = true,
    .align = Align::None,
    .autoScroll = true,
    .controls = controls,
};
} // namespace

TForm31::TForm31()
    : Form(QStringLiteral("Form31"))
{
}

const ScreenDescription<TForm31>& TForm31::description()
{
    return design;
}

// The window steps aside while the desktop starts the slide show's program, and does not
// wait for it. A missing file, or a type no program is registered for, would fail unseen
// inside the desktop: those are told instead, and nothing is handed over. Which program the
// desktop would take is asked without holding up the screen; the answer finishes the click.
void TForm31::openSlideShow(std::string_view literal)
{
    const QString path = files::textPath(screens::contentFile(screens::contentRoot(), literal));
    if (!QFileInfo(path).isFile())
        throw platform::Error(QStringLiteral("Не найден файл презентации «%1».").arg(path));
    platform::Application::instance().documents().findProgram(
        path, [self = QPointer<TForm31>(this), path](const std::optional<QString>& program) {
            if (self)
                platform::Application::instance().run([&] { self->handOver(path, program); });
        });
}

void TForm31::handOver(const QString& path, const std::optional<QString>& program)
{
    if (program && program->isEmpty())
        throw platform::Error(QStringLiteral(
            "Не установлена программа для показа презентаций (файлов .ppsx). Установите, "
            "например, LibreOffice Impress: пакет libreoffice-impress."));
    // The answer may come after the screen was closed: a hidden screen stays as it is.
    const bool stepAside = isShown();
    if (stepAside)
        setMinimizedState(true);
    platform::Application::instance().documents().open(path);
    if (stepAside)
        setMinimizedState(false);
}

// clang-format off
void TForm31::Label6Click() { openSlideShow(files::slideShow("\\Present\\1.ppsx")); }
void TForm31::Label1Click() { openSlideShow(files::slideShow("\\Present\\2.ppsx")); }
void TForm31::Label2Click() { openSlideShow(files::slideShow("\\Present\\3.ppsx")); }
void TForm31::Label3Click() { openSlideShow(files::slideShow("\\Present\\4.ppsx")); }
void TForm31::Label28Click() { openSlideShow(files::slideShow("\\Present\\5.ppsx")); }
void TForm31::Label4Click() { closeScreen(); }
// clang-format on
