"""The library's twelve cursor groups, ids 10 to 21.

Every cursor is 32 x 32. The monochrome ones are black shapes with a white
rim (or white hands with a black rim) so that they show on any background;
19 and 20 are drawn in colour. Designs that share a hot spot at (15, 15) are
built symmetric about that pixel."""

from formats import BLACK, WHITE
from raster import Canvas, border, capsule, disc, mirror_x, polygon, rect, ring, translate, transpose
from registry import cursor

CENTRE = 15  # the pixel column and row of the (15, 15) hot spots


def _left_arrow_head(tip_x, half_height, length):
    """A solid head pointing left, its tip at pixel column tip_x of row 15."""
    c = CENTRE + 0.5
    return polygon([(tip_x, c), (tip_x + length, c - half_height), (tip_x + length, c + half_height)])


def _double_arrow(tip_x, head_length, half_height, shaft_half):
    """A left-right arrow through the centre, symmetric about column 15."""
    left = _left_arrow_head(tip_x, half_height, head_length)
    shaft = rect(int(tip_x + head_length) - 1, CENTRE - shaft_half, CENTRE + 1, CENTRE + shaft_half + 1)
    half = left | shaft
    return half | mirror_x(half, CENTRE)


@cursor(10, (15, 15), 1)
def splitter_left_right():
    """Two bars with arrows out to the left and the right: a split that
    moves sideways."""
    canvas = Canvas()
    bars = rect(13, 6, 15, 26)
    bars |= mirror_x(bars, CENTRE)
    left = _left_arrow_head(2.0, 5.0, 5.0) | rect(6, 14, 13, 17)
    arrows = left | mirror_x(left, CENTRE)
    canvas.outlined(bars | arrows, BLACK, WHITE)
    return canvas


@cursor(11, (15, 15), 1)
def splitter_up_down():
    """The sideways splitter turned upright."""
    canvas = Canvas()
    source = splitter_left_right()
    for y in range(32):
        for x in range(32):
            canvas.pixels[x][y] = source.pixels[y][x]
    return canvas


@cursor(12, (15, 15), 1)
def move_four_ways():
    """Arrows in the four directions around a small square."""
    canvas = Canvas()
    horizontal = _double_arrow(2.0, 5.0, 4.0, 1)
    shape = horizontal | transpose(horizontal) | rect(13, 13, 18, 18)
    canvas.outlined(shape, BLACK, WHITE)
    return canvas


def _open_hand():
    fingers = set()
    # Index, middle, ring and little finger: three pixels wide, one pixel
    # apart, so the rim runs between them.
    for column, top in ((10.5, 7.5), (14.5, 5.5), (18.5, 6.5), (22.5, 9.5)):
        fingers |= capsule((column, top), (column, 17.0), 1.5)
    palm = rect(9, 15, 24, 24) | capsule((11.0, 23.5), (22.0, 23.5), 2.0)
    thumb = capsule((9.5, 21.5), (4.5, 15.5), 1.6)
    return fingers | palm | thumb


@cursor(13, (15, 15), 1)
def open_hand():
    """A flat open hand: something that can be grabbed and pulled."""
    canvas = Canvas()
    canvas.outlined(_open_hand(), WHITE, BLACK)
    return canvas


@cursor(14, (15, 15), 1)
def closed_hand():
    """The hand closed into a fist: something being pulled."""
    canvas = Canvas()
    knuckles = set()
    for column in (10.5, 14.5, 18.5, 22.5):
        knuckles |= capsule((column, 11.5), (column, 14.0), 1.5)
    palm = rect(9, 13, 24, 23) | capsule((11.0, 22.5), (22.0, 22.5), 2.0)
    thumb = capsule((9.5, 20.5), (6.5, 16.5), 1.5)
    canvas.outlined(knuckles | palm | thumb, WHITE, BLACK)
    return canvas


@cursor(15, (15, 15), 1)
def scrub_left_right():
    """A thin bar between two arrows: a value or an edge dragged sideways."""
    canvas = Canvas()
    bar = rect(15, 8, 16, 24)
    left = _left_arrow_head(3.0, 4.0, 5.0) | rect(7, 15, 13, 16)
    shape = bar | left | mirror_x(left, CENTRE)
    canvas.outlined(shape, BLACK, WHITE)
    return canvas


@cursor(16, (15, 15), 1)
def scrub_pressed():
    """A bold double arrow with a dot in its middle: a number held down,
    about to be scrubbed."""
    canvas = Canvas()
    arrow = _double_arrow(2.0, 6.0, 6.0, 1)
    canvas.outlined(arrow, BLACK, WHITE)
    canvas.paint(disc((15.5, 15.5), 1.0), WHITE)
    return canvas


def _pointing_hand(dy=0):
    """A hand pointing up with the tip of its index finger at (8, 3)."""
    finger = capsule((8.5, 4.5), (8.5, 15.0), 1.5)
    folded = set()
    for column, top in ((12.5, 11.5), (16.5, 12.5), (20.5, 14.0)):
        folded |= capsule((column, top), (column, 16.0), 1.5)
    palm = rect(7, 14, 22, 22) | capsule((9.0, 22.0), (20.0, 22.0), 2.0)
    thumb = capsule((7.5, 19.5), (3.5, 14.5), 1.5)
    return translate(finger | folded | palm | thumb, 0, dy)


@cursor(17, (8, 3), 1)
def pointing_finger():
    """A hand pointing up: something that acts when clicked."""
    canvas = Canvas()
    canvas.outlined(_pointing_hand(), WHITE, BLACK)
    return canvas


@cursor(18, (8, 3), 1)
def pointing_finger_scrub():
    """The pointing hand over a small double arrow: text whose value can be
    clicked or dragged."""
    canvas = Canvas()
    canvas.outlined(_pointing_hand(), WHITE, BLACK)
    c = 28.5
    left = polygon([(16.0, c), (20.0, c - 3.0), (20.0, c + 3.0)]) | rect(19, 28, 24, 29)
    arrow = left | mirror_x(left, 23)
    canvas.outlined(arrow, BLACK, WHITE)
    return canvas


# Colours of the two colour cursors.
SHADOW = (96, 96, 96)
ARROW_FILL = (255, 255, 255)
ARROW_SHADE = (214, 220, 228)
COPY_BADGE = (46, 160, 67)
COPY_BADGE_DARK = (24, 104, 40)
LINK_BADGE = (38, 110, 205)
LINK_BADGE_DARK = (20, 64, 140)


def _arrow_pointer(canvas):
    """The usual pointer, its tip at (1, 1), white with a black rim, a soft
    shade and a grey shadow."""
    arrow = polygon([(1.0, 1.0), (1.0, 19.0), (5.5, 14.6), (8.8, 22.0), (11.6, 20.8), (8.4, 13.6), (14.6, 13.6)])
    rim = border(arrow)
    canvas.paint(translate(arrow, 1, 1), SHADOW)
    canvas.paint(arrow, ARROW_FILL)
    canvas.paint({(x, y) for (x, y) in arrow if x + y > 18} - rim, ARROW_SHADE)
    canvas.paint(rim, BLACK)


def _badge(canvas, light, dark):
    """A round badge at the lower right, shaded from light to dark."""
    centre = (22.5, 23.5)
    canvas.paint(disc(centre, 6.8), BLACK)
    canvas.paint(disc(centre, 5.8), dark)
    canvas.paint(disc((22.0, 23.0), 4.8), light)


@cursor(19, (1, 1), 8)
def pointer_copy():
    """The pointer with a green plus: dropping here copies."""
    canvas = Canvas()
    _arrow_pointer(canvas)
    _badge(canvas, COPY_BADGE, COPY_BADGE_DARK)
    canvas.paint(rect(21, 20, 24, 28) | rect(18, 22, 27, 25), WHITE)
    return canvas


@cursor(20, (1, 1), 8)
def pointer_link():
    """The pointer with a blue arrow: dropping here makes a link."""
    canvas = Canvas()
    _arrow_pointer(canvas)
    _badge(canvas, LINK_BADGE, LINK_BADGE_DARK)
    shaft = rect(18, 22, 23, 25)
    head = polygon([(22.0, 19.0), (27.0, 23.5), (22.0, 28.0)])
    canvas.paint(shaft | head, WHITE)
    return canvas


@cursor(21, (7, 7), 1)
def ring_picker():
    """A small hollow ring centred on the hot spot: picks one colour while
    leaving the colour under it in view."""
    canvas = Canvas()
    canvas.outlined(ring((7.5, 7.5), 5.0, 3.0), BLACK, WHITE)
    return canvas

