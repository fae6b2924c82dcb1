"""The icons of the message box: stop, caution and note, each 32 x 32.

They keep the shapes every desktop user reads at a glance: a red octagon
with a white bar, a yellow triangle with a dark exclamation mark and a blue
disc with a white "i". Each shape has a darker rim one pixel wide so that
it stands apart from a light or a dark dialog face alike; the corners stay
transparent."""

from control_images import Picture, _register, disc, polygon, rounded_rect, stroke, union

SIZE = 32

STOP_FACE, STOP_RIM = (214, 38, 38), (142, 18, 18)
CAUTION_FACE, CAUTION_RIM = (250, 200, 36), (166, 120, 0)
NOTE_FACE, NOTE_RIM = (36, 110, 214), (16, 64, 144)
WHITE = (255, 255, 255)
MARK = (40, 32, 16)


def _octagon(inset):
    # Corners cut at 30 % of the side: the sides come out about even.
    a, b = 1.0 + inset, 31.0 - inset
    c = 9.5 - inset * 0.4
    return polygon([(a + c - 1.0, a), (b - c + 1.0, a), (b, a + c - 1.0), (b, b - c + 1.0),
                    (b - c + 1.0, b), (a + c - 1.0, b), (a, b - c + 1.0), (a, a + c - 1.0)])


def stop():
    p = Picture(SIZE, SIZE)
    p.fill(_octagon(0.0), STOP_RIM)
    p.fill(_octagon(1.2), STOP_FACE)
    p.fill(rounded_rect(8.0, 14.0, 24.0, 18.0, 1.0), WHITE)
    return p.rows()


def caution():
    p = Picture(SIZE, SIZE)
    outer = [(16.0, 1.5), (31.0, 29.5), (1.0, 29.5)]
    inner = [(16.0, 4.3), (28.6, 28.1), (3.4, 28.1)]
    p.fill(polygon(outer), CAUTION_RIM)
    p.fill(polygon(inner), CAUTION_FACE)
    p.fill(stroke([(16.0, 11.5), (16.0, 20.0)], 1.6), MARK)
    p.fill(disc(16.0, 24.2, 1.7), MARK)
    return p.rows()


def note():
    p = Picture(SIZE, SIZE)
    p.fill(disc(16.0, 16.0, 15.0), NOTE_RIM)
    p.fill(disc(16.0, 16.0, 13.8), NOTE_FACE)
    p.fill(disc(16.0, 9.0, 2.0), WHITE)
    p.fill(union(rounded_rect(14.2, 13.0, 17.8, 24.0, 0.6), rounded_rect(12.5, 13.0, 17.8, 14.8, 0.4),
                 rounded_rect(12.5, 22.4, 19.5, 24.4, 0.4)), WHITE)
    return p.rows()


_register('MessageBoxStopIcon', stop, 'The stop icon of a message box.')
_register('MessageBoxCautionIcon', caution, 'The caution icon of a message box.')
_register('MessageBoxInfoIcon', note, 'The note icon of a message box.')

