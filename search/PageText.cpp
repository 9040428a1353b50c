#include "search/PageText.h"

#include <QDeadlineTimer>
#include <QSet>
#include <cctype>
#include <gumbo.h>
#include <vector>

namespace search {

namespace {
bool isHidden(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
    case GUMBO_TAG_OBJECT:
        return true;
    default:
        return false;
    }
}

// Elements after which the text goes on as a new piece, not glued to the next word.
bool breaksText(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_A:
    case GUMBO_TAG_B:
    case GUMBO_TAG_I:
    case GUMBO_TAG_U:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_S:
    case GUMBO_TAG_STRIKE:
        return false;
    default:
        return true;
    }
}

const char* attribute(const GumboElement& e, const char* name)
{
    const GumboAttribute* a = gumbo_get_attribute(&e.attributes, name);
    return a ? a->value : nullptr;
}

struct Walker {
    QByteArray text;
    QByteArray title;
    QStringList links;
    QList<Reference> references;
    QString baseTarget;

    void refer(
        ReferenceKind kind, const GumboElement& e, const char* name, const char* target = nullptr)
    {
        const char* address = attribute(e, name);
        if (!address)
            return;
        const char* t = target ? attribute(e, target) : nullptr;
        references.append(
            {kind, QString::fromUtf8(address), t ? QString::fromUtf8(t).trimmed() : QString()});
    }
    QDeadlineTimer deadline{kPageTimeMs};
    bool stopped = false;

    void separate()
    {
        if (!text.isEmpty() && !text.endsWith(' '))
            text += ' ';
    }
    void append(const char* s)
    {
        for (; *s; ++s) {
            const char c = *s;
            if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f')
                separate();
            else
                text += c;
        }
    }

    void collectTitle(const GumboElement& e)
    {
        if (!title.isEmpty())
            return;
        for (unsigned i = 0; i < e.children.length; ++i) {
            const auto* c = static_cast<const GumboNode*>(e.children.data[i]);
            if (c->type == GUMBO_NODE_TEXT)
                title += c->v.text.text;
        }
    }

    // Whether the element's children are to be read.
    bool enter(const GumboElement& e)
    {
        // Old pages lay pictures under their tables and cells as well as under the page.
        refer(ReferenceKind::Picture, e, "background");
        switch (e.tag) {
        case GUMBO_TAG_A:
        case GUMBO_TAG_AREA:
            if (const char* href = attribute(e, "href"))
                links << QString::fromUtf8(href);
            refer(ReferenceKind::Link, e, "href", "target");
            break;
        case GUMBO_TAG_BASE:
            if (const char* target = attribute(e, "target"))
                baseTarget = QString::fromUtf8(target).trimmed();
            break;
        case GUMBO_TAG_FRAME:
        case GUMBO_TAG_IFRAME:
            if (const char* src = attribute(e, "src"))
                links << QString::fromUtf8(src);
            refer(ReferenceKind::Frame, e, "src", "name");
            break;
        case GUMBO_TAG_INPUT:
            refer(ReferenceKind::Picture, e, "src");
            break;
        case GUMBO_TAG_SCRIPT:
            refer(ReferenceKind::Script, e, "src");
            break;
        case GUMBO_TAG_LINK:
            if (const char* rel = attribute(e, "rel");
                rel && QByteArray(rel).toLower().contains("stylesheet"))
                refer(ReferenceKind::Style, e, "href");
            break;
        case GUMBO_TAG_EMBED:
            refer(ReferenceKind::Embed, e, "src");
            break;
        case GUMBO_TAG_OBJECT:
            refer(ReferenceKind::Embed, e, "data");
            break;
        case GUMBO_TAG_TITLE:
            collectTitle(e);
            return false;
        case GUMBO_TAG_IMG:
            refer(ReferenceKind::Picture, e, "src");
            // A picture's words are what stands for it when it is not drawn.
            if (const char* alt = attribute(e, "alt")) {
                separate();
                append(alt);
            }
            break;
        default:
            break;
        }
        if (isHidden(e.tag))
            return false;
        if (breaksText(e.tag))
            separate();
        return true;
    }

    // Iterative, so that a page nested thousands of levels deep cannot exhaust the stack.
    void walk(const GumboNode* root)
    {
        struct Frame {
            const GumboNode* node;
            unsigned next;
        };
        std::vector<Frame> stack{{root, 0}};
        for (unsigned steps = 1; !stack.empty(); ++steps) {
            if (steps % 4096 == 0 && deadline.hasExpired()) {
                stopped = true;
                return;
            }
            Frame& f = stack.back();
            const GumboNode* n = f.node;
            if (n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_CDATA) {
                append(n->v.text.text);
                stack.pop_back();
                continue;
            }
            if (n->type == GUMBO_NODE_WHITESPACE || n->type == GUMBO_NODE_COMMENT) {
                if (n->type == GUMBO_NODE_WHITESPACE)
                    separate();
                stack.pop_back();
                continue;
            }
            const bool element = n->type != GUMBO_NODE_DOCUMENT;
            if (f.next == 0 && element && !enter(n->v.element)) {
                stack.pop_back();
                continue;
            }
            const GumboVector& children = element ? n->v.element.children : n->v.document.children;
            if (f.next < children.length) {
                stack.push_back({static_cast<const GumboNode*>(children.data[f.next++]), 0});
            } else {
                if (element && breaksText(n->v.element.tag))
                    separate();
                stack.pop_back();
            }
        }
    }
};

// The parser's time grows with the square of the nesting depth, and its clean-up recurses
// once per level: a page is read up to where it nests deeper than this, far deeper than a
// course page does, so that a broken or hostile file costs a fraction of a second at worst.
constexpr int kMaxDepth = 4000;

// Elements that hold nothing, or that the next of their kind closes: they add no depth.
bool addsNoDepth(const QByteArray& tag)
{
    static const QSet<QByteArray> flat{"area", "base", "br", "col", "embed", "hr", "img", "input",
        "link", "meta", "param", "source", "track", "wbr", "p", "li", "dt", "dd", "tr", "td", "th",
        "option", "frame", "basefont", "isindex", "keygen"};
    return flat.contains(tag);
}

QByteArray cutAtDepth(const QByteArray& html, int limit)
{
    int depth = 0;
    const qsizetype n = html.size();
    const QByteArrayView all(html);
    // The next '>' at or after where a tag's name ends; looked for again only once passed, so
    // that a page of tags that never close costs one pass, not one pass per tag.
    qsizetype close = -1;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (html[i] != '<')
            continue;
        if (all.sliced(i).startsWith("<!--")) {
            const qsizetype end = html.indexOf("-->", i + 4);
            if (end < 0)
                break;
            i = end + 2;
            continue;
        }
        if (html[i + 1] == '/') {
            depth = qMax(0, depth - 1);
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && isalnum(static_cast<unsigned char>(html[j])))
            ++j;
        if (j == i + 1)
            continue;
        if (close != n && close < j) {
            close = html.indexOf('>', j);
            if (close < 0)
                close = n;
        }
        const bool selfClosing = close < n && html[close - 1] == '/';
        if (selfClosing || addsNoDepth(html.mid(i + 1, j - i - 1).toLower()))
            continue;
        if (++depth > limit)
            return html.left(i);
    }
    return html;
}

QString simplified(const QByteArray& utf8)
{
    return QString::fromUtf8(utf8).simplified();
}
} // namespace

PageText extractText(const QByteArray& html)
{
    const bool tooLong = html.size() > kMaxPageBytes;
    const Decoded decoded = decodePage(tooLong ? html.left(kMaxPageBytes) : html);
    const QByteArray whole = decoded.text.toUtf8();
    const QByteArray utf8 = cutAtDepth(whole, kMaxDepth);
    const GumboOptions options = kGumboDefaultOptions;
    GumboOutput* output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    Walker w;
    w.walk(output->document);
    gumbo_destroy_output(&options, output);

    PageText page;
    page.title = simplified(w.title);
    page.text = simplified(w.text);
    page.links = w.links;
    page.references = w.references;
    for (Reference& r : page.references)
        if (r.kind == ReferenceKind::Link && r.target.isEmpty())
            r.target = w.baseTarget;
    page.charset = decoded.charset;
    page.partial = tooLong || utf8.size() < whole.size() || w.stopped;
    return page;
}

} // namespace search
