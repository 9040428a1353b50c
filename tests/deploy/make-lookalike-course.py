#!/usr/bin/env python3
"""Makes the folders of a course as USB sticks from Windows bring it, for textbook3d-check.

    make-lookalike-course.py OUT SAMPLE-CONTENT

OUT/lookalikes  every content file present, most under a name or in a form close to the one
                the textbook opens: a no-break space for a blank (both as the windows-1251
                byte A0 and as UTF-8), a doubled extension, .html for .htm, .ppt and .pps for
                .ppsx, a clip inside a ZIP archive, the clips' folder as "video", names in
                other letter case; a page unreadable for other users, a symlink loop, pages
                and clips that are other kinds of file, slide shows that are not valid ones.
OUT/deep        the course one folder too deep: deep/курс/1, deep/курс/Video, ...
OUT/zipped      the course still in its archive beside the folder: zipped/курс.zip
OUT/elsewhere   a folder that holds no course at all

Names are written as bytes, so a name need not be UTF-8. Every folder is open to all users
(the checker also says when students cannot enter one); only the one page meant to be
unreadable for others is not.
"""
import io
import os
import shutil
import sys
import zipfile

PAGES = [
    "4.htm", "Unix.htm", "2lab.htm", "lab1.htm", "Porolnaya zachita.htm",
    "Pravila zachity.htm", "lab2.htm", *[f"lab{n}.htm" for n in range(4, 16)], "ukaz.htm",
    "3.htm", "Str.Vzl.htm", *[f"t{n}.htm" for n in range(1, 12)],
]
CLIPS = ["1.avi", "2 .avi", *[f"{n}.avi" for n in range(3, 11)]]

NBSP_1251 = b"\xa0"
NBSP_UTF8 = "\u00a0".encode()


def page(title):
    return (f"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>{title}</title>"
            f"</head><body><p>{title}</p></body></html>\n").encode()


def write(path, data, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def zip_bytes(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return buf.getvalue()


# The first block of an OLE2 compound file, as PowerPoint 97-2003 writes .ppt and .pps.
OLE2 = b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504)
PDF = b"%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n"


def lookalikes(root, sample):
    clip = open(os.path.join(sample, "Video", "1.avi"), "rb").read()
    slides = [open(os.path.join(sample, "Present", f"{n}.ppsx"), "rb").read() for n in range(1, 6)]
    one = os.path.join(root, b"1")
    renamed = {
        "lab9.htm": b"lab9" + NBSP_UTF8 + b".htm",   # a blank typed in, converted to UTF-8
        "ukaz.htm": b"ukaz.htm.htm",                 # hidden extension typed again
        "lab2.htm": b"lab2.html",
        "t3.htm": b"T3.HTM",                         # the textbook finds it all the same
    }
    for name in PAGES:
        if name in ("t4.htm", "t6.htm", "t7.htm", "t8.htm"):
            continue
        write(os.path.join(one, renamed.get(name, name.encode())), page(name))
    write(os.path.join(one, b"t4.htm"), page("t4.htm"), 0o600)  # the teacher's own only
    write(os.path.join(one, b"t6.htm"), zip_bytes([  # a Word document saved under the name
        ("[Content_Types].xml", "<Types/>"), ("word/document.xml", "<w:document/>")]))
    os.symlink(b"t7-copy.htm", os.path.join(one, b"t7.htm"))
    os.symlink(b"t7.htm", os.path.join(one, b"t7-copy.htm"))
    write(os.path.join(one, b"t8.htm"), PDF)

    video = os.path.join(root, b"video")  # the textbook asks for Video
    for name in CLIPS:
        if name in ("2 .avi", "3.avi", "4.avi", "5.avi", "10.avi"):
            continue
        write(os.path.join(video, name.encode()), clip)
    write(os.path.join(video, b"2" + NBSP_1251 + b".avi"), clip)  # windows-1251 byte, kept raw
    write(os.path.join(video, b"3.avi.avi"), clip)
    write(os.path.join(video, b"4.avi"), page("Скачать видеоурок 4"))  # the page, not the clip
    write(os.path.join(video, b"5.avi"), "Видеоурок 5: см. диск 2\r\n".encode("cp1251") * 40)
    write(os.path.join(video, b"10.zip"), zip_bytes([("10.avi", clip)]))

    present = os.path.join(root, b"Present")
    write(os.path.join(present, b"1.ppsx"), "Презентация 1\n".encode() * 20)  # plain text
    write(os.path.join(present, b"2.ppsx"), slides[1][: len(slides[1]) // 2])  # cut off
    write(os.path.join(present, b"3.ppt"), OLE2)
    write(os.path.join(present, b"4.pps"), OLE2)
    write(os.path.join(present, b"5.ppsx"), zip_bytes([("readme.txt", "slides")]))


def deep(root, sample):
    course = os.path.join(root, "курс".encode())
    for folder in ("1", "Video", "Present"):
        os.makedirs(os.path.join(course, folder.encode()))
    for name in PAGES:
        write(os.path.join(course, b"1", name.encode()), page(name))


def zipped(root, sample):
    entries = [(f"курс/1/{name}", page(name)) for name in PAGES]
    entries += [("курс/Video/", b""), ("курс/Present/", b"")]
    write(os.path.join(root, "курс.zip".encode()), zip_bytes(entries))


def elsewhere(root, sample):
    write(os.path.join(root, "фото.jpg".encode()), b"\xff\xd8\xff\xe0" + bytes(60))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out, sample = os.fsencode(sys.argv[1]), sys.argv[2]
    if os.path.exists(out):
        shutil.rmtree(out)
    for name, make in (("lookalikes", lookalikes), ("deep", deep), ("zipped", zipped),
                       ("elsewhere", elsewhere)):
        root = os.path.join(out, name.encode())
        os.makedirs(root)
        make(root, sample)
    os.chmod(out, 0o755)
    for top, dirs, _ in os.walk(out):
        for d in dirs:
            os.chmod(os.path.join(top, d), 0o755)


if __name__ == "__main__":
    main()
