#include "web/Demonstrations.h"

#include "files/ContentNames.h"
#include "files/FileKinds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace platform::Demonstrations {

namespace {

QString scriptName()
{
    return QStringLiteral("textbook-demonstrations");
}

// What of a page is read to tell whether it shows a demonstration.
constexpr qint64 kMarkupRead = qint64(2) * 1024 * 1024;
// What of a frame's pages is read, all together: a frameset's contents may link to a whole
// Word book.
constexpr qint64 kFramesRead = qint64(8) * 1024 * 1024;

QByteArray realPath(const QByteArray& path)
{
    char buf[PATH_MAX];
    return ::realpath(path.constData(), buf) ? QByteArray(buf) : QByteArray();
}

// Runs in every frame of a page that shows a demonstration, once its markup is read; a
// frame that shows none is left as it is.
//  - The players read their code and the course's movies and models with fetch(), which the
//    engine refuses for files: those reads go through XMLHttpRequest, which it allows, and
//    through the textbook's confinement to the course folder like every other read.
//  - Flash: Ruffle takes the place of every Flash <object> and <embed> itself.
//  - VRML 97 and X3D: an X_ITE canvas takes the box of the <embed> or <object>; where the
//    engine cannot draw WebGL, the box says so.
//  - Java applets are left alone: their author's text in place of the applet shows.
const char* const kScript = R"js((function () {
  'use strict';
  function load(src) {
    const s = document.createElement('script');
    s.src = src;
    (document.head || document.documentElement).appendChild(s);
  }
  const flashId = /d27cdb6e-ae6d-11cf-96b8-444553540000/i;
  const cortonaId = /86a88967-7a20-11d2-8eda-00600818edb1/i;
  const modelName = /\.(wrl|wrz|x3d|x3dv|x3dz)(\?|#|$)/i;
  const modelType = /x-world\/x-vrml|model\/vrml|model\/x3d/i;
  function source(e) {
    const own = e.getAttribute('src') || e.getAttribute('data');
    if (own) return own;
    for (const p of e.querySelectorAll('param')) {
      const n = (p.getAttribute('name') || '').toLowerCase();
      if (['src', 'url', 'world', 'filename', 'movie', 'scene'].includes(n))
        return p.getAttribute('value');
    }
    return '';
  }
  function isFlash(e) {
    return flashId.test(e.getAttribute('classid') || '')
      || /shockwave-flash/i.test(e.getAttribute('type') || '') || /\.swf(\?|#|$)/i.test(source(e));
  }
  function isModel(e) {
    return cortonaId.test(e.getAttribute('classid') || '')
      || modelType.test(e.getAttribute('type') || '') || modelName.test(source(e));
  }
  function size(e, name, fallback) {
    const v = (e.getAttribute(name) || '').trim();
    if (/^\d+$/.test(v)) return v + 'px';
    if (/^\d+(\.\d+)?(%|px|em)$/.test(v)) return v;
    return fallback;
  }
  function canDraw() {
    try {
      const c = document.createElement('canvas');
      return !!(c.getContext('webgl2') || c.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }
  function boxFor(e) {
    const box = document.createElement('div');
    box.className = 'textbook-demonstration';
    box.style.cssText = 'display:inline-block;vertical-align:middle;position:relative;'
      + 'width:' + size(e, 'width', '400px') + ';height:' + size(e, 'height', '300px');
    return box;
  }
  let flash = false;
  let models = [];
  for (const e of Array.from(document.querySelectorAll('object, embed'))) {
    if (e.parentElement && e.parentElement.closest('object')) continue;
    if (isFlash(e) || Array.from(e.querySelectorAll('embed')).some(isFlash)) flash = true;
    else if (isModel(e) || Array.from(e.querySelectorAll('embed')).some(isModel)) models.push(e);
  }
  // A frame of the page that shows none is left as it is.
  if (!flash && !models.length) return;
  window.__textbookDemonstrations = true;
  const parts = '@PARTS@';
  const pageFetch = window.fetch;
  window.fetch = function (input, init) {
    let url;
    try {
      url = new URL(input instanceof Request ? input.url : String(input), document.baseURI);
    } catch (e) {
      return pageFetch.apply(this, arguments);
    }
    if (url.protocol !== 'file:') return pageFetch.apply(this, arguments);
    return new Promise(function (resolve, reject) {
      const x = new XMLHttpRequest();
      x.open('GET', url.href);
      x.responseType = 'arraybuffer';
      x.onload = function () {
        if (!x.response) { reject(new TypeError('Failed to fetch')); return; }
        const type = /\.wasm$/i.test(url.pathname) ? 'application/wasm'
          : /\.js$/i.test(url.pathname) ? 'text/javascript' : 'application/octet-stream';
        resolve(new Response(x.response, { status: 200, headers: {
          'Content-Type': type, 'Content-Length': String(x.response.byteLength) } }));
      };
      x.onerror = function () { reject(new TypeError('Failed to fetch')); };
      x.send();
    });
  };
  if (models.length) {
    const webgl = canDraw();
    for (const e of models) {
      let src = source(e);
      if (!src) { const inner = e.querySelector('embed'); if (inner) src = source(inner); }
      const box = boxFor(e);
      if (webgl && src) {
        const canvas = document.createElement('x3d-canvas');
        canvas.setAttribute('src', new URL(src, document.baseURI).href);
        canvas.setAttribute('splashScreen', 'false');
        canvas.setAttribute('contextMenu', 'false');
        canvas.style.cssText = 'display:block;width:100%;height:100%';
        box.appendChild(canvas);
      } else {
        box.style.border = '1px solid #999';
        box.style.background = '#f4f4f4';
        box.style.font = '14px sans-serif';
        box.style.display = 'inline-flex';
        box.style.alignItems = 'center';
        box.style.justifyContent = 'center';
        box.style.textAlign = 'center';
        box.style.padding = '8px';
        box.style.boxSizing = 'border-box';
        box.className += ' textbook-no-webgl';
        box.textContent = 'Для показа трёхмерной модели нужна поддержка WebGL';
      }
      e.replaceWith(box);
    }
    if (webgl) load(parts + 'x_ite/x_ite.min.js');
  }
  if (flash) {
    window.RufflePlayer = window.RufflePlayer || {};
    // The movie starts as in the plug-in, with no notice over it (most are silent): its sound
    // once the reader clicks it, when the engine lets sound start. Its links go through the
    // textbook's rules for every link.
    window.RufflePlayer.config = {
      publicPath: parts + 'ruffle/', polyfills: true, autoplay: 'on', unmuteOverlay: 'hidden',
      splashScreen: false,
      warnOnUnsupportedContent: false, showSwfDownload: false, openUrlMode: 'allow',
      upgradeToHttps: false, logLevel: 'error'
    };
    load(parts + 'ruffle/ruffle.js');
  }
})();)js";

bool holdsDemonstration(const QByteArray& file, qint64* budget = nullptr)
{
    QFile f(files::textPath(file));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray html = f.read(budget ? std::min(*budget, kMarkupRead) : kMarkupRead);
    if (budget)
        *budget -= html.size();
    return files::embedsDemonstration(html);
}

QWebEngineScript script()
{
    QWebEngineScript s;
    s.setName(scriptName());
    s.setInjectionPoint(QWebEngineScript::DocumentReady);
    s.setWorldId(QWebEngineScript::MainWorld);
    s.setRunsOnSubFrames(true);
    s.setSourceCode(QString::fromUtf8(kScript).replace(
        QLatin1String("@PARTS@"), files::fileUrl(partsDir()).toString() + u'/'));
    return s;
}

} // namespace

const QByteArray& partsDir()
{
    static const QByteArray dir = [] {
        // Found from the program's own place, as its module is: no build path is written into
        // the program, which a package must build the same wherever it is built.
        const QString bin = QCoreApplication::applicationDirPath();
        for (const QString& d :
            {QDir::cleanPath(bin + u'/' + QStringLiteral(TEXTBOOK_WEB_PARTS_REL)),
                QDir::cleanPath(bin + QStringLiteral("/../web-parts"))})
            if (QFileInfo(d + QStringLiteral("/ruffle/ruffle.js")).isFile())
                return realPath(QFile::encodeName(d));
        return QByteArray();
    }();
    return dir;
}

bool isPart(const QByteArray& path)
{
    const QByteArray& dir = partsDir();
    if (dir.isEmpty() || !path.startsWith(dir + '/'))
        return false;
    // By the file it reaches: no link out of the folder, no "..".
    const QByteArray real = realPath(path);
    return !real.isEmpty() && real.startsWith(dir + '/')
        && QFileInfo(QFile::decodeName(real)).isFile();
}

namespace {

// The addresses of the elements of one kind in a page's markup, as written. Only the names
// matter, which are ASCII, UTF-8 or windows-1251 in such pages: read as Latin-1 they come
// back byte for byte.
std::vector<QByteArray> sources(
    const QByteArray& file, const char* hint, const QRegularExpression& tag)
{
    QFile f(files::textPath(file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray html = f.read(kMarkupRead);
    if (!html.toLower().contains(hint))
        return {};
    std::vector<QByteArray> found;
    auto it = tag.globalMatch(QString::fromLatin1(html));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (int i = 1; i <= 3; ++i)
            if (m.capturedLength(i) > 0)
                found.push_back(m.captured(i).toLatin1());
    }
    return found;
}

} // namespace

std::vector<QByteArray> frameSources(const QByteArray& file)
{
    static const QRegularExpression tag(
        QStringLiteral("<i?frame\\b[^>]*?\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return sources(file, "frame", tag);
}

std::vector<QByteArray> linkSources(const QByteArray& file)
{
    static const QRegularExpression tag(
        QStringLiteral("<(?:a|area)\\b[^>]*?\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return sources(file, "href", tag);
}

void prepare(QWebEnginePage* page, const QByteArray& file, bool mainFrame,
    const std::vector<QByteArray>& frames)
{
    QWebEngineScriptCollection& scripts = page->scripts();
    const bool has = !scripts.find(scriptName()).isEmpty();
    const bool wanted = !partsDir().isEmpty() && (holdsDemonstration(file) || [&frames] {
        qint64 budget = kFramesRead;
        return std::any_of(frames.begin(), frames.end(), [&budget](const QByteArray& f) {
            return budget > 0 && holdsDemonstration(f, &budget);
        });
    }());
    if (wanted && !has)
        scripts.insert(script());
    else if (!wanted && has && mainFrame)
        for (const QWebEngineScript& s : scripts.find(scriptName()))
            scripts.remove(s);
}

} // namespace platform::Demonstrations
