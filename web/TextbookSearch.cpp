/*
 * Holds the program's one search in a guarded pointer, which reads null before installation and
 * after the search is destroyed.
 */
#include "web/TextbookSearch.h"

#include <QPointer>

namespace platform {

namespace {
QPointer<TextbookSearch>& installed()
{
    static QPointer<TextbookSearch> search;
    return search;
}
} // namespace

void installTextbookSearch(TextbookSearch* search)
{
    installed() = search;
}

TextbookSearch* textbookSearch()
{
    return installed();
}

} // namespace platform
