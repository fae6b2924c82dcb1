"""The list of every piece of artwork compiled into zarnui.dll.

A design is a function registered with one of the decorators below; the
generator writes one file for each and lists it in the resource script.
Adding an image to the library is one decorated function."""

from collections import namedtuple

Cursor = namedtuple('Cursor', 'id hotspot bits_per_pixel draw')
Image = namedtuple('Image', 'name kind draw')

CURSORS = {}
IMAGES = {}


def cursor(cursor_id, hotspot, bits_per_pixel):
    """A 32 x 32 cursor group with a numeric id; draw() returns a Canvas."""
    def register(draw):
        if cursor_id in CURSORS:
            raise ValueError('cursor %d registered twice' % cursor_id)
        CURSORS[cursor_id] = Cursor(cursor_id, hotspot, bits_per_pixel, draw)
        return draw
    return register


def png(name):
    """A named resource of type "PNG"; draw() returns (width, height, rows of
    (r, g, b, a)). The library looks names up without regard to case."""
    def register(draw):
        if name.upper() in (n.upper() for n in IMAGES):
            raise ValueError('image %s registered twice' % name)
        IMAGES[name] = Image(name, 'PNG', draw)
        return draw
    return register
