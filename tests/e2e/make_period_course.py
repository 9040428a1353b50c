#!/usr/bin/python3
"""Makes a course as Russian university courses were made on Windows in 2003-2015 and then
copied to a Linux lab, over a copy of the sample content:

    make_period_course.py PARENT SAMPLE-CONTENT   prints the course folder made

1/lab2.htm   a Word "Save as Web Page" page in windows-1251 with its lab2.files folder, and
             a picture under a name damaged in each way a copy damages names (DAMAGED), a
             folder with a damaged name, a link to a page with a damaged name
1/lab4.htm   a frameset lab: a table of contents and a main frame; the word FRAME_WORD only
             on a page that the table of contents links into the main frame
1/lab5.htm   links to the author's disk: one the course holds, one it does not
1/lab6.htm   a page converted to UTF-8 with its charset=windows-1251 left in
1/lab7.htm   a web archive (.mht) saved under the page's name
1/lab8.htm   pictures that students cannot read (0600, as a copy made as root leaves them)
1/lab9.htm   a picture that is missing

Every picture is a solid square of its own colour (COLOURS), so that a test can tell from the
screen which were drawn."""

import os
import shutil
import struct
import sys
import unicodedata

ROOT_NAME = "курс"
FRAME_WORD = "каустика"
CONVERTED_TEXT = "Ёжик в тумане"
PICTURE = 40  # pixels a side

# The name a link writes -> the bytes a copy leaves on disk, each in the folder "Рисунки".
DAMAGED = {
    "cp866": ("Рисунок1.bmp", "Рисунок1".encode("cp866") + b".bmp"),
    "cp1251": ("Рисунок2.bmp", "Рисунок2".encode("cp1251") + b".bmp"),
    "cp437": ("Рисунок3.bmp", "Рисунок3".encode().decode("cp437").encode() + b".bmp"),
    # Debian's unzip on a Windows archive: cp866 read as cp850, written as Latin-1.
    "unzip": ("Рисунок4.bmp", "Рисунок4".encode("cp866").decode("cp850").encode("latin-1") + b".bmp"),
    "mac": ("Йод.bmp", unicodedata.normalize("NFD", "Йод").encode() + b".bmp"),
}
# A folder damaged as file-roller leaves it, and a page in cp866.
DAMAGED_FOLDER = ("Модели", "Модели".encode().decode("cp437").encode())
DAMAGED_PAGE = ("Дополнение.htm", "Дополнение".encode("cp866") + b".htm")

COLOURS = {
    "word": (200, 40, 40),
    "cp866": (40, 160, 40),
    "cp1251": (40, 40, 200),
    "cp437": (200, 160, 0),
    "unzip": (160, 0, 160),
    "mac": (0, 160, 160),
    "folder": (120, 60, 0),
    "author": (250, 120, 0),
}
# Page backgrounds and link blocks, (r, g, b): the page a view shows is told by its colour.
BACKGROUNDS = {
    "damaged page": (0, 90, 200),
    "author page": (210, 0, 90),
    "toc": (230, 230, 160),
    "frame word": (0, 150, 100),
    "converted right": (0, 170, 0),
    "converted wrong": (220, 0, 0),
}
BLOCKS = {
    "damaged page": (255, 200, 0),
    "author": (150, 90, 220),
    "author missing": (90, 220, 150),
}
UNREADABLE = 6  # pictures of lab8 students cannot read


def bmp(rgb, size=PICTURE):
    row = bytes([rgb[2], rgb[1], rgb[0]]) * size
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * size
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
            + struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
            + pixels)


def html(title, body, charset="windows-1251", head=""):
    return (f"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset={charset}\">"
            f"<title>{title}</title>{head}</head><body>{body}</body></html>\n")


def write(path, data, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def css(rgb):
    return "rgb(%d,%d,%d)" % rgb


def block(key, href, target=""):
    """A link as a block of its own colour, found on the screen by it."""
    t = f" target=\"{target}\"" if target else ""
    return (f"<p><a id=\"{key}\" href=\"{href}\"{t} style=\"display:block;width:240px;height:48px;"
            f"background:{css(BLOCKS[key])}\"></a></p>")


def coloured(name):
    return f"<style>body {{ background: {css(BACKGROUNDS[name])} }}</style>"


def img(key, src):
    return f"<img id=\"{key}\" src=\"{src}\" width=\"{PICTURE}\" height=\"{PICTURE}\"> "


def make(parent, sample):
    root = os.path.join(parent.encode(), ROOT_NAME.encode())
    shutil.copytree(sample.encode(), root)
    one = os.path.join(root, b"1")

    # A Word page: its pictures in its own .files folder, the rest in damaged names.
    body = "<h1>Лабораторная работа 2</h1><p>" + img("word", "lab2.files/image001.bmp")
    write(os.path.join(one, b"lab2.files", b"image001.bmp"), bmp(COLOURS["word"]))
    write(os.path.join(one, b"lab2.files", b"filelist.xml"), b"<xml></xml>\n")
    for key, (link, on_disk) in DAMAGED.items():
        body += img(key, "Рисунки/" + link)
        write(os.path.join(one, "Рисунки".encode(), on_disk), bmp(COLOURS[key]))
    body += img("folder", DAMAGED_FOLDER[0] + "/куб.bmp")
    write(os.path.join(one, DAMAGED_FOLDER[1], "куб.bmp".encode()), bmp(COLOURS["folder"]))
    body += "</p>" + block("damaged page", DAMAGED_PAGE[0])
    write(os.path.join(one, b"lab2.htm"),
          html("Лабораторная работа 2", body).encode("cp1251"))
    write(os.path.join(one, DAMAGED_PAGE[1]),
          html("Дополнение", "<p>Дополнительное задание</p>", head=coloured("damaged page")).encode("cp1251"))

    # A frameset lab: the word is two steps away from the frameset.
    write(os.path.join(one, b"lab4.htm"), html(
        "Лабораторная работа 4",
        "", head="</head><frameset cols=\"200,*\"><frame name=\"toc\" src=\"lab4/toc.htm\">"
        "<frame name=\"main\" src=\"lab4/intro.htm\"></frameset><head>").encode("cp1251"))
    write(os.path.join(one, b"lab4", b"toc.htm"), html(
        "Содержание", "<p><a href=\"intro.htm\" target=\"main\">Введение</a></p>"
        "<p><a id=\"part2\" href=\"part2.htm\" target=\"main\">Освещение</a></p>",
        head=coloured("toc")).encode("cp1251"))
    write(os.path.join(one, b"lab4", b"intro.htm"),
          html("Введение", "<p>Построение сцены.</p>").encode("cp1251"))
    write(os.path.join(one, b"lab4", b"part2.htm"), html(
        "Освещение", f"<p>Эффект {FRAME_WORD} возникает при отражении света.</p>"
        "<img src=\"deep-missing.bmp\">", head=coloured("frame word")).encode("cp1251"))

    # Links to the author's disk.
    write(os.path.join(one, b"lab5.htm"), html(
        "Лабораторная работа 5",
        block("author", "C:\\Курс\\1\\lab5\\target.htm")
        + block("author missing", "file:///C:/Курс/1/lab99.htm")
        + img("author", "file:///D:/Работа/Курс/1/lab5/author.bmp")).encode("cp1251"))
    write(os.path.join(one, b"lab5", b"target.htm"),
          html("Цель", "<p>Страница по ссылке с диска автора</p>", head=coloured("author page")).encode("cp1251"))
    write(os.path.join(one, b"lab5", b"author.bmp"), bmp(COLOURS["author"]))

    # Converted to UTF-8 on the Linux side, the old declaration left in.
    check = (f"<script>document.body.style.background = document.title == "
             f"decodeURIComponent('{''.join('%%%02X' % b for b in CONVERTED_TEXT.encode())}') ? "
             f"'{css(BACKGROUNDS['converted right'])}' : '{css(BACKGROUNDS['converted wrong'])}';</script>")
    write(os.path.join(one, b"lab6.htm"),
          html(CONVERTED_TEXT, f"<p>{CONVERTED_TEXT}</p>{check}").encode())

    # A web archive under the page's name.
    write(os.path.join(one, b"lab7.htm"), (
        "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"----=_NextPart_01\"\r\n\r\n"
        "------=_NextPart_01\r\nContent-Location: file:///C:/lab7.htm\r\n"
        "Content-Type: text/html; charset=\"windows-1251\"\r\n\r\n<html><body>lab 7</body></html>\r\n"
        "------=_NextPart_01--\r\n").encode())

    # Pictures a copy made as root left readable by their owner only.
    body = "".join(img(f"closed{n}", f"lab8.files/image{n:03}.bmp") for n in range(UNREADABLE))
    write(os.path.join(one, b"lab8.htm"), html("Лабораторная работа 8", body).encode("cp1251"))
    for n in range(UNREADABLE):
        write(os.path.join(one, b"lab8.files", f"image{n:03}.bmp".encode()), bmp((90, 90, 90)), 0o600)

    write(os.path.join(one, b"lab9.htm"), html(
        "Лабораторная работа 9", img("missing", "img/missing.bmp")).encode("cp1251"))
    return root


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    print(os.fsdecode(make(sys.argv[1], sys.argv[2])))
