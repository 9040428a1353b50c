/*
 * Enlarges built forms in two stages: first by T / 13, the text height at the display's resolution
 * over the designed one, then by a capped percentage for wide screens. Both stages go through
 * scaleControls() and end by fitting controls to the resized client area. T is measured with a
 * font height derived from the resolution alone, so it stays the same after a form has been
 * scaled.
 */
#include "core/presentation/ScreenScaling.h"

#include "core/desktop/Application.h"
#include "core/desktop/Desktop.h"
#include "core/forms/Form.h"
#include "core/math/Scaling.h"

#include <QFontMetrics>
#include <QMenuBar>
#include <QWidget>

namespace presentation {

namespace {
int resolution()
{
    return platform::Application::exists()
        ? platform::Application::instance().desktop().logicalDpi()
        : DesignPixelsPerInch;
}

Bounds toBounds(const QRect& r)
{
    return {r.left(), r.top(), r.width(), r.height()};
}

void scaleControls(platform::Form& form, int m, int d, int ppi)
{
    for (const auto& c : form.controls()) {
        // The box is worked out before the font changes and set last, so the scaled layout wins
        // over any size the new font might give the control.
        const Bounds box = scaleBox(toBounds(c->layoutBounds()), m, d);
        if (auto* p = dynamic_cast<platform::Picture*>(c.get()))
            p->scalePicture(m, d);
        if (c->hasOwnFont()) {
            platform::Font f = c->font();
            f.height = scaleCharHeight(f.height, m, d, ppi);
            c->setFont(f);
        }
        c->setBounds(QRect(box.left, box.top, box.width, box.height));
    }
}
} // namespace

void scaleForm(platform::Form& form, int m, int d)
{
    if (m == d)
        return;
    const int ppi = resolution();
    scaleControls(form, m, d, ppi);
    // The menu bar's items grow with the captions below them.
    if (form.hasMenuBar()) {
        QFont f = form.menuBar()->font();
        // Multiplied before dividing, in floating point: 9 points at 125/100 give 11.25, while m /
        // d alone would be the integer 1.
        f.setPointSizeF(f.pointSizeF() * m / d);
        form.menuBar()->setFont(f);
    }
    // A form laid out by its outer size keeps its window size here, unlike in the load-time step.
    if (!form.hasOuterSize()) {
        const Size s = scaleSize({form.clientSize().width(), form.clientSize().height()}, m, d);
        form.setClientSize(QSize(s.width, s.height));
    }
    platform::Font f = form.screenFont();
    f.height = scaleCharHeight(f.height, m, d, ppi);
    form.setScreenFont(f);
    // Only now is the client area final, so controls that follow it must wait until here.
    for (const auto& c : form.controls())
        c->followClientArea();
}

namespace {
platform::Font loadTimeScreenFont(platform::Font f, int ppi)
{
    // Replaces the form's height instead of scaling it: 192 pixels per inch give -22 whatever it
    // was before.
    f.height = -MulDiv(11, ppi, DesignPixelsPerInch);
    return f;
}
} // namespace

int loadTimeTextHeight(const platform::Form& form)
{
    const int ppi = resolution();
    if (ppi == DesignPixelsPerInch)
        return DesignTextHeight;
    return QFontMetrics(loadTimeScreenFont(form.screenFont(), ppi).toQFont()).height();
}

bool scalesAtLoad()
{
    return resolution() != DesignPixelsPerInch;
}

void applyLoadTimeScaling(platform::Form& form)
{
    const int ppi = resolution();
    if (ppi == DesignPixelsPerInch)
        return;
    const platform::Font f = loadTimeScreenFont(form.screenFont(), ppi);
    form.setScreenFont(f);
    // The new font stays even if T comes out as designed; otherwise T = 16 turns a width of 130
    // into 160.
    const int t = QFontMetrics(f.toQFont()).height();
    if (t == DesignTextHeight)
        return;
    scaleControls(form, t, DesignTextHeight, ppi);
    // A window laid out by its outer size grows with its contents too.
    const QSize laid = form.hasOuterSize() ? form.outerSize() : form.clientSize();
    const Size s = scaleSize({laid.width(), laid.height()}, t, DesignTextHeight);
    if (form.hasOuterSize())
        form.setOuterSize(QSize(s.width, s.height));
    else
        form.setClientSize(QSize(s.width, s.height));
    for (const auto& c : form.controls())
        c->followClientArea();
}

namespace {
// The text height T of load-time scaling, for the screen font every screen has.
int screenTextHeight()
{
    const int ppi = resolution();
    if (ppi == DesignPixelsPerInch)
        return DesignTextHeight;
    const platform::Font screenFont{QStringLiteral("MS Sans Serif"), -11,
        platform::ColorName::WindowText, 0, platform::Charset::Default};
    return QFontMetrics(loadTimeScreenFont(screenFont, ppi).toQFont()).height();
}
} // namespace

double wideScreenFactor()
{
    if (!platform::Application::exists())
        return 1.0;
    const platform::Desktop& desktop = platform::Application::instance().desktop();
    return CappedWideScreenScale(
               desktop.primaryWidth(), desktop.primaryHeight(), screenTextHeight())
               .value_or(100)
        / 100.0;
}

double displayFactor()
{
    if (!platform::Application::exists())
        return 1.0;
    // T = 16 with a wide-screen factor of 1.25 gives about 1.54; the cast keeps 16 / 13 from
    // truncating to 1.
    return double(screenTextHeight()) / DesignTextHeight * wideScreenFactor();
}

void fitTextToDisplay(QWidget& widget)
{
    const double f = wideScreenFactor();
    if (f <= 1.0)
        return;
    // Starts from the widget's present font, so a second call would enlarge it again.
    QFont font = widget.font();
    font.setPointSizeF(font.pointSizeF() * f);
    widget.setFont(font);
}

void allowReaderSizing(platform::Form& form, const QRect& backButton, const QRect& page)
{
    // A column of text: some 320 CSS pixels wide, a dozen lines high, at the page's zoom.
    const double f = displayFactor();
    const int column = int(320 * f);
    const int lines = int(240 * f);
    // A button off the left edge gets its top gap, at most 16, on its right as well: 100 wide at
    // (10, 20), it needs 126.
    const int margin = backButton.left() > 0 ? qMin(backButton.top(), 16) : 0;
    form.setUserResizable(
        QSize(qMax(backButton.right() + 1 + margin, page.left() + column), page.top() + lines));
}

void applyWideScreenScale(platform::Form& form)
{
    const platform::Desktop& desktop = platform::Application::instance().desktop();
    // Without a percentage the form is left alone; 125 enlarges it by 125/100.
    if (const auto m = CappedWideScreenScale(
            desktop.primaryWidth(), desktop.primaryHeight(), loadTimeTextHeight(form)))
        scaleForm(form, *m, 100);
}

} // namespace presentation
