#include "screens/DocumentViewer.h"

#include "core/presentation/Builder.h"
#include "core/presentation/ScreenScaling.h"
#include "screens/ContentPath.h"
#include "web/BrowserView.h"

namespace screens {

// Keeps a reference to the row, which must outlive the screen.
DocumentViewer::DocumentViewer(const ViewerRow& row)
    : Form(presentation::text(row.name))
    , m_row(row)
{
}

void DocumentViewer::FormCreate()
{
    // The view loads in the background; nothing here waits for it.
    auto* view = findAs<platform::BrowserView>(QStringLiteral("WebBrowser1"));
    const QByteArray root = contentRoot();
    view->navigate(root, contentFile(root, m_row.document));
    if (m_row.wideScreenScale)
        presentation::applyWideScreenScale(*this);
    // Beside the 3D editor: the reader may size and tile a viewer.
    presentation::allowReaderSizing(*this,
        find(QString::fromLatin1(rows::name(m_row.backButton)))->bounds(), view->layoutBounds());
}

void DocumentViewer::Image2Click()
{
    closeScreen();
}

void DocumentViewer::Image2MouseMove()
{
    find(QStringLiteral("Image2"))->setCursor(platform::Cursor::HandPoint);
}

void DocumentViewer::image3Click()
{
    closeScreen();
}

void DocumentViewer::image3MouseMove()
{
    find(QStringLiteral("image3"))->setCursor(platform::Cursor::HandPoint);
}

} // namespace screens
