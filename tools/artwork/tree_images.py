"""The sort arrows of the multi-column tree's header row: up while the rows
sort ascending, down while they sort descending.

The header is 20 units high and puts the arrow 2 units inside the sort
column's right edge, centred from top to bottom; its title ends where the
arrow begins. The picture is 9 x 6: an odd width gives the arrow a centre
pixel, and an even height lands it on whole pixels (7 units from the top).

Dark glyphs on the header's light gradient; with "_D", light ones for the
dark theme."""

from control_images import GLYPH, THEMES, Picture, _register, polygon

ARROW_WIDTH, ARROW_HEIGHT = 9, 6


def sort_arrow(up, colour):
    def draw():
        p = Picture(ARROW_WIDTH, ARROW_HEIGHT)
        # 8 across and 4 high: flat enough to read as a marker beside the
        # title rather than as a glyph of it.
        tip, base = (1.0, 5.0) if up else (5.0, 1.0)
        p.fill(polygon([(4.5, tip), (8.5, base), (0.5, base)]), colour)
        return p.rows()
    return draw


for _theme in THEMES:
    _register('JX5_P_SortArrow_Up_N' + _theme, sort_arrow(True, GLYPH[_theme]['N']),
              'The header\'s arrow over a column that sorts ascending.')
    _register('JX5_P_SortArrow_N' + _theme, sort_arrow(False, GLYPH[_theme]['N']),
              'The header\'s arrow over a column that sorts descending.')
