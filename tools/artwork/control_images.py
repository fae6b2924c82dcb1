"""The images of the small toggle controls: disclosure triangles, the link
and the lock, the image check box's well and the pick whip; and the
pictures inside text fields: the clear badge and the search field's
magnifier and stop badge.

Every image comes in two sets: dark glyphs for a light panel (about 214
grey) and, with the suffix "_D", light glyphs for a dark panel. A state
keeps one rule in both sets: the mouse-over picture turns the glyph to the
accent blue, the pressed one to a deeper blue.

The well of the dark set stays a well: darker inside, its light edge dimmed.

Shapes are predicates on points; a pixel's alpha is the share of an 8 x 8
grid of samples that some shape covers. Only +, -, * and / touch the
coordinates (no hypot, and the few sines and cosines are rounded before
use), so the bytes are the same under every Python."""

import math

from registry import png

SAMPLES = 8
_OFFSETS = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]

# Glyph colours by state, for the light ('') and the dark ('_D') set.
GLYPH = {
    '': {'N': (72, 72, 72), 'R': (28, 92, 184), 'P': (14, 52, 116)},
    '_D': {'N': (214, 214, 214), 'R': (132, 190, 255), 'P': (84, 146, 226)},
}
THEMES = ('', '_D')


# ---------------------------------------------------------------- shapes

def polygon(points):
    """Inside a closed polygon (even-odd rule)."""
    edges = [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]

    def inside(x, y):
        hit = False
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y):
                if x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
        return hit
    return inside


def _distance2(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    ex, ey = px - (ax + t * dx), py - (ay + t * dy)
    return ex * ex + ey * ey


def stroke(points, radius):
    """Within radius of a polyline: a line of width 2 * radius with round
    ends and joins."""
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]
    r2 = radius * radius
    # Only segments whose box comes near the point are measured: a spiral of
    # many segments stays quick.
    boxes = [(min(a[0], b[0]) - radius, max(a[0], b[0]) + radius,
              min(a[1], b[1]) - radius, max(a[1], b[1]) + radius, a, b) for a, b in segments]

    def inside(x, y):
        for x0, x1, y0, y1, a, b in boxes:
            if x0 <= x <= x1 and y0 <= y <= y1 and _distance2(x, y, a[0], a[1], b[0], b[1]) <= r2:
                return True
        return False
    return inside


def rounded_rect(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + radius - x, 0.0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0.0, y - (y1 - radius))
        return dx * dx + dy * dy <= radius * radius
    return inside


def disc(cx, cy, radius):
    return stroke([(cx, cy)], radius)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def both(*shapes):
    return lambda x, y: all(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)


def rotate(points, degrees, cx, cy):
    """Turns points clockwise on screen (y down) about (cx, cy). Quarter
    turns are exact; other sines are rounded so that every libm agrees."""
    quarter = {0: (1.0, 0.0), 90: (0.0, 1.0), 180: (-1.0, 0.0), 270: (0.0, -1.0)}
    if degrees % 360 in quarter:
        c, s = quarter[degrees % 360]
    else:
        a = math.radians(degrees)
        c, s = round(math.cos(a), 12), round(math.sin(a), 12)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for (x, y) in points]


# ---------------------------------------------------------------- pictures

class Picture:
    """Layers of opaque paint, each a shape in one colour or a cut back to
    transparent. Each sample takes the colour of the last layer over it, and
    a pixel is the mean of its samples: edges where layers meet blend as
    they should, with no seam of the ground between them."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.layers = []

    def fill(self, shape, colour):
        """Paints the shape over what is there."""
        self.layers.append((shape, colour))

    def cut(self, shape):
        """Makes the shape transparent again (a hole, a gap)."""
        self.layers.append((shape, None))

    def _pixel(self, x, y):
        r = g = b = hits = 0
        for oy in _OFFSETS:
            for ox in _OFFSETS:
                top = None
                for shape, colour in self.layers:
                    if shape(x + ox, y + oy):
                        top = colour
                if top is not None:
                    r, g, b, hits = r + top[0], g + top[1], b + top[2], hits + 1
        if hits == 0:
            return (0, 0, 0, 0)
        # Integer sums and one rounded division each: exact everywhere.
        return ((2 * r + hits) // (2 * hits), (2 * g + hits) // (2 * hits), (2 * b + hits) // (2 * hits),
                (2 * 255 * hits + SAMPLES * SAMPLES) // (2 * SAMPLES * SAMPLES))

    def rows(self):
        out = [[self._pixel(x, y) for x in range(self.width)] for y in range(self.height)]
        return self.width, self.height, out


def _register(name, draw, doc):
    draw.__doc__ = doc
    png(name)(draw)


# ------------------------------------------------------ disclosure triangle

TRIANGLE_SIZE = 16
# Closed: pointing right, 9 wide and 8 high, a tip sharp enough (48
# degrees) that the turned frames still read as pointing somewhere. Turning
# about the pixel corner (8, 8) keeps the base on whole pixels both closed
# and open.
TRIANGLE = [(4.0, 4.0), (13.0, 8.0), (4.0, 12.0)]
TWIRL_STEPS = (0.0, 22.5, 45.0, 67.5, 90.0)


def triangle(degrees, colour):
    """The one drawing of every triangle picture: the still images and the
    end frames of the twirl are the same bytes because they come from here."""
    def draw():
        p = Picture(TRIANGLE_SIZE, TRIANGLE_SIZE)
        p.fill(polygon(rotate(TRIANGLE, degrees, 8.0, 8.0)), colour)
        return p.rows()
    return draw


for _theme in THEMES:
    for _frame, _degrees in enumerate(TWIRL_STEPS):
        _register('JX5_DisclosureTriangle_%02d%s' % (_frame, _theme), triangle(_degrees, GLYPH[_theme]['N']),
                  'Twirl frame %d: the triangle turned by %s degrees.' % (_frame, _degrees))
    for _state in 'NRP':
        _register('JX5_P_DisclosureTriangle_Sm_%s%s' % (_state, _theme), triangle(0, GLYPH[_theme][_state]),
                  'The closed triangle, state %s.' % _state)
        _register('JX5_P_DisclosureTriangleSelected_Sm_%s%s' % (_state, _theme), triangle(90, GLYPH[_theme][_state]),
                  'The open triangle, state %s.' % _state)


# ------------------------------------------------------------------- link

LINK_WIDTH, LINK_HEIGHT = 10, 20


def _ring(top, bottom, radius=3.3, width=1.2, cx=5.0):
    """A chain link seen face on: a stadium ring whose straight sides run
    from top to bottom (the centres of its end arcs)."""
    outer = stroke([(cx, top), (cx, bottom)], radius)
    inner = stroke([(cx, top), (cx, bottom)], radius - width)
    return minus(outer, inner)


# A chain of three links: face-on rings at the top and the bottom, the
# middle one seen edge on as a bar through both. Broken, the bar is two
# stubs with a gap and spark strokes between them.
UPPER_RING = _ring(3.8, 4.8)
LOWER_RING = _ring(15.2, 16.2)


def _chain(bars, colour, sparks=()):
    def draw():
        p = Picture(LINK_WIDTH, LINK_HEIGHT)
        # A gap around the bar where it crosses the rings shows it in front.
        clearance = union(*(stroke(bar, 1.3) for bar in bars))
        p.fill(minus(union(UPPER_RING, LOWER_RING), clearance), colour)
        for bar in bars:
            p.fill(stroke(bar, 0.7), colour)
        for spark in sparks:
            p.fill(stroke(spark, 0.5), colour)
        return p.rows()
    return draw


def link_joined(colour):
    return _chain([[(5.0, 4.0), (5.0, 16.0)]], colour)


def link_broken(colour):
    return _chain([[(5.0, 4.0), (5.0, 8.4)], [(5.0, 11.6), (5.0, 16.0)]], colour,
                  [[(1.6, 8.9), (3.1, 9.6)], [(1.6, 11.1), (3.1, 10.4)],
                   [(8.4, 8.9), (6.9, 9.6)], [(8.4, 11.1), (6.9, 10.4)]])


for _theme in THEMES:
    _register('JX5_ConstrainedProportions' + _theme, link_joined(GLYPH[_theme]['N']),
              'The chain links joined: proportions kept.')
    _register('JX5_UnconstrainedProportions' + _theme, link_broken(GLYPH[_theme]['N']),
              'The chain broken: proportions free.')


# ------------------------------------------------------------------- lock

def padlock(locked, colour):
    def draw():
        p = Picture(16, 16)
        body = rounded_rect(2.5, 7.0, 13.5, 15.0, 1.6)
        keyhole = union(disc(8.0, 10.3, 1.25), polygon([(7.4, 10.5), (8.6, 10.5), (8.9, 13.2), (7.1, 13.2)]))
        if locked:
            shackle = stroke([(5.0, 8.0), (5.0, 5.0)] + _arc(8.0, 5.0, 3.0, 180, 360) + [(11.0, 5.0), (11.0, 8.0)],
                             0.85)
        else:
            # Raised and turned off to the right: the left leg still in the
            # body, the right one free in the air.
            shackle = stroke([(8.0, 8.0), (8.0, 3.6)] + _arc(11.0, 3.6, 3.0, 180, 360) + [(14.0, 3.6), (14.0, 5.4)],
                             0.85)
        p.fill(shackle, colour)
        p.fill(body, colour)
        p.cut(keyhole)
        return p.rows()
    return draw


def _arc(cx, cy, radius, start, end, steps=24):
    """Points on a circle from start to end degrees, clockwise on screen
    (0 = right, 90 = down), rounded so that every libm agrees."""
    points = []
    for i in range(steps + 1):
        a = math.radians(start + (end - start) * i / steps)
        points.append((cx + round(radius * math.cos(a), 6), cy + round(radius * math.sin(a), 6)))
    return points


for _theme in THEMES:
    for _state in 'NR':
        _register('JX5_Locked_Sm_%s%s' % (_state, _theme), padlock(True, GLYPH[_theme][_state]),
                  'The padlock closed, state %s.' % _state)
        _register('JX5_Unlocked_Sm_%s%s' % (_state, _theme), padlock(False, GLYPH[_theme][_state]),
                  'The padlock open, state %s.' % _state)


# -------------------------------------------------------------- icon well

# Light edge (bottom and right), shadow edge (top and left), the inner area
# and its inner shadow, by set.
WELL = {
    '': {'light': (250, 250, 250), 'dark': (118, 118, 118), 'inside': (190, 190, 190), 'shadow': (160, 160, 160)},
    '_D': {'light': (112, 112, 112), 'dark': (14, 14, 14), 'inside': (40, 40, 40), 'shadow': (26, 26, 26)},
}


def icon_well(colours):
    def draw():
        p = Picture(16, 16)
        # Every layer is cut to the outline, so all four corners fade alike.
        outline = rounded_rect(0.0, 0.0, 16.0, 16.0, 2.5)
        p.fill(outline, colours['light'])
        p.fill(both(outline, rounded_rect(-1.0, -1.0, 15.0, 15.0, 2.5)), colours['dark'])
        p.fill(rounded_rect(1.0, 1.0, 15.0, 15.0, 1.5), colours['shadow'])
        p.fill(rounded_rect(2.0, 2.0, 15.0, 15.0, 1.0), colours['inside'])
        return p.rows()
    return draw


for _theme in THEMES:
    _register('JX5_P_IconWell_N' + _theme, icon_well(WELL[_theme]),
              'The sunken well of an image check box.')


# -------------------------------------------------------------- pick whip

def _spiral(cx, cy, r0, r1, turns, steps=96):
    """An Archimedean spiral from radius r0 to r1, turning clockwise on
    screen, starting at the top."""
    points = []
    for i in range(steps + 1):
        f = i / steps
        a = math.radians(-90.0 + 360.0 * turns * f)
        r = r0 + (r1 - r0) * f
        points.append((cx + round(r * math.cos(a), 6), cy + round(r * math.sin(a), 6)))
    return points


def pick_whip(colour):
    def draw():
        p = Picture(16, 16)
        # A coiled whip: a spiral out from the centre whose end runs off to
        # the bottom right, the way the line leaves the button.
        coil = _spiral(7.0, 7.0, 0.6, 5.6, 2.25)
        end = coil[-1]
        p.fill(stroke(coil + [(end[0] + 1.2, end[1] + 2.4), (14.6, 14.6)], 0.75), colour)
        p.fill(disc(14.2, 14.2, 1.4), colour)
        return p.rows()
    return draw


for _theme in THEMES:
    for _state in 'NR':
        _register('JX5_Pickwhip_%s%s' % (_state, _theme), pick_whip(GLYPH[_theme][_state]),
                  'The pick whip, state %s.' % _state)


# ------------------------------------------------------------ clear button

# Sized to the clear button of a text edit (12.5 x 15 at the default size):
# a 12-pixel-wide picture centred in 12.5 starts on a whole pixel, where a
# 13-pixel one would start half a pixel outside and lose a column.
CLEAR_WIDTH, CLEAR_HEIGHT = 12, 15
# The badge by set and state: the mouse-over one darker, and the dark set
# light enough to read on a dark field.
CLEAR_BADGE = {
    '': {'Normal': (150, 150, 150), 'Down': (104, 104, 104)},
    '_D': {'Normal': (232, 232, 232), 'Down': (196, 196, 196)},
}


def round_badge(width, height, cx, cy, colour):
    def draw():
        p = Picture(width, height)
        arm = 2.1
        p.fill(disc(cx, cy, 5.5), colour)
        # The cross is cut out, so the field shows through it on any theme.
        p.cut(union(stroke([(cx - arm, cy - arm), (cx + arm, cy + arm)], 0.8),
                    stroke([(cx - arm, cy + arm), (cx + arm, cy - arm)], 0.8)))
        return p.rows()
    return draw


for _theme in THEMES:
    for _state in ('Normal', 'Down'):
        _register('JX5_ClearEditControl%s%s' % (_state, _theme),
                  round_badge(CLEAR_WIDTH, CLEAR_HEIGHT, 6.0, 7.5, CLEAR_BADGE[_theme][_state]),
                  'The round badge with a cross that empties a text field, state %s.' % _state)


# ------------------------------------------------------------ search field

# The magnifier fills its popup (19 x 15): the glass at the left and, when
# the popup has a menu, a small arrow after the handle that says so. The
# stop badge is the clear badge at the size of the search field's button
# (15 x 15); the add-on area shows about 13 columns of it, so the badge
# keeps to those and leaves the last two empty.
MAGNIFY_WIDTH, MAGNIFY_HEIGHT = 19, 15
STOP_SIZE = 15
# The glyph by set and state, following the clear badge's rule: darker
# under the pointer, light on a dark field.
SEARCH_GLYPH = {
    '': {'Normal': (112, 112, 112), 'Down': (64, 64, 64)},
    '_D': {'Normal': (226, 226, 226), 'Down': (186, 186, 186)},
}


def magnifier(with_menu, colour):
    def draw():
        p = Picture(MAGNIFY_WIDTH, MAGNIFY_HEIGHT)
        cx, cy = 6.5, 6.5
        p.fill(minus(disc(cx, cy, 4.6), disc(cx, cy, 3.1)), colour)
        # The handle leaves the ring at the bottom right, thicker than the rim.
        p.fill(stroke([(9.6, 9.6), (12.6, 12.6)], 1.15), colour)
        if with_menu:
            p.fill(polygon([(13.5, 6.0), (18.5, 6.0), (16.0, 9.0)]), colour)
        return p.rows()
    return draw


for _theme in THEMES:
    for _state in ('Normal', 'Down'):
        for _menu in ('With', 'No'):
            _register('Search_Magnify_%sMenu_%s%s' % (_menu, _state, _theme),
                      magnifier(_menu == 'With', SEARCH_GLYPH[_theme][_state]),
                      'The search field\'s magnifier, %s a menu arrow, state %s.'
                      % ('with' if _menu == 'With' else 'without', _state))
        _register('Search_Stop_%s%s' % (_state, _theme),
                  round_badge(STOP_SIZE, STOP_SIZE, 6.5, 7.5, CLEAR_BADGE[_theme][_state]),
                  'The round badge with a cross that ends a search, state %s.' % _state)
