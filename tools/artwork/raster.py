"""Pixel shapes for the library's artwork.

A shape is a set of (x, y) pixels. Pixel (x, y) covers the square from
(x, y) to (x + 1, y + 1), so its centre is (x + 0.5, y + 0.5); a pixel
belongs to a shape when its centre lies inside the shape's outline. Working
on sets keeps the artwork exact: no anti-aliasing, the same bytes on every
run.
"""

import math


def rect(x0, y0, x1, y1):
    """Pixels x0 <= x < x1, y0 <= y < y1."""
    return {(x, y) for y in range(y0, y1) for x in range(x0, x1)}


def polygon(points, size=32):
    """Pixels whose centre lies inside the polygon (even-odd rule)."""
    pixels = set()
    n = len(points)
    for y in range(size):
        cy = y + 0.5
        for x in range(size):
            cx = x + 0.5
            inside = False
            for i in range(n):
                ax, ay = points[i]
                bx, by = points[(i + 1) % n]
                if (ay > cy) != (by > cy):
                    t = (cy - ay) / (by - ay)
                    if cx < ax + t * (bx - ax):
                        inside = not inside
            if inside:
                pixels.add((x, y))
    return pixels


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def capsule(a, b, radius, size=32):
    """Pixels within radius of the segment from a to b (a rounded bar)."""
    return {(x, y) for y in range(size) for x in range(size)
            if _segment_distance(x + 0.5, y + 0.5, a[0], a[1], b[0], b[1]) <= radius + 1e-9}


def disc(centre, radius, size=32):
    return capsule(centre, centre, radius, size)


def ring(centre, outer, inner, size=32):
    return disc(centre, outer, size) - disc(centre, inner, size)


def outline(shape, size=32):
    """The pixels touching the shape (eight neighbours) outside it."""
    around = set()
    for (x, y) in shape:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                p = (x + dx, y + dy)
                if 0 <= p[0] < size and 0 <= p[1] < size and p not in shape:
                    around.add(p)
    return around


def border(shape):
    """The pixels of the shape that touch the outside (four neighbours)."""
    return {(x, y) for (x, y) in shape
            if any(p not in shape for p in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))}


def mirror_x(shape, axis):
    """Mirrors about the centre of pixel column axis."""
    return {(2 * axis - x, y) for (x, y) in shape}


def mirror_y(shape, axis):
    return {(x, 2 * axis - y) for (x, y) in shape}


def transpose(shape):
    """Swaps x and y: a horizontal design becomes a vertical one."""
    return {(y, x) for (x, y) in shape}


def translate(shape, dx, dy):
    return {(x + dx, y + dy) for (x, y) in shape}


class Canvas:
    """A square of pixels, each None (transparent) or an (r, g, b) colour."""

    def __init__(self, width=32, height=32):
        self.width = width
        self.height = height
        self.pixels = [[None] * width for _ in range(height)]

    def paint(self, shape, colour):
        for (x, y) in shape:
            if 0 <= x < self.width and 0 <= y < self.height:
                self.pixels[y][x] = colour

    def outlined(self, shape, fill, edge):
        """The shape in fill with a one-pixel border in edge, drawn over
        what is there."""
        self.paint(outline(shape, max(self.width, self.height)), edge)
        self.paint(shape, fill)

    def colours(self):
        used = []
        for row in self.pixels:
            for c in row:
                if c is not None and c not in used:
                    used.append(c)
        return used

    def ascii(self, legend=None):
        """A text picture, for looking at a design while drawing it."""
        legend = legend or {}
        lines = []
        for row in self.pixels:
            line = ''
            for c in row:
                if c is None:
                    line += '.'
                elif c in legend:
                    line += legend[c]
                elif c == (0, 0, 0):
                    line += '#'
                elif c == (255, 255, 255):
                    line += 'o'
                else:
                    line += '+'
            lines.append(line)
        return '\n'.join(lines)
