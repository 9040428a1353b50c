"""Writes one page: its HTML, in UTF-8 or in the office-export windows-1251 style,
and the picture of a windows-1251 page as a file of its own."""

import colorsys
import os

from .svg import H, W

# Pages kept in windows-1251, as they came from the office suite.
CP1251 = {
    "lab2.htm", "lab4.htm", "lab6.htm", "lab8.htm", "lab10.htm",
    "lab12.htm", "lab14.htm", "t2.htm", "t4.htm", "t6.htm", "t8.htm",
    "t10.htm", "Unix.htm",
}


def href(name):
    """Relative link to a page of the set; blanks are written as %20."""
    return name.replace(" ", "%20")


def colour(i):
    r, g, b = colorsys.hls_to_rgb((i * 0.618034) % 1.0, 0.36, 0.62)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def light(i):
    r, g, b = colorsys.hls_to_rgb((i * 0.618034) % 1.0, 0.95, 0.5)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def css(c, bg, old):
    font = '"DejaVu Sans", Verdana, Arial, sans-serif'
    if old:
        font = 'Verdana, "DejaVu Sans", Arial, sans-serif'
    return ("body { font-family: %s; font-size: 15px; line-height: 1.55; "
            "color: #222; background: #fdfdfb; margin: 20px 48px 40px 48px; "
            "max-width: 900px; }\n"
            "h1 { color: %s; font-size: 27px; margin: 6px 0 4px 0; "
            "border-bottom: 3px solid %s; padding-bottom: 4px; }\n"
            "h2 { color: #333; font-size: 19px; font-weight: normal; margin: 6px 0 12px 0; }\n"
            "h3 { color: %s; font-size: 16px; margin: 18px 0 6px 0; }\n"
            ".kurs { color: #666; font-size: 13px; margin: 0; }\n"
            ".pic { background: %s; border: 1px solid #ccc; padding: 8px; "
            "margin: 8px 0 14px 0; text-align: center; }\n"
            ".pic span, figcaption { display: block; color: #555; font-size: 13px; "
            "font-style: italic; }\n"
            "a { color: %s; }\n"
            ".nav { border-top: 1px solid #ccc; margin-top: 24px; padding-top: 8px; "
            "font-size: 14px; }\n" % (font, c, c, c, bg, c))


def svg_doc(draw, c, bg):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d" font-family="DejaVu Sans, Verdana, sans-serif">'
            '<rect width="%d" height="%d" fill="%s"/>%s</svg>'
            % (W, H, W, H, W, H, bg, draw(c)))


def img_name(page):
    return "img/" + page.replace(".htm", "").replace(" ", "_").lower() + ".svg"


def render(idx, page, outdir):
    old = page.name in CP1251
    c, bg = colour(idx), light(idx)
    svg = svg_doc(page.picture, c, "#ffffff")
    nav = " | ".join('<a href="%s">%s</a>' % (href(n), t) for n, t in page.nav)
    if old:
        with open(os.path.join(outdir, img_name(page.name)), "w",
                  encoding="utf-8", newline="\n") as fh:
            fh.write('<?xml version="1.0" encoding="UTF-8"?>\n' + svg + "\n")
        body = page.body.replace("<p>", "<P class=MsoNormal>").replace(
            "</p>", "</P>").replace("<h3>", "<H3>").replace("</h3>", "</H3>").replace(
            "<ol>", "<OL>").replace("</ol>", "</OL>").replace("<ul>", "<UL>").replace(
            "</ul>", "</UL>").replace("<li>", "<LI>").replace("</li>", "</LI>")
        lines = [
            '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN">',
            "<HTML>",
            "<HEAD>",
            '<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">',
            "<TITLE>%s</TITLE>" % page.title,
            "<STYLE>",
            "<!--",
            css(c, bg, True).rstrip("\n"),
            "-->",
            "</STYLE>",
            "</HEAD>",
            "<BODY LANG=RU>",
            "<P class=kurs>%s</P>" % page.kurs,
            "<H1>%s</H1>" % page.h1,
            "<H2>%s</H2>" % page.h2 if page.h2 else "",
            '<DIV class=pic><IMG SRC="%s" WIDTH=%d HEIGHT=%d ALT="">'
            "<SPAN>%s</SPAN></DIV>" % (img_name(page.name), W, H, page.caption),
            body,
            "<P class=nav>%s</P>" % nav,
            "</BODY>",
            "</HTML>",
        ]
        data = "\n".join(l for l in lines if l).replace("\n", "\r\n") + "\r\n"
        raw = data.encode("cp1251", "xmlcharrefreplace")
    else:
        lines = [
            "<!DOCTYPE html>",
            '<html lang="ru">',
            "<head>",
            '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">',
            "<title>%s</title>" % page.title,
            "<style>",
            css(c, bg, False).rstrip("\n"),
            "</style>",
            "</head>",
            "<body>",
            '<p class="kurs">%s</p>' % page.kurs,
            "<h1>%s</h1>" % page.h1,
            "<h2>%s</h2>" % page.h2 if page.h2 else "",
            '<figure class="pic">%s<figcaption>%s</figcaption></figure>'
            % (svg, page.caption),
            page.body,
            '<p class="nav">%s</p>' % nav,
            "</body>",
            "</html>",
        ]
        raw = ("\n".join(l for l in lines if l) + "\n").encode("utf-8")
    with open(os.path.join(outdir, page.name), "wb") as fh:
        fh.write(raw)
