"""Writers (and a PNG reader for checking) of the files the resource compiler
takes: Windows cursor files (.cur) and PNG images. Only the standard library
is used."""

import struct
import zlib

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
# A cursor pixel that inverts the screen under it (monochrome cursors only).
INVERT = 'invert'


def _mask_rows(canvas, bit_of):
    """Rows of a 1-bit plane, bottom row first, each padded to 4 bytes."""
    rows = []
    stride = ((canvas.width + 31) // 32) * 4
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(canvas.width):
            if bit_of(canvas.pixels[y][x]):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b''.join(rows)


def _transparent(c):
    return c is None or c == INVERT


def cursor_file(canvas, hotspot, bits_per_pixel):
    """A cursor file of one image: 1 bit per pixel (black, white,
    transparent, inverted) or 8 bits per pixel (up to 255 colours and
    transparent). The AND mask marks the transparent pixels."""
    if bits_per_pixel == 1:
        palette = [BLACK, WHITE]
        for c in canvas.colours():
            if c not in (BLACK, WHITE, INVERT):
                raise ValueError('a monochrome cursor holds black, white and inverted pixels only, not %r' % (c,))
        xor = _mask_rows(canvas, lambda c: c == WHITE or c == INVERT)
    elif bits_per_pixel == 8:
        if INVERT in canvas.colours():
            raise ValueError('inverted pixels need a monochrome cursor')
        # Index 0 is black: transparent pixels are black under a set mask bit.
        palette = [BLACK] + [c for c in canvas.colours() if c != BLACK]
        if len(palette) > 256:
            raise ValueError('more than 256 colours')
        index = {c: i for i, c in enumerate(palette)}
        stride = ((canvas.width * 8 + 31) // 32) * 4
        rows = []
        for y in range(canvas.height - 1, -1, -1):
            row = bytearray(stride)
            for x in range(canvas.width):
                c = canvas.pixels[y][x]
                row[x] = 0 if c is None else index[c]
            rows.append(bytes(row))
        xor = b''.join(rows)
    else:
        raise ValueError('unsupported depth %d' % bits_per_pixel)

    and_mask = _mask_rows(canvas, _transparent)
    entries = 1 << bits_per_pixel
    palette_bytes = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in palette)
    palette_bytes += b'\0' * (4 * (entries - len(palette)))
    header = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height * 2, 1, bits_per_pixel, 0,
                         len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + palette_bytes + xor + and_mask

    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', canvas.width & 0xFF, canvas.height & 0xFF,
                        entries if entries < 256 else 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return directory + entry + image


def _chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_file(width, height, rgba_rows):
    """An 8-bit RGBA PNG; rgba_rows holds height rows of width (r, g, b, a)."""
    raw = bytearray()
    for row in rgba_rows:
        if len(row) != width:
            raise ValueError('row of %d pixels in an image %d wide' % (len(row), width))
        raw.append(0)  # no filter
        for (r, g, b, a) in row:
            raw += bytes((r, g, b, a))
    if len(rgba_rows) != height:
        raise ValueError('%d rows in an image %d high' % (len(rgba_rows), height))
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + _chunk(b'IHDR', header) + _chunk(b'IDAT', zlib.compress(bytes(raw), 9)) +
            _chunk(b'IEND', b''))


def png_content(data):
    """The header and the uncompressed image data of a PNG this module
    wrote: equal for equal images even where another zlib compresses the
    same data into other bytes."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    pos = 8
    header = None
    idat = b''
    while pos < len(data):
        (length,) = struct.unpack('>I', data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    return header, zlib.decompress(idat)
