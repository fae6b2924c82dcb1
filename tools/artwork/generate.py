#!/usr/bin/env python3
"""Draws the library's artwork and writes it under resources/.

    python3 tools/artwork/generate.py           write every file
    python3 tools/artwork/generate.py --check   fail when a file is missing
                                                or differs from the designs
    python3 tools/artwork/generate.py --show 13 print a cursor as text

Cursors go to resources/cursors/cursor_<id>.cur, images to
resources/images/<name>.png, and the list of them to
resources/generated/artwork.rc, which resources/zarnui.rc includes. The
output is committed; run this after changing a design and commit both."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # nothing to clean up beside the sources

import cursors  # noqa: E402,F401  (registers the cursors)
import images  # noqa: E402,F401  (registers the images)
import control_images  # noqa: E402,F401  (registers the controls' images)
import tab_images  # noqa: E402,F401  (registers the tab well's images)
import tree_images  # noqa: E402,F401  (registers the tree header's sort arrows)
import message_box_images  # noqa: E402,F401  (registers the message box icons)
from formats import cursor_file, png_content, png_file  # noqa: E402
from registry import CURSORS, IMAGES  # noqa: E402

RESOURCES = os.path.normpath(os.path.join(HERE, '..', '..', 'resources'))


def cursor_path(cursor_id):
    return 'cursors/cursor_%d.cur' % cursor_id


def image_path(name):
    return 'images/%s.png' % name


def outputs():
    """(path under resources/, bytes, comparison) of every generated file."""
    files = []
    for cursor_id in sorted(CURSORS):
        c = CURSORS[cursor_id]
        canvas = c.draw()
        if (canvas.width, canvas.height) != (32, 32):
            raise ValueError('cursor %d is not 32 x 32' % cursor_id)
        files.append((cursor_path(cursor_id), cursor_file(canvas, c.hotspot, c.bits_per_pixel), None))
    for name in sorted(IMAGES, key=str.upper):
        width, height, rows = IMAGES[name].draw()
        files.append((image_path(name), png_file(width, height, rows), png_content))

    lines = ['// Made by tools/artwork/generate.py from its designs; do not edit.',
             '// Paths are relative to the folder of zarnui.rc.', '']
    for cursor_id in sorted(CURSORS):
        lines.append('%d CURSOR "%s"' % (cursor_id, cursor_path(cursor_id)))
    lines.append('')
    for name in sorted(IMAGES, key=str.upper):
        lines.append('%s %s "%s"' % (name, IMAGES[name].kind, image_path(name)))
    files.append(('generated/artwork.rc', ('\n'.join(lines) + '\n').encode('ascii'), None))
    return files


def same(compare, old, new):
    if old == new:
        return True
    if compare is None:
        return False
    try:
        return compare(old) == compare(new)
    except Exception:  # unreadable old file: it differs
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--check', action='store_true', help='compare instead of writing')
    parser.add_argument('--show', type=int, metavar='ID', help='print one cursor as text')
    args = parser.parse_args()

    if args.show is not None:
        c = CURSORS[args.show]
        canvas = c.draw()
        picture = canvas.ascii().split('\n')
        row = list(picture[c.hotspot[1]])
        row[c.hotspot[0]] = 'X'
        picture[c.hotspot[1]] = ''.join(row)
        print('\n'.join(picture))
        return 0

    stale = []
    for path, data, compare in outputs():
        full = os.path.join(RESOURCES, path)
        old = None
        if os.path.exists(full):
            with open(full, 'rb') as f:
                old = f.read()
        if old is not None and same(compare, old, data):
            continue
        if args.check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'wb') as f:
            f.write(data)
        print('wrote resources/%s' % path)
    if stale:
        print('out of date (run tools/artwork/generate.py): ' + ', '.join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
