"""How the panel is mounted: pictures and boxes in the terms of the glass as
the viewer sees it, turned and mirrored into the glass's landscape terms (the
frames' own) before conversion."""

import numbers

ROTATIONS = (0, 90, 180, 270)


class Mounting:
    """A panel turned clockwise by rotation degrees from landscape (90 and
    270 are portrait), its pictures mirrored left to right (flip_x) or top to
    bottom (flip_y) as the viewer sees them."""

    def __init__(self, rotation=0, flip_x=False, flip_y=False):
        if isinstance(rotation, bool) or not isinstance(rotation, numbers.Integral):
            raise TypeError(f"rotation must be one of {', '.join(map(str, ROTATIONS))}, not {rotation!r}")
        if rotation not in ROTATIONS:
            raise ValueError(f"rotation must be one of {', '.join(map(str, ROTATIONS))}, not {rotation}")
        self.rotation = int(rotation)
        self.flip_x = bool(flip_x)
        self.flip_y = bool(flip_y)

    @property
    def plain(self):
        """True for the glass as the frames hold it: nothing to turn."""
        return self.rotation == 0 and not self.flip_x and not self.flip_y

    @property
    def portrait(self):
        return self.rotation in (90, 270)

    def size(self, glass_size):
        """The pictures' (width, height) for a landscape glass of glass_size."""
        width, height = glass_size
        return (height, width) if self.portrait else (width, height)

    def to_glass(self, picture):
        """The Pillow picture (in the viewer's terms) as the landscape glass
        holds it."""
        for step in self._steps():
            picture = picture.transpose(step)
        return picture

    def from_glass(self, picture):
        """The landscape glass's picture as the viewer sees it."""
        inverse = _inverses()
        for step in reversed(self._steps()):
            picture = picture.transpose(inverse[step])
        return picture

    def box_to_glass(self, box, size):
        """box = (left, top, right, bottom) of a picture of size (in the
        viewer's terms) as the landscape glass's box."""
        left, top, right, bottom = box
        width, height = size
        if self.flip_x:
            left, right = width - right, width - left
        if self.flip_y:
            top, bottom = height - bottom, height - top
        if self.rotation == 90:
            return top, width - right, bottom, width - left
        if self.rotation == 180:
            return width - right, height - bottom, width - left, height - top
        if self.rotation == 270:
            return height - bottom, left, height - top, right
        return left, top, right, bottom

    # Pillow's turns are counter-clockwise: a panel turned clockwise shows a
    # picture turned the other way upright.
    def _steps(self):
        from PIL import Image

        steps = []
        if self.flip_x:
            steps.append(Image.Transpose.FLIP_LEFT_RIGHT)
        if self.flip_y:
            steps.append(Image.Transpose.FLIP_TOP_BOTTOM)
        turn = {90: Image.Transpose.ROTATE_90, 180: Image.Transpose.ROTATE_180, 270: Image.Transpose.ROTATE_270}
        if self.rotation in turn:
            steps.append(turn[self.rotation])
        return steps


def _inverses():
    from PIL import Image

    t = Image.Transpose
    return {
        t.FLIP_LEFT_RIGHT: t.FLIP_LEFT_RIGHT,
        t.FLIP_TOP_BOTTOM: t.FLIP_TOP_BOTTOM,
        t.ROTATE_90: t.ROTATE_270,
        t.ROTATE_180: t.ROTATE_180,
        t.ROTATE_270: t.ROTATE_90,
    }
