"""The pictures: every page gets its own drawing, a function of its colour."""

import math
import random

from .svg import arrow, f, grad, proj, pts, text, wire_cube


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
