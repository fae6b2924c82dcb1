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
