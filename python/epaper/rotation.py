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
        step = self._step()
        return picture if step is None else picture.transpose(step)

    def from_glass(self, picture):
        """The landscape glass's picture as the viewer sees it."""
        step = self._step()
        return picture if step is None else picture.transpose(_inverse(step))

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

    # The flips and the turn as one of Pillow's transposes (None: none), so
    # that a picture is copied once. Pillow's turns are counter-clockwise: a
    # panel turned clockwise shows a picture turned the other way upright. A
    # flip top to bottom is one left to right and a half turn, and a flip left
    # to right before a quarter turn is a mirror in a diagonal.
    def _step(self):
        from PIL import Image

        t = Image.Transpose
        turn = (self.rotation + (180 if self.flip_y else 0)) % 360
        if self.flip_x != self.flip_y:
            return {0: t.FLIP_LEFT_RIGHT, 90: t.TRANSPOSE, 180: t.FLIP_TOP_BOTTOM, 270: t.TRANSVERSE}[turn]
        return {0: None, 90: t.ROTATE_90, 180: t.ROTATE_180, 270: t.ROTATE_270}[turn]


# Each transpose undoes itself but the quarter turns, which undo each other.
def _inverse(step):
    from PIL import Image

    t = Image.Transpose
    return {t.ROTATE_90: t.ROTATE_270, t.ROTATE_270: t.ROTATE_90}.get(step, step)
