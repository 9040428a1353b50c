#!/usr/bin/python3
"""What a screen reader finds: the program's accessibility tree read through AT-SPI (on a
private D-Bus session bus with its own AT-SPI bus), with a button for every caption, back
button, pause picture and media bar button, named as the screen shows them; a press through
the tree does what a click does, and the keyboard's focus is the tree's focus."""

import os

from desktop import SessionBus, check, main, wait_until
from textbook import FORM, MENU_CAPTIONS, MENU_TITLE, Textbook

# Lab 4 as the reader finds it: a heading, a paragraph and, further down, its first link.
LAB4_PAGE = os.path.join("1", "lab4.htm")
LAB4_HEADING = "Лабораторная работа 4: освещение сцены"
LAB4_PARAGRAPH = "Источники света задают, как освещена модель."
LAB4_LINK = "Задание к работе"
LAB4_HTML = ("<!DOCTYPE html><html><head><meta charset='utf-8'><title>lab4</title></head><body>"
             f"<h1>{LAB4_HEADING}</h1><p>{LAB4_PARAGRAPH}</p>"
             f"<p><a href='#task'>{LAB4_LINK}</a></p><p id='task'>Задание.</p></body></html>")

def spoken(c):
    """A caption's name in the tree: a practicum's work names its practicum too."""
    text = c.text.split(" (")[0]
    if not text.startswith("Лабораторная"):
        return text
    return f"{text}, {'3D моделирование' if c.box[0] > 700 else '3D графика и анимация'}"


def write_lab4(content_root):
    path = os.path.join(content_root, LAB4_PAGE)
    os.remove(path)  # the copy may share the file with the sample content
    with open(path, "w", encoding="utf-8") as f:
        f.write(LAB4_HTML)


def body(run):
    write_lab4(run.content)
    bus = SessionBus(run.desktop.env, accessibility=True)
    try:
        check(bus.address, "dbus-daemon gave no address")
        # pyatspi finds the buses from the environment when it is first imported.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        os.environ["DISPLAY"] = run.desktop.display
        import pyatspi

        tb = Textbook(run).start({"DBUS_SESSION_BUS_ADDRESS": bus.address,
                                  "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                  "QT_ACCESSIBILITY": "1"})
        if not tb.menu_reached():
            return
        walk(run, tb, pyatspi)
    finally:
        bus.stop()


def walk(run, tb, pyatspi):
    d = run.desktop

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "textbook3d":
                return app
        return None

    def frame(title):
        app = application()
        if app is None:
            return None
        for i in range(app.childCount):
            f = app.getChildAtIndex(i)
            if f is not None and f.name == title and f.getState().contains(pyatspi.STATE_SHOWING):
                return f
        return None

    def nodes(root, depth=8):
        yield root
        if depth > 0:
            for i in range(root.childCount):
                c = root.getChildAtIndex(i)
                if c is not None:
                    yield from nodes(c, depth - 1)

    def buttons(root):
        return [n for n in nodes(root) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]

    def named(root, name):
        found = [b for b in buttons(root) if b.name == name]
        check(found, f'no button named "{name}" in "{root.name}"')
        return found[0]

    def press(node):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check("Press" in names or "press" in names, f'"{node.name}" has no press action: {names}')
        action.doAction(names.index("Press") if "Press" in names else names.index("press"))

    menu = None
    with run.case("the program is in the AT-SPI tree with its main menu"):
        wait_until(application, 15, 'the application "textbook3d" on the AT-SPI bus')
        menu = wait_until(lambda: frame(MENU_TITLE), 10, "the main menu's frame")

    if menu is None:
        return

    with run.case("every caption of the main menu is a button named as it reads, with its practicum"):
        got = [b.name for b in buttons(menu)]
        expected = [spoken(c) for c in MENU_CAPTIONS]
        for name in expected:
            check(name in got, f'no button "{name}" among {got}')
        check(len(set(expected)) == len(expected) and len(got) == len(set(got)),
              f"two buttons share a name: {got}")
        for b in buttons(menu):
            if b.name in expected:
                check(b.getState().contains(pyatspi.STATE_FOCUSABLE), f'"{b.name}" is not focusable')
                ext = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                check(ext.width > 20 and ext.height > 10, f'"{b.name}" has no place on the screen: {ext}')

    with run.case("the shadowed title is read once, and no offscreen window is in the tree"):
        texts = [n.name for n in nodes(menu) if n.getRole() in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)]
        check(texts.count("Разделы учебника") == 1, f"the title is read {texts.count('Разделы учебника')} times")
        app = application()
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        stray = [f.name for f in frames if f is not None and f.name in ("Offscreen", "")]
        check(not stray, f"{len(stray)} stray windows in the tree: {stray[:3]}")

    with run.case("Tab moves the tree's focus to the first caption"):
        d.activate(tb.menu)
        wait_until(lambda: d.active_window() == tb.menu, 3, "the main menu to be active")
        d.key("Tab")
        first = named(menu, "Тезисы лекций")
        wait_until(lambda: first.getState().contains(pyatspi.STATE_FOCUSED), 3,
                   '"Тезисы лекций" to be focused in the tree')
        check(not named(menu, "Видеоуроки").getState().contains(pyatspi.STATE_FOCUSED),
              '"Видеоуроки" is focused too')

    video = None
    with run.case('a press on "Видеоуроки" through the tree opens the video lessons'):
        press(named(menu, "Видеоуроки"))
        video = wait_until(lambda: frame("Видеоуроки"), 10, "the video lessons' frame")

    if video is not None:
        with run.case("the video lessons: titles, back button, pause picture and the bar's buttons"):
            got = [b.name for b in buttons(video)]
            for name in [f"Видео {n}" for n in range(1, 11)] + [
                    "Переход назад", "Пауза и продолжение", "Воспроизведение", "Пауза"]:
                check(name in got, f'no button "{name}" among {got}')
            pause = named(video, "Пауза и продолжение")
            check(pause.description == 'Один щелчек "Пауза" Двойной щелчек "Воспроизведение"',
                  f"the pause picture's description is {pause.description!r}")
            # No clip yet: the bar's buttons are greyed.
            for name in ("Воспроизведение", "Пауза"):
                state = named(video, name).getState()
                check(not state.contains(pyatspi.STATE_ENABLED), f'"{name}" is enabled with no clip')

        with run.case('a press on "Видео 1" plays it: the bar\'s play button is then enabled'):
            press(named(video, "Видео 1"))
            wait_until(lambda: named(video, "Воспроизведение").getState().contains(pyatspi.STATE_ENABLED),
                       10, "the bar's play button to be enabled")

        with run.case('a press on "Переход назад" hides the video lessons'):
            press(named(video, "Переход назад"))
            wait_until(lambda: frame("Видеоуроки") is None, 5, "the video lessons to hide")

    with run.case("lab 4's page is read: its heading, its paragraph, and Tab into the page reaches its first link"):
        lab4_wid = tb.open_from_menu("Label17")
        lab4 = wait_until(lambda: frame("Лабораторная работа №4"), 10, "lab 4's frame")

        def text_of(n):
            if n.name:
                return n.name
            try:
                t = n.queryText()
                return t.getText(0, t.characterCount)
            except NotImplementedError:
                return ""

        def found(role, text):
            """A node of the role that reads the text, itself or in its children (a paragraph
            holds its text in a child)."""
            return any(n.getRole() == role and text in " ".join(text_of(c) for c in nodes(n, 1))
                       for n in nodes(lab4, 20))

        wait_until(lambda: found(pyatspi.ROLE_HEADING, LAB4_HEADING), 15, "lab 4's heading in the tree")
        check(found(pyatspi.ROLE_PARAGRAPH, LAB4_PARAGRAPH),
              "lab 4's paragraph is not in the tree: "
              + repr([(n.getRoleName(), text_of(n)[:40]) for n in nodes(lab4, 20)][-12:]))
        d.activate(lab4_wid)
        wait_until(lambda: d.active_window() == lab4_wid, 3, "lab 4 to be active")
        # The viewer opens with the keyboard in its page, nothing of it focused: one Tab
        # reaches the first link.
        d.key("Tab")

        def link_focused():
            return any(n.getRole() == pyatspi.ROLE_LINK and LAB4_LINK in text_of(n)
                       and n.getState().contains(pyatspi.STATE_FOCUSED) for n in nodes(lab4, 20))

        wait_until(link_focused, 5, f'the link "{LAB4_LINK}" to be focused in the tree')
        tb.leave(FORM["Form15"], lab4_wid)

    with run.case('the about-author screen: one "Выход", and a press on it hides the screen'):
        author_wid = tb.open_from_menu("N2")
        author = wait_until(lambda: frame("Об Авторе"), 10, "the about-author frame")
        exits = [b for b in buttons(author) if b.name == "Выход"]
        check(len(exits) == 1, f'{len(exits)} buttons "Выход"')
        texts = [n.name for n in nodes(author) if n.getRole() in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)]
        check(any(t.startswith("Об Авторе: Ведилана") for t in texts), f"the author's text is missing: {texts}")
        press(exits[0])
        d.wait_viewable(author_wid, False, 5, "the about-author screen to hide")


if __name__ == "__main__":
    main(body, "accessibility", __doc__)
