"""The library's PNG images, each one registered function.

An image is drawn here as rows of (r, g, b, a) with straight alpha."""

from registry import png


@png('JX5_ResourceTest')
def resource_test():
    """A 4 x 3 image of known pixels that the tests read back: opaque red,
    green, blue and white on the first row, half-transparent grey and fully
    transparent pixels below."""
    red, green, blue, white = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255)
    grey, clear = (128, 128, 128, 128), (0, 0, 0, 0)
    rows = [
        [red, green, blue, white],
        [grey, grey, clear, clear],
        [clear, white, white, clear],
    ]
    return 4, 3, rows


# A picture button's test pictures: one image per state of the naming
# convention ("_N" normal, "_R" mouse over, "_P" pressed, each also with "_D"
# for a dark theme), 15 x 15, so that a button of 20 x 20 centres it on a
# half pixel. Each is one opaque colour of its own with a white strip down
# its left three columns, so a mirrored picture shows on the right.
PICTURE_TEST_COLOURS = {
    'N': (200, 0, 0),
    'R': (0, 160, 0),
    'P': (0, 0, 200),
    'N_D': (255, 128, 128),
    'R_D': (128, 255, 128),
    'P_D': (128, 128, 255),
}


def _picture_test(colour):
    def draw():
        face = colour + (255,)
        strip = (255, 255, 255, 255)
        rows = [[strip if x < 3 else face for x in range(15)] for _ in range(15)]
        return 15, 15, rows
    return draw


for _state, _colour in sorted(PICTURE_TEST_COLOURS.items()):
    _draw = _picture_test(_colour)
    _draw.__doc__ = 'The %s picture of the picture-button test set.' % _state
    png('JX5_PictureTest_' + _state)(_draw)
