"""The pictures of the tab well: the tab and flyout gripper, the close box
in its three states, the flyout button's menu glyph and the gripper of a
panel without tabs.

Each is drawn to the rectangle the well lays it out in: the gripper 5 x 6
(the flyout gives it exactly that, and a tab's title starts 1 unit after
it), the close box 8 x 8 (its button is 2 larger and ends the 13 units kept
after a title), the flyout glyph 23 x 14 (the button's own size) and the
tabless gripper 2 x 20.

The states follow the other control pictures: the glyph colour of the
light set ('') and of the dark set ('_D'), accent blue under the pointer,
deeper blue pressed."""

from control_images import GLYPH, THEMES, Picture, _register, polygon, rounded_rect, stroke, union

GRIPPER_WIDTH, GRIPPER_HEIGHT = 5, 6
CLOSE_SIZE = 8
FLYOUT_WIDTH, FLYOUT_HEIGHT = 23, 14
TABLESS_WIDTH, TABLESS_HEIGHT = 2, 20


def _pixel(x, y):
    """One whole pixel: grip dots stay crisp at any theme."""
    return rounded_rect(x, y, x + 1.0, y + 1.0, 0.0)


def gripper(colour):
    def draw():
        p = Picture(GRIPPER_WIDTH, GRIPPER_HEIGHT)
        # A staggered field of dots, the rows offset so that it reads as a
        # texture to take hold of rather than a grid.
        dots = [_pixel(x, y) for y in (0, 2, 4) for x in (0, 2, 4)]
        dots += [_pixel(x, 5) for x in (1, 3)]
        p.fill(union(*dots), colour)
        return p.rows()
    return draw


def close_box(colour):
    def draw():
        p = Picture(CLOSE_SIZE, CLOSE_SIZE)
        p.fill(union(stroke([(1.5, 1.5), (6.5, 6.5)], 0.75), stroke([(1.5, 6.5), (6.5, 1.5)], 0.75)), colour)
        return p.rows()
    return draw


def flyout(colour):
    def draw():
        p = Picture(FLYOUT_WIDTH, FLYOUT_HEIGHT)
        # Three menu lines and the arrow that says a menu opens below.
        for y in (4.0, 7.0, 10.0):
            p.fill(rounded_rect(5.0, y - 0.5, 13.0, y + 0.5, 0.0), colour)
        p.fill(polygon([(15.0, 6.0), (20.0, 6.0), (17.5, 9.0)]), colour)
        return p.rows()
    return draw


def tabless_gripper(colour):
    def draw():
        p = Picture(TABLESS_WIDTH, TABLESS_HEIGHT)
        p.fill(union(*[_pixel(x, y) for y in range(0, TABLESS_HEIGHT, 2) for x in (0, 1) if (x + y // 2) % 2 == 0]),
               colour)
        return p.rows()
    return draw


for _theme in THEMES:
    _register('JX5_gripper' + _theme, gripper(GLYPH[_theme]['N']),
              'The gripper of a tab and of the flyout.')
    _register('JX5_close_normal' + _theme, close_box(GLYPH[_theme]['N']), 'The close box of a tab.')
    _register('JX5_close_over' + _theme, close_box(GLYPH[_theme]['R']), 'The close box under the pointer.')
    _register('JX5_close_down' + _theme, close_box(GLYPH[_theme]['P']), 'The close box pressed.')
    _register('JX5_flyout' + _theme, flyout(GLYPH[_theme]['N']), 'The flyout button\'s menu glyph.')
    _register('JX5_flyout_over' + _theme, flyout(GLYPH[_theme]['R']), 'The menu glyph under the pointer.')
    _register('JX5_HorizToolbar-gripper' + _theme, tabless_gripper(GLYPH[_theme]['N']),
              'The gripper of a panel without tabs.')
