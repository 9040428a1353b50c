#pragma once

#include <QRect>

class QWidget;

namespace platform {
class Form;
}

namespace presentation {

// Scales every control of a form (hidden ones too), its menu bar's text, then its client
// area, then its own font, by m/d. The title bar is not touched.
void scaleForm(platform::Form& form, int m, int d);
// The load-time step for a display whose logical resolution is not 96 pixels per inch.
void applyLoadTimeScaling(platform::Form& form);
// Whether that step can change a form: the display's logical resolution is not the designed
// one. A form it leaves alone may go on the screen before all its controls are built.
bool scalesAtLoad();
// The height of the text "0" in the screen font as load-time scaling measures it: 13 at 96
// pixels per inch.
int loadTimeTextHeight(const platform::Form& form);
// The one factor sizes follow on this display: the load-time factor (T / 13) times the
// capped wide-screen percentage of the primary display. 1 on a 1024 x 768 display at 96
// pixels per inch. Page zoom and the program's own bars follow it.
double displayFactor();
// The part of the display's factor that text in points does not follow by itself: the
// capped wide-screen percentage, as a factor (1 where the screens are not enlarged).
double wideScreenFactor();
// Grows a widget's text (and with it whatever the widget sizes by its text: the find bar
// and its list, the seek strip) by that factor.
void fitTextToDisplay(QWidget& widget);
// Lets a screen that shows a page be sized and tiled by the reader, down to its back button
// beside a column of text.
void allowReaderSizing(platform::Form& form, const QRect& backButton, const QRect& page);
// The last step of a scaling screen's creation hook: enlarge by the wide-screen percentage
// of the primary display's present size, capped so that the design display fits it.
void applyWideScreenScale(platform::Form& form);

} // namespace presentation
