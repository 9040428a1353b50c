#!/usr/bin/env python3
"""Writes the sample HTML pages of the textbook into content/1/.

The set has the lab documents of both practicums ("3D графика и анимация"
and "3D моделирование"), the methodological instructions and the lecture
theses with their eleven topics.  About a third of the pages are saved in
windows-1251 with the old office-export style markup (their pictures go to
content/1/img/ as SVG files), the rest are UTF-8 with inline SVG.

The output depends on nothing but this file, so running it again gives
byte-identical pages.

    python3 tools/make-pages.py [output-dir]     (default: content/1)
"""

import colorsys
import math
import os
import random
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

GA = "3D графика и анимация"
MOD = "3D моделирование"

# Pages kept in windows-1251, as they came from the office suite.
CP1251 = {
    "lab2.htm", "lab4.htm", "lab6.htm", "lab8.htm", "lab10.htm",
    "lab12.htm", "lab14.htm", "t2.htm", "t4.htm", "t6.htm", "t8.htm",
    "t10.htm", "Unix.htm",
}


def href(name):
    """Relative link to a page of the set; blanks are written as %20."""
    return name.replace(" ", "%20")


# --------------------------------------------------------------------------
# Pictures.  Every page gets its own drawing; all of them are 480 x 240.
# --------------------------------------------------------------------------

W, H = 480, 240


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def rot(p, ay, ax):
    x, y, z = p
    ca, sa = math.cos(ay), math.sin(ay)
    x, z = x * ca + z * sa, -x * sa + z * ca
    cb, sb = math.cos(ax), math.sin(ax)
    y, z = y * cb - z * sb, y * sb + z * cb
    return x, y, z


def proj(p, ay=0.6, ax=-0.45, cx=240, cy=120, s=70, d=5.0):
    x, y, z = rot(p, ay, ax)
    k = d / (d + z)
    return cx + x * s * k, cy - y * s * k


CUBE_V = [(x, y, z) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
CUBE_E = [(a, b) for a in range(8) for b in range(a + 1, 8)
          if sum(CUBE_V[a][i] != CUBE_V[b][i] for i in range(3)) == 1]


def wire_cube(col, **kw):
    p = [proj(v, **kw) for v in CUBE_V]
    out = ['<g stroke="%s" stroke-width="2" fill="none">' % col]
    for a, b in CUBE_E:
        out.append('<line x1="%s" y1="%s" x2="%s" y2="%s"/>'
                   % (f(p[a][0]), f(p[a][1]), f(p[b][0]), f(p[b][1])))
    out.append("</g>")
    out += ['<circle cx="%s" cy="%s" r="3" fill="%s"/>' % (f(x), f(y), col)
            for x, y in p]
    return "".join(out)


def text(x, y, s, size=13, col="#333", anchor="middle", weight="normal"):
    return ('<text x="%s" y="%s" font-size="%d" fill="%s" text-anchor="%s" '
            'font-weight="%s">%s</text>' % (f(x), f(y), size, col, anchor,
                                             weight, s))


def arrow(x1, y1, x2, y2, col, w=2):
    a = math.atan2(y2 - y1, x2 - x1)
    h = [(x2, y2), (x2 - 10 * math.cos(a - 0.4), y2 - 10 * math.sin(a - 0.4)),
         (x2 - 10 * math.cos(a + 0.4), y2 - 10 * math.sin(a + 0.4))]
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" '
            'stroke-width="%d"/><polygon points="%s" fill="%s"/>'
            % (f(x1), f(y1), f(x2), f(y2), col, w, pts(h), col))


def grad(gid, inner, outer, cx="35%", cy="30%"):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="70%%">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" '
            'stop-color="%s"/></radialGradient>' % (gid, cx, cy, inner, outer))


def pic_primitives(c):
    g = grad("g1", "#fff", c)
    s = wire_cube(c, cx=95, cy=125, s=42)
    s += '<circle cx="240" cy="125" r="55" fill="url(#g1)"/>'
    s += ('<ellipse cx="385" cy="75" rx="45" ry="14" fill="none" stroke="%s" '
          'stroke-width="2"/><path d="M340 75 V175 A45 14 0 0 0 430 175 V75" '
          'fill="none" stroke="%s" stroke-width="2"/>' % (c, c))
    s += text(95, 220, "Box") + text(240, 220, "Sphere") + text(385, 220, "Cylinder")
    return "<defs>%s</defs>%s" % (g, s)


def pic_transforms(c):
    s = arrow(60, 200, 440, 200, "#555") + arrow(60, 200, 60, 20, "#555")
    s += text(450, 205, "X", anchor="start") + text(60, 14, "Y")
    sq = [(0, 0), (40, 0), (40, 40), (0, 40)]
    base = [(90 + x, 190 - y) for x, y in sq]
    s += '<polygon points="%s" fill="none" stroke="#999" stroke-dasharray="4 3"/>' % pts(base)
    moved = [(200 + x, 150 - y) for x, y in sq]
    s += '<polygon points="%s" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="2"/>' % (pts(moved), c, c)
    a = math.radians(30)
    turned = [(300 + x * math.cos(a) - y * math.sin(a), 170 - (x * math.sin(a) + y * math.cos(a))) for x, y in sq]
    s += '<polygon points="%s" fill="%s" fill-opacity="0.55" stroke="%s" stroke-width="2"/>' % (pts(turned), c, c)
    big = [(360 + 1.8 * x, 110 - 1.8 * y) for x, y in sq]
    s += '<polygon points="%s" fill="%s" fill-opacity="0.8" stroke="%s" stroke-width="2"/>' % (pts(big), c, c)
    s += text(150, 120, "T") + text(310, 95, "R") + text(396, 30, "S")
    return s


def pic_mesh(c):
    out = []
    n, m = 9, 6
    def pz(i, j):
        x = (i - n / 2) / 2.2
        z = (j - m / 2) / 1.5
        y = 0.6 * math.sin(i * 0.8) * math.cos(j * 0.9) - 0.4
        return proj((x, y, z), ay=0.3, ax=0.5, s=60, cy=125)
    for i in range(n):
        for j in range(m):
            a, b, d, e = pz(i, j), pz(i + 1, j), pz(i + 1, j + 1), pz(i, j + 1)
            sh = 0.35 + 0.5 * ((i + j) % 3) / 2
            out.append('<polygon points="%s" fill="%s" fill-opacity="%s" '
                       'stroke="#223" stroke-width="0.8"/>'
                       % (pts([a, b, d]), c, f(sh)))
            out.append('<polygon points="%s" fill="%s" fill-opacity="%s" '
                       'stroke="#223" stroke-width="0.8"/>'
                       % (pts([a, d, e]), c, f(sh * 0.8)))
    return "".join(out)


def pic_lathe(c):
    prof = [(20, 200), (60, 195), (70, 170), (45, 140), (40, 110), (65, 70), (50, 40)]
    s = '<line x1="120" y1="20" x2="120" y2="220" stroke="#888" stroke-dasharray="6 4"/>'
    s += '<polyline points="%s" fill="none" stroke="%s" stroke-width="3"/>' % (
        pts([(120 + x, y) for x, y in [(0, 200)] + prof[1:]]), c)
    for x, y in prof[1:]:
        s += '<circle cx="%s" cy="%s" r="4" fill="%s"/>' % (f(120 + x), f(y), c)
    s += arrow(210, 120, 270, 120, "#555")
    body = "M%s %s " % (f(360 - 60), 195)
    for x, y in prof[1:]:
        body += "L%s %s " % (f(360 - x), y)
    for x, y in reversed(prof[1:]):
        body += "L%s %s " % (f(360 + x), y)
    s += '<defs>%s</defs>' % grad("lg", "#fff", c, cx="30%", cy="40%")
    s += '<path d="%sZ" fill="url(#lg)" stroke="%s"/>' % (body, c)
    for x, y in prof[1::2]:
        s += '<ellipse cx="360" cy="%s" rx="%s" ry="%s" fill="none" stroke="#fff" stroke-opacity="0.7"/>' % (y, x, f(x / 5))
    return s


def pic_materials(c):
    out = ["<defs>"]
    kinds = [("#ffffff", c), (c, "#111"), ("#fffbe0", "#b8860b"), ("#e0f4ff", "#1b5e8c")]
    for k, (a, b) in enumerate(kinds):
        out.append(grad("m%d" % k, a, b, cx="%d%%" % (30 + 5 * k), cy="30%"))
    out.append("</defs>")
    out.append('<rect x="0" y="175" width="480" height="65" fill="#ddd"/>')
    names = ["Matte", "Gloss", "Metal", "Glass"]
    for k in range(4):
        x = 70 + k * 113
        out.append('<ellipse cx="%d" cy="182" rx="40" ry="8" fill="#000" fill-opacity="0.25"/>' % x)
        op = "0.55" if k == 3 else "1"
        out.append('<circle cx="%d" cy="135" r="45" fill="url(#m%d)" fill-opacity="%s"/>' % (x, k, op))
        out.append(text(x, 215, names[k]))
    return "".join(out)


def pic_uvnet(c):
    out = []
    cells = [(1, 0), (0, 1), (1, 1), (2, 1), (3, 1), (1, 2)]
    sz = 64
    ox, oy = 40, 20
    for ci, (u, v) in enumerate(cells):
        for i in range(4):
            for j in range(4):
                col = c if (i + j + ci) % 2 else "#fff"
                out.append('<rect x="%d" y="%d" width="16" height="16" fill="%s"/>'
                           % (ox + u * sz + i * 16, oy + v * sz + j * 16, col))
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" '
                   'stroke="#222" stroke-width="2"/>' % (ox + u * sz, oy + v * sz, sz, sz))
    out.append(text(400, 60, "U, V", 16, c, weight="bold"))
    out.append(arrow(330, 210, 460, 210, "#555") + arrow(330, 210, 330, 90, "#555"))
    out.append(text(465, 225, "U") + text(318, 95, "V"))
    return "".join(out)


def pic_lighting(c):
    s = "<defs>%s</defs>" % grad("lt", "#fff", c, cx="25%", cy="25%")
    s += '<rect width="480" height="240" fill="#1d2230"/>'
    s += '<ellipse cx="300" cy="205" rx="90" ry="16" fill="#000" fill-opacity="0.6"/>'
    s += '<circle cx="280" cy="140" r="60" fill="url(#lt)"/>'
    s += '<circle cx="80" cy="50" r="16" fill="#ffe680"/>'
    for k in range(7):
        a = math.radians(-5 + k * 12)
        s += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffe680" stroke-opacity="0.6"/>' % (
            f(80 + 22 * math.cos(a)), f(50 + 22 * math.sin(a)),
            f(80 + 150 * math.cos(a)), f(50 + 150 * math.sin(a)))
    s += text(80, 90, "Omni", col="#ffe680")
    return s


def pic_camera(c):
    s = '<rect x="30" y="95" width="60" height="40" rx="5" fill="%s"/>' % c
    s += '<polygon points="90,105 110,95 110,135 90,125" fill="%s"/>' % c
    near = [(160, 95), (160, 135)]
    far = [(430, 30), (430, 200)]
    s += '<polygon points="110,115 %s" fill="%s" fill-opacity="0.15" stroke="%s"/>' % (pts([far[0], far[1]]), c, c)
    s += '<line x1="160" y1="82" x2="160" y2="148" stroke="#333" stroke-width="2"/>'
    s += '<line x1="430" y1="30" x2="430" y2="200" stroke="#333" stroke-width="2"/>'
    s += text(160, 170, "near") + text(430, 220, "far")
    s += '<circle cx="330" cy="120" r="22" fill="#888"/><rect x="250" y="100" width="30" height="30" fill="#aaa"/>'
    s += text(60, 160, "Camera")
    return s


def pic_keyframes(c):
    s = '<line x1="30" y1="190" x2="450" y2="190" stroke="#444" stroke-width="2"/>'
    for k in range(0, 101, 10):
        x = 30 + k * 4.2
        s += '<line x1="%s" y1="186" x2="%s" y2="194" stroke="#444"/>' % (f(x), f(x))
        s += text(x, 212, str(k), 11)
    keys = [(0, 150), (25, 60), (60, 120), (100, 40)]
    path = "M%s %s" % (f(30), 150)
    for (k0, y0), (k1, y1) in zip(keys, keys[1:]):
        x0, x1 = 30 + k0 * 4.2, 30 + k1 * 4.2
        path += " C%s %s %s %s %s %s" % (f((x0 * 2 + x1) / 3), y0, f((x0 + x1 * 2) / 3), y1, f(x1), y1)
    s += '<path d="%s" fill="none" stroke="%s" stroke-width="2.5"/>' % (path, c)
    for k, y in keys:
        x = 30 + k * 4.2
        s += '<polygon points="%s" fill="%s" stroke="#222"/>' % (pts([(x, 182), (x + 7, 190), (x, 198), (x - 7, 190)]), c)
        s += '<circle cx="%s" cy="%s" r="5" fill="#fff" stroke="%s" stroke-width="2"/>' % (f(x), y, c)
    return s


def pic_fcurves(c):
    s = '<rect x="20" y="15" width="440" height="210" fill="#2a2a2a"/>'
    for y in range(35, 225, 30):
        s += '<line x1="20" y1="%d" x2="460" y2="%d" stroke="#444"/>' % (y, y)
    cols = ["#e55", "#5c5", "#58f"]
    for k, col in enumerate(cols):
        d = "M20 %d" % (120 + 20 * k)
        for x in range(20, 461, 8):
            d += " L%d %s" % (x, f(120 + 20 * k - (60 - 15 * k) * math.sin((x - 20) / (70 + 25 * k) + k)))
        s += '<path d="%s" fill="none" stroke="%s" stroke-width="2"/>' % (d, col)
    s += '<line x1="180" y1="60" x2="260" y2="100" stroke="%s" stroke-width="2"/>' % c
    s += '<circle cx="180" cy="60" r="4" fill="%s"/><circle cx="260" cy="100" r="4" fill="%s"/>' % (c, c)
    s += '<rect x="215" y="75" width="10" height="10" fill="#fff"/>'
    return s


def pic_hierarchy(c):
    nodes = {"Root": (240, 30), "Body": (240, 90), "Arm.L": (120, 150),
             "Arm.R": (360, 150), "Hand.L": (120, 205), "Hand.R": (360, 205),
             "Head": (240, 150)}
    links = [("Root", "Body"), ("Body", "Arm.L"), ("Body", "Arm.R"),
             ("Body", "Head"), ("Arm.L", "Hand.L"), ("Arm.R", "Hand.R")]
    s = ""
    for a, b in links:
        (x1, y1), (x2, y2) = nodes[a], nodes[b]
        s += '<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="#666" stroke-width="2"/>' % (x1, y1, x2, y2)
    for name in sorted(nodes):
        x, y = nodes[name]
        s += '<rect x="%d" y="%d" width="80" height="26" rx="6" fill="%s" stroke="#222"/>' % (x - 40, y - 13, c)
        s += text(x, y + 5, name, 12, "#fff")
    return s


def pic_skeleton(c):
    j = {"pelvis": (240, 130), "chest": (240, 75), "head": (240, 35),
         "knee.l": (215, 175), "foot.l": (200, 220), "knee.r": (270, 172),
         "foot.r": (290, 218), "elb.l": (195, 100), "hand.l": (170, 135),
         "elb.r": (290, 95), "hand.r": (330, 70)}
    bones = [("pelvis", "chest"), ("chest", "head"), ("pelvis", "knee.l"),
             ("knee.l", "foot.l"), ("pelvis", "knee.r"), ("knee.r", "foot.r"),
             ("chest", "elb.l"), ("elb.l", "hand.l"), ("chest", "elb.r"),
             ("elb.r", "hand.r")]
    s = ""
    for a, b in bones:
        (x1, y1), (x2, y2) = j[a], j[b]
        dx, dy = x2 - x1, y2 - y1
        L = math.hypot(dx, dy)
        nx, ny = -dy / L * 7, dx / L * 7
        mx, my = x1 + dx * 0.2, y1 + dy * 0.2
        s += '<polygon points="%s" fill="%s" fill-opacity="0.7" stroke="#222"/>' % (
            pts([(x1, y1), (mx + nx, my + ny), (x2, y2), (mx - nx, my - ny)]), c)
    for name in sorted(j):
        x, y = j[name]
        s += '<circle cx="%d" cy="%d" r="5" fill="#fff" stroke="#222"/>' % (x, y)
    s += '<circle cx="240" cy="35" r="16" fill="none" stroke="#222" stroke-width="2"/>'
    return s


def pic_particles(c):
    rnd = random.Random(13)
    s = '<rect width="480" height="240" fill="#10141f"/>'
    s += '<rect x="215" y="215" width="50" height="10" fill="#999"/>'
    for _ in range(220):
        t = rnd.random()
        vx = rnd.uniform(-1, 1) * 150
        vy = rnd.uniform(0.7, 1.0) * 260
        x = 240 + vx * t
        y = 215 - vy * t + 220 * t * t
        r = 1 + 3 * (1 - t)
        s += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="%s"/>' % (
            f(x), f(y), f(r), c if rnd.random() < 0.6 else "#ffd966", f(1 - 0.8 * t))
    return s


def pic_physics(c):
    s = '<rect x="0" y="200" width="480" height="40" fill="#8d6e63"/>'
    # a box thrown to the right, bouncing twice and losing height
    d, boxes = "M40 40", []
    hops = [(40, 200, 146), (200, 330, 70), (330, 440, 34)]
    for k, (x0, x1, h) in enumerate(hops):
        y0 = 40 if k == 0 else 186
        for i in range(1, 21):
            t = i / 20
            x = x0 + (x1 - x0) * t
            if k == 0:
                y = 40 + 146 * t * t
            else:
                y = 186 - h * 4 * t * (1 - t)
            d += " L%s %s" % (f(x), f(y))
        boxes.append((x0, y0))
    boxes.append((440, 186))
    s += '<path d="%s" fill="none" stroke="#777" stroke-dasharray="5 4"/>' % d
    for k, (x, y) in enumerate(boxes):
        s += ('<rect x="%s" y="%s" width="28" height="28" fill="%s" fill-opacity="%s" '
              'stroke="#222" transform="rotate(%d %s %s)"/>'
              % (f(x - 14), f(y - 14), c, f(0.35 + 0.2 * k), 30 * k, f(x), f(y)))
    s += arrow(70, 60, 70, 110, "#c62828") + text(80, 100, "g", 15, "#c62828", "start")
    return s


def pic_filmstrip(c):
    s = '<rect x="10" y="40" width="460" height="160" fill="#222"/>'
    for x in range(18, 470, 22):
        s += '<rect x="%d" y="48" width="12" height="10" fill="#eee"/><rect x="%d" y="182" width="12" height="10" fill="#eee"/>' % (x, x)
    for k in range(4):
        x = 25 + k * 112
        s += '<rect x="%d" y="68" width="100" height="104" fill="#cfd8dc"/>' % x
        cx = x + 20 + k * 20
        s += '<circle cx="%d" cy="%d" r="16" fill="%s"/>' % (cx, 150 - 20 * k if k < 3 else 110, c)
        s += text(x + 50, 85, "%04d" % (k + 1), 11, "#37474f")
    return s


def pic_spline(c):
    p = [(50, 190), (120, 30), (260, 30), (300, 190), (360, 210), (440, 60)]
    s = '<polyline points="%s" fill="none" stroke="#999" stroke-dasharray="5 4"/>' % pts(p)
    s += '<path d="M%d %d C%d %d %d %d %d %d S%d %d %d %d" fill="none" stroke="%s" stroke-width="3"/>' % (
        p[0] + p[1] + p[2] + p[3] + p[4] + p[5] + (c,))
    for k, (x, y) in enumerate(p):
        fill = c if k in (0, 3, 5) else "#fff"
        s += '<rect x="%d" y="%d" width="9" height="9" fill="%s" stroke="#222"/>' % (x - 4, y - 4, fill)
    return s


def pic_boolean(c):
    s = ('<defs><mask id="bm"><rect width="480" height="240" fill="#fff"/>'
         '<circle cx="400" cy="90" r="55" fill="#000"/></mask></defs>')
    s += '<rect x="50" y="70" width="120" height="120" fill="%s" fill-opacity="0.3" stroke="#555"/>' % c
    s += '<circle cx="150" cy="90" r="55" fill="#90a4ae" fill-opacity="0.5" stroke="#555"/>'
    s += text(110, 225, "A") + text(185, 60, "B")
    s += arrow(225, 130, 275, 130, "#555")
    s += '<rect x="300" y="70" width="120" height="120" fill="%s" mask="url(#bm)"/>' % c
    s += '<circle cx="400" cy="90" r="55" fill="none" stroke="%s" stroke-dasharray="3 3"/>' % c
    s += text(360, 225, "A - B")
    return s


def chaikin(poly, n):
    for _ in range(n):
        out = []
        for i in range(len(poly)):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % len(poly)]
            out += [(0.75 * x0 + 0.25 * x1, 0.75 * y0 + 0.25 * y1),
                    (0.25 * x0 + 0.75 * x1, 0.25 * y0 + 0.75 * y1)]
        poly = out
    return poly


def pic_subdiv(c):
    sq = [(-50, -50), (50, -50), (50, 50), (-50, 50)]
    s = ""
    for k in range(4):
        cx = 70 + k * 113
        poly = [(cx + x, 115 + y) for x, y in chaikin(sq, k)]
        s += '<polygon points="%s" fill="%s" fill-opacity="%s" stroke="#222" stroke-width="1.5"/>' % (
            pts(poly), c, f(0.3 + 0.2 * k))
        s += text(cx, 200, "Level %d" % k)
    return s


def pic_surface(c):
    s = ""
    n = 10
    def P(u, v):
        x = (u - 0.5) * 4.4
        z = (v - 0.5) * 3.0
        y = 0.7 * math.sin(u * math.pi * 1.5) * math.cos(v * math.pi)
        return proj((x, y, z), ay=0.5, ax=0.55, s=55, cy=130)
    for i in range(n + 1):
        s += '<polyline points="%s" fill="none" stroke="%s" stroke-width="1.6"/>' % (
            pts([P(i / n, j / 20) for j in range(21)]), c)
        s += '<polyline points="%s" fill="none" stroke="#555" stroke-width="1"/>' % (
            pts([P(j / 20, i / n) for j in range(21)]))
    for i in range(0, n + 1, 5):
        for j in range(0, n + 1, 5):
            x, y = P(i / n, j / n)
            s += '<circle cx="%s" cy="%s" r="4" fill="#fff" stroke="#222"/>' % (f(x), f(y))
    return s


def pic_room(c):
    s = '<polygon points="0,0 480,0 380,60 100,60" fill="#eceff1"/>'
    s += '<polygon points="100,60 380,60 380,170 100,170" fill="#cfd8dc"/>'
    s += '<polygon points="0,0 100,60 100,170 0,240" fill="#b0bec5"/>'
    s += '<polygon points="480,0 380,60 380,170 480,240" fill="#b0bec5"/>'
    s += '<polygon points="100,170 380,170 480,240 0,240" fill="#a1887f"/>'
    s += '<rect x="170" y="80" width="90" height="55" fill="#90caf9" stroke="#fff" stroke-width="4"/>'
    s += '<polygon points="200,200 320,200 300,170 215,170" fill="%s"/>' % c
    s += '<rect x="205" y="200" width="8" height="30" fill="#5d4037"/><rect x="305" y="200" width="8" height="30" fill="#5d4037"/>'
    s += '<polygon points="40,220 90,190 90,120 40,140" fill="%s" fill-opacity="0.7"/>' % c
    return s


def pic_plan(c):
    boxes = ["Тезисы", "Лабораторные", "Защита", "Зачёт"]
    s = ""
    for k, b in enumerate(boxes):
        x = 20 + k * 118
        s += '<rect x="%d" y="90" width="100" height="50" rx="8" fill="%s" fill-opacity="%s"/>' % (
            x, c, f(0.4 + 0.2 * k))
        s += text(x + 50, 120, b, 13, "#fff", weight="bold")
        if k < 3:
            s += arrow(x + 102, 115, x + 116, 115, "#555")
    s += text(240, 50, "1 → 2 → 3 → 4", 16, "#555")
    return s


def pic_toc(c):
    s = ""
    for k in range(11):
        x = 22 + (k % 6) * 75
        y = 40 + (k // 6) * 90
        s += '<rect x="%d" y="%d" width="64" height="64" rx="6" fill="%s" fill-opacity="%s"/>' % (
            x, y, c, f(0.35 + 0.06 * k))
        s += text(x + 32, y + 42, str(k + 1), 26, "#fff", weight="bold")
    return s


def pic_raster(c):
    s = ""
    for i in range(14):
        for j in range(12):
            x0, y0 = 20 + i * 14, 30 + j * 14
            on = abs((j + 0.5) - (i + 0.5) * 0.75 - 1) < 0.8
            s += '<rect x="%d" y="%d" width="13" height="13" fill="%s"/>' % (
                x0, y0, c if on else "#e8e8e8")
    s += '<line x1="280" y1="40" x2="450" y2="190" stroke="%s" stroke-width="4"/>' % c
    s += '<circle cx="280" cy="40" r="5" fill="#222"/><circle cx="450" cy="190" r="5" fill="#222"/>'
    s += text(118, 220, "Raster") + text(365, 220, "Vector")
    return s


def pic_frames(c):
    s = arrow(80, 190, 220, 190, "#c62828") + arrow(80, 190, 80, 50, "#2e7d32") + arrow(80, 190, 20, 225, "#1565c0")
    s += text(230, 195, "X", anchor="start") + text(80, 42, "Y") + text(14, 236, "Z")
    a = math.radians(-25)
    ox, oy = 330, 140
    for (dx, dy), col, lab in (((1, 0), "#c62828", "x'"), ((0, -1), "#2e7d32", "y'")):
        ex = ox + 90 * (dx * math.cos(a) - dy * math.sin(a))
        ey = oy + 90 * (dx * math.sin(a) + dy * math.cos(a))
        s += arrow(ox, oy, ex, ey, col) + text(ex + 10, ey, lab)
    s += '<path d="M110 190 Q 220 100 320 142" fill="none" stroke="%s" stroke-width="2" stroke-dasharray="6 4"/>' % c
    s += text(240, 120, "M", 16, c, weight="bold")
    return s


def pic_triangle(c):
    v = [(90, 200), (390, 190), (230, 30)]
    s = '<polygon points="%s" fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="3"/>' % (pts(v), c, c)
    for k, (x, y) in enumerate(v):
        s += '<circle cx="%d" cy="%d" r="7" fill="%s"/>' % (x, y, c)
        s += text(x + (18 if k else -18), y + 5, "v%d" % k, 14)
    s += arrow(237, 140, 237, 70, "#222") + text(252, 80, "n", 15, anchor="start")
    return s


def pic_curves(c):
    p = [(40, 200), (120, 30), (360, 30), (440, 200)]
    s = '<polyline points="%s" fill="none" stroke="#aaa" stroke-width="1.5"/>' % pts(p)
    t = 0.4
    lerp = lambda a, b: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
    q = [lerp(p[i], p[i + 1]) for i in range(3)]
    r = [lerp(q[i], q[i + 1]) for i in range(2)]
    m = lerp(r[0], r[1])
    s += '<polyline points="%s" fill="none" stroke="#888" stroke-dasharray="4 3"/>' % pts(q)
    s += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#555"/>' % (f(r[0][0]), f(r[0][1]), f(r[1][0]), f(r[1][1]))
    s += '<path d="M40 200 C120 30 360 30 440 200" fill="none" stroke="%s" stroke-width="3"/>' % c
    for x, y in p:
        s += '<circle cx="%d" cy="%d" r="5" fill="#fff" stroke="#222"/>' % (x, y)
    s += '<circle cx="%s" cy="%s" r="6" fill="%s"/>' % (f(m[0]), f(m[1]), c)
    return s


def pic_projection(c):
    s = wire_cube("#999", cx=120, cy=120, s=50, d=1000.0)
    s += text(120, 225, "Parallel")
    s += wire_cube(c, cx=360, cy=112, s=52, d=4.2, ax=-0.35)
    s += text(360, 225, "Perspective")
    return s


def pic_phong(c):
    s = '<line x1="40" y1="190" x2="440" y2="190" stroke="#444" stroke-width="3"/>'
    s += '<rect x="40" y="190" width="400" height="14" fill="%s" fill-opacity="0.35"/>' % c
    s += arrow(240, 190, 240, 50, "#222") + text(250, 55, "N", 15, anchor="start")
    s += arrow(240, 190, 110, 70, "#f9a825") + text(150, 75, "L", 15)
    s += arrow(240, 190, 370, 70, c) + text(382, 62, "R", 15)
    s += arrow(240, 190, 430, 130, "#1565c0") + text(445, 130, "V", 15)
    s += '<circle cx="80" cy="45" r="14" fill="#ffe082"/>'
    return s


def pic_texquad(c):
    s = ""
    quad = [(120, 40), (360, 40), (460, 210), (20, 210)]
    def Q(u, v):
        top = (quad[0][0] + (quad[1][0] - quad[0][0]) * u, 40)
        bot = (quad[3][0] + (quad[2][0] - quad[3][0]) * u, 210)
        w = v * v * 0.3 + v * 0.7
        return top[0] + (bot[0] - top[0]) * w, 40 + 170 * w
    n = 8
    for i in range(n):
        for j in range(n):
            cell = [Q(i / n, j / n), Q((i + 1) / n, j / n), Q((i + 1) / n, (j + 1) / n), Q(i / n, (j + 1) / n)]
            s += '<polygon points="%s" fill="%s"/>' % (pts(cell), c if (i + j) % 2 else "#fafafa")
    s += '<polygon points="%s" fill="none" stroke="#222" stroke-width="2"/>' % pts(quad)
    return s


def pic_pipeline(c):
    st = ["Vertex", "Clip", "Raster", "Fragment", "Z-test"]
    s = ""
    for k, name in enumerate(st):
        x = 12 + k * 94
        s += '<rect x="%d" y="40" width="80" height="44" rx="6" fill="%s" fill-opacity="%s"/>' % (
            x, c, f(0.45 + 0.12 * k))
        s += text(x + 40, 67, name, 12, "#fff", weight="bold")
        if k < 4:
            s += arrow(x + 81, 62, x + 93, 62, "#555", 1)
    for i in range(12):
        for j in range(6):
            z = (i * 7 + j * 13) % 10
            g = 40 + z * 20
            s += '<rect x="%d" y="%d" width="18" height="18" fill="rgb(%d,%d,%d)"/>' % (
                130 + i * 19, 110 + j * 19, g, g, g)
    s += text(70, 170, "Z-buffer", 13)
    return s


def pic_bounce(c):
    s = '<line x1="20" y1="205" x2="460" y2="205" stroke="#444" stroke-width="3"/>'
    for k in range(12):
        t = k / 11
        x = 40 + 400 * t
        ph = (t * 3) % 1
        y = 190 - 150 * (1 - t * 0.5) * 4 * ph * (1 - ph)
        sq = 1.0 if y < 180 else 0.75
        s += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="%s"/>' % (
            f(x), f(y + 15 * (1 - sq)), f(15 / sq), f(15 * sq), c, f(0.15 + 0.075 * k))
    return s


def pic_ik(c):
    a = [(100, 200)]
    ang = [1.2, -0.7, -0.8]
    L = [110, 90, 70]
    t = 0
    for k in range(3):
        t += ang[k]
        x, y = a[-1]
        a.append((x + L[k] * math.cos(t), y - L[k] * math.sin(t)))
    s = '<rect x="60" y="200" width="80" height="16" fill="#777"/>'
    for k in range(3):
        s += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%d" stroke-linecap="round"/>' % (
            f(a[k][0]), f(a[k][1]), f(a[k + 1][0]), f(a[k + 1][1]), c, 14 - 3 * k)
    for x, y in a:
        s += '<circle cx="%s" cy="%s" r="6" fill="#fff" stroke="#222"/>' % (f(x), f(y))
    tx, ty = a[-1]
    s += '<circle cx="%s" cy="%s" r="14" fill="none" stroke="#c62828" stroke-width="2"/>' % (f(tx), f(ty))
    s += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#c62828"/>' % (f(tx - 20), f(ty), f(tx + 20), f(ty))
    s += '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#c62828"/>' % (f(tx), f(ty - 20), f(tx), f(ty + 20))
    s += text(tx + 24, ty - 16, "Target", 13, "#c62828", "start")
    return s


def pic_raytrace(c):
    s = "<defs>%s</defs>" % grad("rt", "#fff", c)
    s += '<circle cx="30" cy="120" r="8" fill="#222"/>' + text(30, 150, "Eye")
    s += '<rect x="150" y="40" width="6" height="160" fill="#888"/>'
    s += '<circle cx="360" cy="130" r="60" fill="url(#rt)"/>'
    for k in range(9):
        y = 45 + k * 19
        dx, dy = 120.0, y - 120.0
        # intersect the ray with the sphere, or run it to the edge
        ox, oy = 30.0, 120.0
        L = math.hypot(dx, dy)
        ux, uy = dx / L, dy / L
        fx, fy = ox - 360, oy - 130
        b = fx * ux + fy * uy
        disc = b * b - (fx * fx + fy * fy - 3600)
        if disc >= 0:
            tt = -b - math.sqrt(disc)
            ex, ey = ox + ux * tt, oy + uy * tt
            col = "#f57f17"
        else:
            ex, ey = ox + ux * 470, oy + uy * 470
            col = "#bbb"
        s += '<line x1="30" y1="120" x2="%s" y2="%s" stroke="%s" stroke-width="1.4"/>' % (f(ex), f(ey), col)
    s += '<circle cx="450" cy="30" r="10" fill="#ffe082"/>'
    return s


# --------------------------------------------------------------------------
# Page texts.
# --------------------------------------------------------------------------

# 3D графика и анимация: file, topic, lecture topic, picture, text, steps, questions
GA_WORKS = [
    ("lab1.htm", "Интерфейс 3D-редактора. Создание примитивов", 1, pic_primitives,
     ["Цель работы — познакомиться с рабочим окном трёхмерного редактора, "
      "научиться создавать стандартные объекты-примитивы и управлять видом сцены.",
      "Рабочее поле редактора обычно разделено на четыре видовых окна: вид "
      "сверху, спереди, слева и перспективу. Ортографические виды удобны для "
      "точной расстановки объектов, а перспективный показывает сцену так, как "
      "её увидит зритель. Вращение, панорамирование и масштабирование вида "
      "меняют только точку наблюдения, сами объекты остаются на месте.",
      "Примитивы — параллелепипед, сфера, цилиндр, конус, тор, плоскость — "
      "строятся по набору параметров: размерам и числу сегментов. Чем больше "
      "сегментов, тем глаже поверхность и тем больше полигонов уходит на её "
      "описание. Разумный выбор детализации — первое, чему учится моделлер.",
      "Эта работа открывает оба практикума: «3D графика и анимация» и "
      "«3D моделирование»."],
     ["Создайте новую сцену и настройте единицы измерения (сантиметры).",
      "Постройте параллелепипед, сферу, цилиндр и тор, расставьте их на плоскости.",
      "Задайте сфере 8, 16 и 32 сегмента и сравните результат в окне перспективы.",
      "Переименуйте объекты и сохраните сцену под своей фамилией."],
     ["Чем ортографический вид отличается от перспективного?",
      "Как число сегментов влияет на вид и «вес» модели?",
      "Какие параметры есть у примитива «тор»?"]),
    ("lab2.htm", "Преобразования объектов: перемещение, поворот, масштаб", 2, pic_transforms,
     ["Цель работы — освоить основные преобразования объектов и научиться "
      "управлять опорной точкой и системой координат преобразования.",
      "Любое положение объекта в сцене описывается матрицей преобразования. "
      "Перемещение (T), поворот (R) и масштабирование (S) комбинируются "
      "умножением матриц, и порядок умножения важен: поворот после переноса "
      "даёт не тот же результат, что перенос после поворота.",
      "Преобразование выполняется относительно опорной точки (pivot). Смещая "
      "её, можно, например, заставить дверь поворачиваться вокруг петель, а "
      "не вокруг своего центра. Кроме мировой системы координат, редактор "
      "позволяет работать в локальной системе объекта и в системе вида."],
     ["Создайте куб и переместите его на 50 единиц по оси X с помощью ввода чисел.",
      "Поверните куб на 30° вокруг оси Z сначала в мировой, затем в локальной системе.",
      "Перенесите опорную точку на ребро куба и повторите поворот.",
      "Выполните неравномерное масштабирование и объясните результат."],
     ["Почему преобразования не коммутативны?",
      "Что такое опорная точка объекта?",
      "Чем локальная система координат отличается от мировой?"]),
    ("3.htm", "Полигональное моделирование: выдавливание и вставка граней", 3, pic_mesh,
     ["Цель работы — научиться редактировать полигональную сетку на уровне "
      "вершин, рёбер и граней.",
      "Полигональная модель состоит из вершин, соединяющих их рёбер и граней, "
      "натянутых на рёбра. Большинство моделей для анимации строится из "
      "четырёхугольников: такая сетка хорошо сглаживается и предсказуемо "
      "деформируется.",
      "Основные операции — выдавливание (extrude) грани, вставка (inset), "
      "снятие фаски (bevel) и разрезание ребром. Из куба последовательным "
      "выдавливанием граней можно получить мебель, здание или грубую форму "
      "персонажа."],
     ["Преобразуйте куб в редактируемую сетку.",
      "Выдавите верхнюю грань и вставкой получите рамку.",
      "Снимите фаски с вертикальных рёбер.",
      "Постройте модель табурета, используя только операции над гранями."],
     ["Из каких элементов состоит полигональная сетка?",
      "Почему для сглаживания предпочтительны четырёхугольники?",
      "Что делает операция inset?"]),
    ("lab4.htm", "Сплайны и тела вращения", 4, pic_lathe,
     ["Цель работы — освоить построение поверхностей по сплайнам: тела "
      "вращения и выдавливания профиля.",
      "Сплайн — гладкая кривая, заданная небольшим числом управляющих точек. "
      "Если вращать профиль вокруг оси, получается тело вращения: ваза, "
      "бокал, колонна. Если профиль выдавить вдоль прямой — получится "
      "призматическое тело, например буква объёмного логотипа.",
      "Число шагов интерполяции сплайна и число сегментов вращения задают "
      "детализацию итоговой сетки. Изменяя положение управляющих точек после "
      "построения, можно менять форму тела, не перестраивая его."],
     ["Нарисуйте в виде спереди профиль вазы сплайном из 6–8 точек.",
      "Примените модификатор вращения вокруг вертикальной оси.",
      "Подберите число сегментов так, чтобы силуэт был гладким.",
      "Постройте объёмную надпись выдавливанием текстового сплайна."],
     ["Что такое сплайн и его управляющие точки?",
      "Как получить тело вращения?",
      "От чего зависит гладкость тела вращения?"]),
    ("lab5.htm", "Материалы объектов", 6, pic_materials,
     ["Цель работы — научиться создавать и назначать материалы, настраивать "
      "их цвет, блеск и прозрачность.",
      "Материал определяет, как поверхность отвечает на свет. Диффузный цвет "
      "задаёт основной тон, зеркальная составляющая — яркость и размер блика, "
      "коэффициент прозрачности и показатель преломления — вид стекла и воды.",
      "Матовая пластмасса, полированный металл и стекло отличаются только "
      "настройками одного и того же материала. Редактор материалов позволяет "
      "видеть результат на пробной сфере ещё до визуализации сцены."],
     ["Откройте редактор материалов и создайте четыре материала: пластик, "
      "лак, металл, стекло.",
      "Назначьте их четырём сферам на плоскости.",
      "Для металла увеличьте блеск и уменьшите размер блика.",
      "Визуализируйте сцену и сравните материалы."],
     ["Из каких составляющих складывается цвет поверхности?",
      "Какие параметры отвечают за блик?",
      "Как имитируется стекло?"]),
    ("lab6.htm", "Текстурные координаты и UV-развёртка", 7, pic_uvnet,
     ["Цель работы — освоить наложение растровых текстур и построение "
      "UV-развёртки модели.",
      "Чтобы положить картинку на поверхность, каждой вершине сетки ставят в "
      "соответствие точку изображения — текстурные координаты (U, V). Для "
      "простых форм годятся плоская, цилиндрическая, сферическая и кубическая "
      "проекции.",
      "Для сложной модели сетку разрезают по швам и раскладывают на плоскости "
      "— получается развёртка. Проверочная шахматная текстура сразу показывает "
      "растяжения: клетки должны оставаться квадратными и одного размера."],
     ["Назначьте кубу материал с шахматной текстурой.",
      "Примените кубическую проекцию и проверьте размер клеток.",
      "Выполните развёртку модели табурета из работы №3.",
      "Сохраните развёртку как изображение и раскрасьте её в растровом редакторе."],
     ["Что такое текстурные координаты?",
      "Какие бывают типы проекций?",
      "Зачем нужна проверочная текстура?"]),
    ("lab7.htm", "Освещение сцены", 6, pic_lighting,
     ["Цель работы — научиться расставлять источники света и получать "
      "выразительное освещение сцены.",
      "Редакторы предлагают точечные (omni), направленные, прожекторные и "
      "площадные источники. Точечный светит во все стороны, направленный "
      "имитирует солнце, прожектор даёт конус света, площадной — мягкие тени.",
      "Классическая трёхточечная схема состоит из ключевого, заполняющего и "
      "контрового света. Ключевой задаёт основную форму и тени, заполняющий "
      "подсвечивает тени, контровой отделяет объект от фона."],
     ["Загрузите сцену со сферами из работы №5.",
      "Поставьте ключевой прожектор и включите тени.",
      "Добавьте заполняющий и контровой свет, подберите их яркость.",
      "Сравните жёсткие и мягкие тени."],
     ["Какие типы источников света вы знаете?",
      "Из чего состоит трёхточечная схема освещения?",
      "Чем жёсткие тени отличаются от мягких?"]),
    ("lab8.htm", "Камеры и композиция кадра", 5, pic_camera,
     ["Цель работы — научиться создавать камеры, настраивать фокусное "
      "расстояние и строить композицию кадра.",
      "Виртуальная камера описывается положением, направлением взгляда, углом "
      "обзора и ближней и дальней плоскостями отсечения. Всё, что попадает в "
      "пирамиду видимости между этими плоскостями, будет видно в кадре.",
      "Короткое фокусное расстояние даёт широкий угол и сильную перспективу, "
      "длинное — «сплющивает» глубину. Правило третей и направляющие линии "
      "помогают поставить главный объект в выигрышное место кадра."],
     ["Создайте нацеленную камеру и направьте её на объект.",
      "Сравните вид при фокусном расстоянии 20, 50 и 135 мм.",
      "Включите в окне камеры сетку третей и постройте композицию.",
      "Настройте плоскости отсечения так, чтобы убрать лишние объекты."],
     ["Какие параметры описывают камеру?",
      "Что такое пирамида видимости?",
      "Как фокусное расстояние влияет на перспективу?"]),
    ("lab9.htm", "Анимация по ключевым кадрам", 9, pic_keyframes,
     ["Цель работы — освоить создание анимации по ключевым кадрам и работу "
      "со шкалой времени.",
      "В ключевом кадре аниматор фиксирует значение параметра — положение, "
      "поворот, цвет. Промежуточные кадры редактор вычисляет сам, "
      "интерполируя значения между ключами.",
      "Частота кадров определяет плавность движения: для видео обычно берут "
      "25 кадров в секунду. Длительность движения в кадрах задаёт его "
      "скорость, а расстояние между ключами — ритм анимации."],
     ["Установите длину анимации 100 кадров при 25 кадрах в секунду.",
      "Включите режим записи ключей и задайте движение мяча по трём ключам.",
      "Добавьте вращение мяча и изменение его цвета.",
      "Просмотрите анимацию и сохраните сцену."],
     ["Что такое ключевой кадр?",
      "Как вычисляются промежуточные кадры?",
      "Как частота кадров связана с плавностью движения?"]),
    ("lab10.htm", "Редактор кривых анимации", 9, pic_fcurves,
     ["Цель работы — научиться управлять интерполяцией движения с помощью "
      "функциональных кривых.",
      "Каждый анимированный параметр хранится как кривая «значение от "
      "времени». Наклон кривой — это скорость, кривизна — ускорение. "
      "Касательные в ключах позволяют получить плавный разгон, резкую "
      "остановку или ступенчатое движение.",
      "Типы интерполяции: постоянная (ступенька), линейная и сплайновая "
      "(Безье, TCB). Для циклических движений кривую можно продлить "
      "повторением или зеркальным отражением за пределы ключей."],
     ["Откройте кривые движения мяча из работы №9.",
      "Сделайте удар о пол резким, а подъём — плавным, изменив касательные.",
      "Зациклите движение повторением кривой.",
      "Сравните линейную и сплайновую интерполяцию."],
     ["Что показывает наклон кривой анимации?",
      "Какие типы интерполяции вы знаете?",
      "Как зациклить движение?"]),
    ("lab11.htm", "Иерархия объектов и связи", 10, pic_hierarchy,
     ["Цель работы — научиться строить иерархию объектов и анимировать "
      "составные механизмы.",
      "Связывая объекты отношением «родитель — потомок», мы получаем дерево: "
      "преобразование родителя передаётся всем его потомкам. Так устроены "
      "руки робота, колёса автомобиля, планетные системы.",
      "Кроме иерархии, применяются ограничения (constraints): «смотреть на "
      "объект», «двигаться по пути», «держаться за точку». Они позволяют "
      "задавать движение без большого числа ключей."],
     ["Соберите модель настольной лампы из четырёх звеньев.",
      "Свяжите звенья в иерархию и перенесите их опорные точки в шарниры.",
      "Анимируйте лампу поворотами звеньев.",
      "Добавьте ограничение «смотреть на объект» для плафона."],
     ["Что передаётся от родителя потомку?",
      "Зачем переносить опорные точки в шарниры?",
      "Какие ограничения движения вы знаете?"]),
    ("lab12.htm", "Скелетная анимация персонажа", 10, pic_skeleton,
     ["Цель работы — освоить построение скелета, привязку к нему сетки и "
      "анимацию персонажа.",
      "Скелет — иерархия костей, повторяющая строение тела. Вершины сетки "
      "привязываются к костям с весами (skinning): вершина у локтя зависит "
      "сразу от плеча и предплечья, поэтому сгиб получается плавным.",
      "Для управления ногами и руками удобна обратная кинематика: аниматор "
      "двигает стопу, а углы в колене и бедре вычисляются автоматически. "
      "Цикл ходьбы строится из четырёх основных поз: контакт, спад, "
      "переход, подъём."],
     ["Постройте скелет простого персонажа из 11–15 костей.",
      "Привяжите сетку к скелету и поправьте веса у суставов.",
      "Настройте цепочки обратной кинематики для ног.",
      "Создайте цикл ходьбы длиной 24 кадра."],
     ["Что такое веса вершин при привязке?",
      "Чем прямая кинематика отличается от обратной?",
      "Из каких поз состоит цикл ходьбы?"]),
    ("lab13.htm", "Системы частиц", 9, pic_particles,
     ["Цель работы — научиться создавать эффекты дыма, огня, брызг и снега с "
      "помощью систем частиц.",
      "Система частиц состоит из излучателя, который порождает множество "
      "мелких объектов, и набора сил, действующих на них: гравитации, ветра, "
      "вихрей. Каждая частица имеет время жизни, скорость, размер и цвет, "
      "меняющиеся со временем.",
      "Частицы могут отображаться точками, спрайтами или экземплярами "
      "геометрии. Столкновения с поверхностями и отражение придают эффекту "
      "правдоподобие."],
     ["Создайте излучатель и настройте поток частиц вверх.",
      "Добавьте гравитацию и получите фонтан.",
      "Задайте изменение цвета и размера частиц за время жизни.",
      "Добавьте плоскость-отражатель и визуализируйте эффект."],
     ["Из чего состоит система частиц?",
      "Какие силы могут действовать на частицы?",
      "Как частицы отображаются при визуализации?"]),
    ("lab14.htm", "Динамика твёрдых тел", 9, pic_physics,
     ["Цель работы — освоить физическое моделирование движения твёрдых тел.",
      "Вместо ручной расстановки ключей движение можно рассчитать: задаются "
      "масса, трение, упругость тел и внешние силы, а решатель шаг за шагом "
      "интегрирует уравнения движения и обрабатывает столкновения.",
      "Результат расчёта записывается в ключевые кадры и дальше "
      "редактируется как обычная анимация. Точность зависит от шага "
      "моделирования и от формы, которой описано тело при столкновениях."],
     ["Постройте пирамиду из кубов на плоскости.",
      "Назначьте кубам массу и трение, а плоскости — неподвижность.",
      "Бросьте в пирамиду шар с начальной скоростью.",
      "Запишите результат в ключи и просмотрите анимацию."],
     ["Какие свойства задаются физическому телу?",
      "От чего зависит точность расчёта?",
      "Как результат моделирования становится анимацией?"]),
    ("lab15.htm", "Визуализация и вывод анимации в видеофайл", 11, pic_filmstrip,
     ["Цель работы — научиться настраивать визуализацию и выводить анимацию в "
      "видеофайл или последовательность кадров.",
      "При визуализации задаются размер кадра, диапазон кадров, сглаживание "
      "(антиалиасинг) и алгоритм расчёта освещения. Длинные анимации "
      "выгоднее выводить в последовательность изображений: при сбое не "
      "придётся считать всё заново.",
      "Готовые кадры собираются в видеофайл AVI с выбранным кодеком. Кодек "
      "определяет соотношение размера файла и качества, а также то, на каких "
      "компьютерах ролик можно будет воспроизвести."],
     ["Настройте размер кадра 640 × 480 и диапазон 0–100.",
      "Выведите анимацию мяча в последовательность кадров.",
      "Соберите кадры в AVI-файл с двумя разными кодеками.",
      "Сравните размер и качество полученных роликов."],
     ["Какие параметры задаются при визуализации?",
      "Почему длинную анимацию выводят кадрами?",
      "Что определяет видеокодек?"]),
]

MOD_WORKS = [
    ("lab1.htm", None, None, None, None, None, None),
    ("2lab.htm", "Моделирование по сплайнам: профили и сечения", 4, pic_spline,
     ["Цель работы — освоить построение моделей из сплайнов: лофтинг по "
      "сечениям и каркасное моделирование.",
      "Сплайн Безье задаётся опорными точками и касательными. Комбинируя "
      "гладкие и угловые точки, можно точно повторить контур по чертежу. "
      "Лофтинг «протягивает» одно или несколько сечений вдоль пути — так "
      "строятся рамы, трубы, профили мебели.",
      "Каркас из сплайнов можно затянуть поверхностью: это удобный способ "
      "получить корпус сложной формы, когда полигональное моделирование "
      "оказывается слишком трудоёмким."],
     ["Загрузите чертёж детали как подложку в виде спереди.",
      "Обведите контур сплайном, используя угловые и гладкие точки.",
      "Постройте путь и протяните по нему сечение.",
      "Измените масштаб сечения вдоль пути деформацией лофта."],
     ["Чем гладкая точка сплайна отличается от угловой?",
      "Что такое лофтинг?",
      "Когда выгодно сплайновое моделирование?"]),
    ("4.htm", "Булевы операции над телами", 3, pic_boolean,
     ["Цель работы — научиться получать сложные формы объединением, "
      "пересечением и вычитанием тел.",
      "Булевы операции пришли из конструктивной геометрии: A ∪ B — "
      "объединение, A ∩ B — пересечение, A − B — вычитание. Вычитанием "
      "цилиндров из бруска получаются отверстия, пересечением — скруглённые "
      "детали.",
      "После булевой операции сетка часто содержит длинные узкие "
      "треугольники. Для последующего сглаживания и текстурирования её "
      "стоит подчистить: объединить лишние вершины и перестроить рёбра."],
     ["Постройте брусок и три цилиндра-сверла.",
      "Вычтите цилиндры из бруска и получите деталь с отверстиями.",
      "Получите пересечением куба и сферы «скруглённый куб».",
      "Проверьте сетку результата и исправьте плохие треугольники."],
     ["Какие булевы операции вы знаете?",
      "Какие проблемы сетки возникают после операции?",
      "Как получить отверстие в детали?"]),
    ("Porolnaya zachita.htm", "Сглаживание поверхностей подразделением", 3, pic_subdiv,
     ["Цель работы — освоить моделирование с подразделением поверхности "
      "(subdivision surfaces).",
      "Грубая управляющая сетка при каждом шаге подразделения делится на "
      "более мелкие грани, а вершины сдвигаются к сглаженному положению. "
      "Уже через два-три уровня из куба получается гладкое тело.",
      "Чтобы сохранить острые кромки, рядом с ними добавляют поддерживающие "
      "рёбра или задают рёбрам вес жёсткости. Моделирование ведётся на грубой "
      "сетке, а сглаженная форма показывается сразу."],
     ["Постройте из куба грубую форму компьютерной мыши.",
      "Включите подразделение с уровнем 2.",
      "Добавьте поддерживающие рёбра вдоль кнопок.",
      "Сравните число полигонов управляющей и итоговой сетки."],
     ["Как работает подразделение поверхности?",
      "Как сохранить острую кромку?",
      "Почему редактируют грубую, а не сглаженную сетку?"]),
    ("Pravila zachity.htm", "NURBS-поверхности", 4, pic_surface,
     ["Цель работы — познакомиться с NURBS-моделированием и построением "
      "поверхностей по сетке кривых.",
      "NURBS — неоднородные рациональные B-сплайны. Поверхность задаётся "
      "сеткой управляющих точек с весами и описывается точно, без "
      "разбиения на полигоны; полигоны появляются только при визуализации.",
      "Поверхности строятся натягиванием по кривым, вращением, "
      "выдавливанием и сопряжением. Такой подход распространён в "
      "промышленном дизайне, где важны точные и гладкие обводы."],
     ["Постройте NURBS-плоскость 5 × 5 управляющих точек.",
      "Переместите точки и получите волнистую поверхность.",
      "Измените вес центральной точки и проследите изменение формы.",
      "Постройте поверхность по трём сечениям корпуса."],
     ["Что означает аббревиатура NURBS?",
      "Как вес управляющей точки влияет на поверхность?",
      "Где применяется NURBS-моделирование?"]),
    ("Unix.htm", "Моделирование интерьера и экспорт сцены", 3, pic_room,
     ["Цель работы — собрать сцену интерьера из моделей, построенных в "
      "предыдущих работах, и подготовить её к передаче в другие программы.",
      "Комната строится из плоскостей или из куба с вывернутыми нормалями. "
      "Мебель и предметы удобно хранить в отдельных файлах и подгружать в "
      "сцену ссылками или импортом, соблюдая единый масштаб.",
      "Для обмена моделями применяются форматы OBJ, 3DS, FBX. При экспорте "
      "проверяют направление нормалей, единицы измерения, текстурные "
      "координаты и пути к файлам текстур."],
     ["Постройте комнату 4 × 5 м с окном и дверным проёмом.",
      "Расставьте в ней мебель из работ №2–№5.",
      "Назначьте материалы и поставьте камеру.",
      "Экспортируйте сцену в формат OBJ и проверьте её импортом."],
     ["Как построить помещение для сцены интерьера?",
      "Какие форматы обмена моделями вы знаете?",
      "Что нужно проверить при экспорте?"]),
]

TOPICS = [
    ("Введение в компьютерную графику", pic_raster,
     ["Компьютерная графика изучает способы создания, хранения и обработки "
      "изображений с помощью ЭВМ. Различают растровую графику, где "
      "изображение — сетка пикселей, и векторную, где оно описано "
      "геометрическими примитивами.",
      "Трёхмерная графика строит изображение по математической модели "
      "сцены: геометрии объектов, их материалам, источникам света и камере. "
      "Процесс получения картинки по модели называется визуализацией, или "
      "рендерингом.",
      "Области применения — кино и телевидение, компьютерные игры, "
      "архитектурная визуализация, тренажёры, медицина, инженерное "
      "проектирование."],
     ["растр и пиксель", "вектор", "сцена", "визуализация"]),
    ("Системы координат и геометрические преобразования", pic_frames,
     ["Положение точки в пространстве задаётся тремя координатами в "
      "декартовой системе. Используют правую и левую системы координат; "
      "в разных программах ось «вверх» может быть Y или Z.",
      "Перенос, поворот и масштабирование удобно записывать матрицами 4 × 4 "
      "в однородных координатах. Тогда цепочка преобразований — это "
      "произведение матриц, а переход от локальной системы объекта к мировой "
      "и далее к системе камеры выполняется одной матрицей.",
      "Для поворотов кроме углов Эйлера применяют кватернионы: они не "
      "страдают от «складывания рамок» и позволяют плавно интерполировать "
      "ориентацию."],
     ["однородные координаты", "матрица преобразования", "локальная и мировая системы", "кватернион"]),
    ("Полигональные модели", pic_triangle,
     ["Самый распространённый способ описания поверхности — полигональная "
      "сетка: множество вершин и граней, натянутых на них. Видеокарта в "
      "конечном счёте работает с треугольниками.",
      "Кроме координат вершина хранит нормаль, текстурные координаты, "
      "цвет. Нормали определяют, как поверхность освещается; усреднённые "
      "нормали в вершинах создают иллюзию гладкости.",
      "Качество сетки определяется числом полигонов, правильной топологией и "
      "отсутствием дефектов: дыр, вывернутых граней, совпадающих вершин."],
     ["вершина, ребро, грань", "нормаль", "топология сетки", "уровень детализации"]),
    ("Кривые и поверхности", pic_curves,
     ["Гладкие формы описываются параметрическими кривыми и поверхностями. "
      "Кривая Безье задаётся управляющими точками; точку кривой можно "
      "построить алгоритмом де Кастельжо — последовательной линейной "
      "интерполяцией.",
      "B-сплайны и NURBS обобщают кривые Безье: изменение одной "
      "управляющей точки влияет только на соседний участок кривой, а "
      "рациональная форма позволяет точно описать окружность и конические "
      "сечения.",
      "Поверхности строятся как тензорное произведение кривых, а также "
      "вращением, выдавливанием и протягиванием профилей."],
     ["кривая Безье", "алгоритм де Кастельжо", "B-сплайн", "NURBS"]),
    ("Проекции и виртуальная камера", pic_projection,
     ["Чтобы показать трёхмерную сцену на плоском экране, её проецируют. "
      "При параллельной проекции лучи параллельны, размеры не зависят от "
      "расстояния — это удобно для чертежей.",
      "Центральная (перспективная) проекция сходится в точке — глазе "
      "наблюдателя; удалённые объекты выглядят меньше. Именно она даёт "
      "естественное изображение.",
      "Камера описывается матрицей вида и матрицей проекции. Угол обзора, "
      "соотношение сторон и плоскости отсечения задают пирамиду видимости."],
     ["параллельная проекция", "перспектива", "пирамида видимости", "плоскости отсечения"]),
    ("Модели освещения", pic_phong,
     ["Локальная модель освещения вычисляет цвет точки по нормали N, "
      "направлению на источник L и направлению на наблюдателя V. "
      "Диффузная составляющая по закону Ламберта пропорциональна косинусу "
      "угла между N и L.",
      "Модель Фонга добавляет зеркальный блик, зависящий от угла между "
      "отражённым лучом R и направлением V, и фоновую составляющую. "
      "Модель Блинна использует вместо R «половинный» вектор.",
      "Закраска по Гуро интерполирует цвет между вершинами, закраска по Фонгу "
      "— нормаль; вторая даёт более точные блики."],
     ["закон Ламберта", "модель Фонга", "закраска Гуро", "блик"]),
    ("Текстурирование", pic_texquad,
     ["Текстура — изображение, которое накладывается на поверхность и "
      "добавляет детали без усложнения геометрии. Связь точки поверхности "
      "с точкой текстуры задают текстурные координаты.",
      "Для правильного вида в перспективе координаты интерполируются с "
      "учётом глубины. Чтобы избежать мерцания на удалённых поверхностях, "
      "применяют фильтрацию и мип-уровни.",
      "Кроме цвета текстуры хранят рельеф (карты нормалей и смещения), "
      "блеск, прозрачность и отражения окружения."],
     ["текстурные координаты", "фильтрация", "MIP-текстуры", "карта нормалей"]),
    ("Конвейер визуализации и удаление невидимых поверхностей", pic_pipeline,
     ["Графический конвейер последовательно преобразует вершины, отсекает "
      "то, что вне поля зрения, растеризует треугольники в фрагменты и "
      "вычисляет их цвет.",
      "Чтобы дальние объекты не закрывали ближние, используют буфер глубины "
      "(Z-буфер): для каждого пикселя хранится глубина ближайшей точки, и "
      "новый фрагмент записывается, только если он ближе.",
      "Другие методы — алгоритм художника, отсечение нелицевых граней, "
      "разбиение пространства деревьями — позволяют не рисовать то, что "
      "заведомо не видно."],
     ["графический конвейер", "растеризация", "Z-буфер", "отсечение нелицевых граней"]),
    ("Основы компьютерной анимации", pic_bounce,
     ["Анимация — это последовательность кадров, сменяющих друг друга с "
      "частотой 24–30 кадров в секунду. Глаз воспринимает такую смену как "
      "непрерывное движение.",
      "В компьютерной анимации аниматор задаёт ключевые кадры, а "
      "промежуточные вычисляются интерполяцией. Кроме ключевой анимации "
      "применяют процедурную, физическую и анимацию по захвату движения.",
      "Классические принципы анимации — сжатие и растяжение, подготовка "
      "движения, замедление в начале и конце — остаются важными и в 3D."],
     ["кадр и частота кадров", "ключевой кадр", "интерполяция", "принципы анимации"]),
    ("Персонажная анимация и кинематика", pic_ik,
     ["Персонаж анимируется с помощью скелета — иерархии костей. Прямая "
      "кинематика вычисляет положение конца цепочки по углам в суставах.",
      "Обратная кинематика решает обратную задачу: по желаемому положению "
      "кисти или стопы находит углы суставов. Для цепочек из двух звеньев "
      "есть аналитическое решение, для длинных — итерационные методы.",
      "Деформация сетки по скелету, морфинг лицевых выражений и захват "
      "движения позволяют получить естественную анимацию персонажа."],
     ["скелет", "прямая кинематика", "обратная кинематика", "скиннинг"]),
    ("Фотореалистичная визуализация", pic_raytrace,
     ["Метод трассировки лучей строит изображение, выпуская из глаза "
      "наблюдателя луч через каждый пиксель и находя его пересечение с "
      "объектами сцены. Отражённые и преломлённые лучи дают зеркала и стекло, "
      "теневые лучи — точные тени.",
      "Глобальное освещение учитывает свет, переотражённый другими "
      "поверхностями: метод излучательности, трассировка путей, фотонные "
      "карты.",
      "Фотореалистичная визуализация требует больших вычислений, поэтому "
      "кадры анимации обычно считают на многих компьютерах одновременно."],
     ["трассировка лучей", "глобальное освещение", "излучательность", "сетевая визуализация"]),
]


# --------------------------------------------------------------------------
# Page assembly.
# --------------------------------------------------------------------------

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


class Page:
    def __init__(self, name, title, kurs, h1, h2, picture, caption, body, nav):
        self.name, self.title, self.kurs = name, title, kurs
        self.h1, self.h2, self.picture, self.caption = h1, h2, picture, caption
        self.body, self.nav = body, nav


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


def paras(items):
    return "\n".join("<p>%s</p>" % p for p in items)


def lst(tag, items):
    return "<%s>\n%s\n</%s>" % (tag, "\n".join("<li>%s</li>" % i for i in items), tag)


def topic_title(n):
    return "Тема %d: %s" % (n, TOPICS[n - 1][0])


def build_pages():
    pages = []
    ga_order = [w[0] for w in GA_WORKS]
    mod_order = [w[0] for w in MOD_WORKS]
    ga_topic = {w[0]: w[1] for w in GA_WORKS}
    mod_topic = {w[0]: w[1] for w in MOD_WORKS if w[1]}
    mod_topic["lab1.htm"] = ga_topic["lab1.htm"]

    def work_label(name):
        if name in ga_order and name != "lab1.htm":
            return "Лабораторная работа №%d" % (ga_order.index(name) + 1)
        if name in mod_order and name != "lab1.htm":
            return "Лабораторная работа №%d" % (mod_order.index(name) + 1)
        return "Лабораторная работа №1"

    def lab_page(name, topic, lecture, pic, text_, steps, qs, kurs, order):
        n = order.index(name) + 1
        nav = []
        if n > 1:
            nav.append((order[n - 2], "&larr; " + work_label(order[n - 2])))
        if n < len(order):
            nav.append((order[n], work_label(order[n]) + " &rarr;"))
        nav.append(("t%d.htm" % lecture, "Лекция: " + topic_title(lecture)))
        nav.append(("ukaz.htm", "Методические указания"))
        body = paras(text_)
        body += ('\n<p>Теоретический материал к работе — в тезисах лекций: '
                 '<a href="t%d.htm">%s</a>.</p>' % (lecture, topic_title(lecture)))
        body += "\n<h3>Порядок выполнения</h3>\n" + lst("ol", steps)
        body += "\n<h3>Контрольные вопросы</h3>\n" + lst("ul", qs)
        body += ("\n<p>Работа считается выполненной после защиты: студент "
                 "показывает файл сцены и отвечает на контрольные вопросы.</p>")
        return Page(name, "Лабораторная работа №%d. %s" % (n, topic), kurs,
                    "Лабораторная работа №%d" % n, topic, pic,
                    "Рис. 1. %s" % topic, body, nav)

    for name, topic, lecture, pic, text_, steps, qs in GA_WORKS:
        kurs = "Практикум «%s»" % GA
        if name == "lab1.htm":
            kurs += " · Практикум «%s»" % MOD
        p = lab_page(name, topic, lecture, pic, text_, steps, qs, kurs, ga_order)
        if name == "lab1.htm":
            p.nav.insert(1, ("2lab.htm", "«%s»: Лабораторная работа №2 &rarr;" % MOD))
        pages.append(p)
    for name, topic, lecture, pic, text_, steps, qs in MOD_WORKS[1:]:
        pages.append(lab_page(name, topic, lecture, pic, text_, steps, qs,
                              "Практикум «%s»" % MOD, mod_order))

    # methodological instructions
    ga_items = ['<a href="%s">Лабораторная работа №%d</a>. %s'
                % (href(w[0]), i + 1, w[1]) for i, w in enumerate(GA_WORKS)]
    mod_items = ['<a href="%s">Лабораторная работа №%d</a>. %s'
                 % (href(n), i + 1, mod_topic[n]) for i, n in enumerate(mod_order)]
    body = paras([
        "Дисциплина «3D графика и анимация» знакомит с основами трёхмерного "
        "моделирования, текстурирования, освещения, анимации и визуализации "
        "сцен. Курс состоит из лекций, двух лабораторных практикумов и "
        "самостоятельной работы.",
        "Изучение каждой темы начинайте с <a href=\"Str.Vzl.htm\">тезисов "
        "лекций</a>: в них кратко изложены понятия, которые понадобятся на "
        "лабораторных занятиях. Затем выполните соответствующую лабораторную "
        "работу, следуя порядку выполнения, и подготовьте ответы на "
        "контрольные вопросы.",
        "Видеоролики из раздела «Видео» показывают приёмы работы в редакторе, "
        "презентации дополняют лекции иллюстрациями. Работы сдаются по "
        "порядку; к следующей работе студент допускается после защиты "
        "предыдущей.",
    ])
    body += "\n<h3>Практикум «%s»</h3>\n" % GA + lst("ol", ga_items)
    body += "\n<h3>Практикум «%s»</h3>\n" % MOD + lst("ol", mod_items)
    body += "\n<h3>Итоговая аттестация</h3>\n" + paras([
        "К зачёту допускаются студенты, защитившие все лабораторные работы. "
        "На зачёте предлагается выполнить небольшую анимированную сцену и "
        "ответить на два теоретических вопроса по темам лекций."])
    pages.append(Page("ukaz.htm", "Методические указания по изучению дисциплины",
                      "Дисциплина «%s»" % GA,
                      "Методические указания по изучению дисциплины", None,
                      pic_plan, "Рис. 1. Порядок изучения дисциплины", body,
                      [("Str.Vzl.htm", "Тезисы лекций"), ("lab1.htm", "Лабораторная работа №1")]))

    # lecture theses
    items = ['<a href="t%d.htm">%s</a>' % (n, topic_title(n)) for n in range(1, 12)]
    body = paras([
        "Тезисы содержат краткое изложение лекций курса «%s». Каждая тема "
        "открывается отдельной страницей; в конце темы перечислены ключевые "
        "понятия, которые нужно уметь объяснить на защите лабораторных работ." % GA])
    body += "\n<h3>Содержание</h3>\n" + lst("ol", items)
    body += "\n" + paras(['Порядок работы с материалами описан в '
                          '<a href="ukaz.htm">методических указаниях</a>.'])
    pages.append(Page("Str.Vzl.htm", "Тезисы лекций. Содержание",
                      "Дисциплина «%s»" % GA, "Тезисы лекций", "Содержание",
                      pic_toc, "Рис. 1. Одиннадцать тем курса", body,
                      [("ukaz.htm", "Методические указания"), ("t1.htm", topic_title(1) + " &rarr;")]))

    for n in range(1, 12):
        name, pic, text_, keys = TOPICS[n - 1]
        labs = [w for w in GA_WORKS if w[2] == n] + [w for w in MOD_WORKS[1:] if w[2] == n]
        body = paras(text_)
        body += "\n<h3>Ключевые понятия</h3>\n" + lst("ul", keys)
        if labs:
            body += "\n<h3>Практика</h3>\n" + lst("ul", [
                '<a href="%s">%s</a>. %s' % (href(w[0]), work_label(w[0]), w[1]) for w in labs])
        nav = [("Str.Vzl.htm", "Содержание")]
        if n > 1:
            nav.append(("t%d.htm" % (n - 1), "&larr; Тема %d" % (n - 1)))
        if n < 11:
            nav.append(("t%d.htm" % (n + 1), "Тема %d &rarr;" % (n + 1)))
        pages.append(Page("t%d.htm" % n, topic_title(n), "Тезисы лекций",
                          topic_title(n), None, pic,
                          "Рис. %d. %s" % (n, name), body, nav))
    return pages


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "1")
    os.makedirs(os.path.join(outdir, "img"), exist_ok=True)
    pages = build_pages()
    names = [p.name for p in pages]
    assert len(names) == len(set(names)), "duplicate page names"
    for i, page in enumerate(pages):
        render(i, page, outdir)
    # every link must lead to a page of the set
    known = set(names)
    for p in pages:
        with open(os.path.join(outdir, p.name), "rb") as fh:
            html = fh.read().decode("cp1251" if p.name in CP1251 else "utf-8")
        links = re.findall(r'href="([^"]+)"', html, re.I)
        assert links, p.name
        for link in links:
            target = link.replace("%20", " ")
            assert " " not in link and target in known, (p.name, link)
        for src in re.findall(r'SRC="([^"]+)"', html):
            assert os.path.isfile(os.path.join(outdir, src)), (p.name, src)
    print("%d pages written to %s" % (len(pages), outdir))


if __name__ == "__main__":
    main()
