"""SVG fragments the pictures are drawn with.  Every picture is 480 x 240."""

import math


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
