#!/usr/bin/python3
"""The program stores nothing: a whole session (start, every screen opened, a clip played, a
link followed, a page that stores data by every means a page has, "Выход") with HOME and
every XDG folder pointed at fresh empty folders leaves no file or folder of the program's
there. What the libraries under it keep for themselves is allowed
by name, each with the reason it is theirs."""

import os
import re

from reliability import (Textbook, check, crash_signs, make_clip, open_every_screen, page_colour,
                         shown_clip, view_region, wait_colour, wait_until, write_content, write_file)
from desktop import main
from textbook import VIDEO_PANEL

FOLDERS = ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR")

# Written by libraries for themselves, never read back as the program's state:
THEIRS = [
    # GStreamer's registry of its plug-ins, made at its first start in a new cache folder
    # so that later starts need not load every plug-in to learn what it offers.
    ("XDG_CACHE_HOME", r"gstreamer-1\.0/registry\.[^/]+\.bin"),
    # fontconfig's cache of the fonts it scanned, when the system's caches are out of date.
    ("XDG_CACHE_HOME", r"fontconfig/[0-9a-f]+-[^/]+\.cache-\d+"),
    # Mesa's cache of compiled shaders: its software renderer compiles the GL shaders of the
    # engine's compositor and of Qt's scene graph on first use.
    ("XDG_CACHE_HOME", r"mesa_shader_cache/.*"),
    # Qt's cache of linked GL shader programs (QOpenGLShaderProgram's disk cache, used by the
    # scene graph the web views are composed in), so that later starts need not link them.
    ("XDG_CACHE_HOME", r"qtshadercache-[^/]+/[0-9a-f]+"),
    # libpulse, behind Qt Multimedia's sound output, makes its folder for the sound server's
    # socket when it looks for one; it stays empty here, where no server runs.
    ("XDG_RUNTIME_DIR", r"pulse/"),
]


# A page that keeps what it can, as course pages with quizzes do: local and session storage,
# IndexedDB, Web SQL, the cache and file system APIs, a cookie, a large blob. It turns green
# once every attempt has ended.
STORING_PAGE = b"""<!DOCTYPE html><html><head><meta charset="utf-8"><title>stores</title></head>
<body style="margin:0;background:rgb(128,128,128)"><script>
const tries = [
  () => { localStorage.setItem('answer', '42'); sessionStorage.setItem('answer', '42'); },
  () => { document.cookie = 'answer=42; max-age=31536000'; },
  () => new Promise(done => { const r = indexedDB.open('quiz', 1);
    r.onupgradeneeded = () => r.result.createObjectStore('answers');
    r.onsuccess = () => { const t = r.result.transaction('answers', 'readwrite');
      t.objectStore('answers').put('42', 'q1'); t.oncomplete = t.onerror = done; };
    r.onerror = done; }),
  () => new Promise(done => openDatabase('quiz', '1', 'quiz', 100000).transaction(
    t => t.executeSql('CREATE TABLE answers (q, a)'), done, done)),
  () => caches.open('quiz').then(c => c.put('answers', new Response('42'))),
  () => navigator.storage.getDirectory().then(d => d.getFileHandle('answers', {create: true})),
  () => new Promise(done => webkitRequestFileSystem(PERSISTENT, 1 << 20,
    fs => fs.root.getFile('answers', {create: true}, done, done), done)),
  () => new Blob([new Uint8Array(64 << 20)]).arrayBuffer(),
];
Promise.allSettled(tries.map(t => { try { return Promise.resolve(t()); } catch (e) { return null; } }))
  .then(() => document.body.style.background = 'rgb(0,170,0)');
</script></body></html>"""
STORED = (0, 170, 0)


def files_under(top):
    found = []
    for folder, dirs, files in os.walk(top):
        for f in files:
            found.append(os.path.relpath(os.path.join(folder, f), top))
        for d in dirs:
            if not os.listdir(os.path.join(folder, d)):
                found.append(os.path.relpath(os.path.join(folder, d), top) + "/")
    return sorted(found)


def theirs(var, path):
    return any(v == var and re.fullmatch(pattern, path) for v, pattern in THEIRS)


def body(run):
    d = run.desktop
    root = write_content(os.path.join(run.tmp, "content"))
    make_clip(os.path.join(root, "Video", "1.avi"), (230, 30, 30), seconds=20)
    write_file(os.path.join(root, "1", "lab6.htm"), STORING_PAGE)
    run.content = root
    fresh = {var: os.path.join(run.tmp, "fresh", var.lower()) for var in FOLDERS}
    for path in fresh.values():
        os.makedirs(path)
    os.chmod(fresh["XDG_RUNTIME_DIR"], 0o700)
    tb = Textbook(run).start(fresh)
    program = run.program
    if not tb.menu_reached():
        return

    def visit(name, wid):
        if name == "Form17":
            region = view_region(tb, name, wid)
            wait_colour(tb, region, page_colour("lab5.htm"), "1/lab5.htm to show")
            d.click(region[0] + 40, region[1] + 40)
            wait_colour(tb, region, page_colour("linked.htm"), "the link to open its page")
        if name == "Form18":
            wait_colour(tb, view_region(tb, name, wid), STORED, "the page's storing to end")
        if name == "Form29":
            panel = tb.region_on_screen(wid, VIDEO_PANEL, inset=8)
            tb.play_clip(wid, 1)
            wait_until(lambda: shown_clip(d.screenshot(panel)) == 1, 5, "the clip to play")

    with run.case("a session: every screen, a clip, a link"):
        open_every_screen(tb, visit)

    with run.case('"Выход" ends it'):
        d.activate(tb.menu)
        wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
        tb.click_menu_item(1)
        check(program.wait_exit(5) == 0, "the program did not end with code 0")
        check(not crash_signs(program.log_path), "crash signs in the output")

    for var, path in fresh.items():
        with run.case(f"nothing of the program's in {var}"):
            found = files_under(path)
            for f in found:
                print(f"     {var}/{f}" + ("  (theirs)" if theirs(var, f) else ""), flush=True)
            ours = [f for f in found if not theirs(var, f)]
            check(not ours, f"written to {var}: {ours}")


if __name__ == "__main__":
    main(body, "stores-nothing", __doc__)
