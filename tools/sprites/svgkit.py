"""A tiny SVG document builder limited to what SDL2_image's rasteriser draws.

Only plain shapes, paths, groups with transforms, fills, strokes, opacity and linear/radial
gradients are offered; gradients always go into <defs> ahead of the shapes that use them,
and their stops are written in percent.
"""

from contextlib import contextmanager


def num(v):
    """Short decimal text: two places at most, no trailing zeros."""
    if isinstance(v, str):
        return v
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def points(pts):
    return " ".join(f"{num(x)},{num(y)}" for x, y in pts)


def poly_path(pts, closed=True):
    head, *rest = pts
    d = f"M{num(head[0])} {num(head[1])}" + "".join(f"L{num(x)} {num(y)}" for x, y in rest)
    return d + ("Z" if closed else "")


def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        out.append(f'{key.rstrip("_").replace("_", "-")}="{num(value)}"')
    return " ".join(out)


class Svg:
    def __init__(self, width, height, raster=None):
        """`raster` (pixels wide, high) sizes the picture's raster below its drawing's own size: a
        full-screen backdrop drawn on a 1920-wide canvas need not be rasterised at that size."""
        self.width = width
        self.height = height
        self.raster = raster or (width, height)
        self._defs = []
        self._body = []
        self._depth = 0
        self._next_id = 0

    def _id(self, kind):
        self._next_id += 1
        return f"{kind}{self._next_id}"

    @staticmethod
    def _stops(stops):
        lines = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else 1
            lines.append(f'<stop offset="{num(offset)}%" stop-color="{color}" stop-opacity="{num(opacity)}"/>')
        return "".join(lines)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """A linear gradient across the shape's bounding box, coordinates in percent."""
        gid = self._id("g")
        self._defs.append(
            f'<linearGradient id="{gid}" x1="{num(x1)}%" y1="{num(y1)}%" x2="{num(x2)}%" y2="{num(y2)}%">'
            f"{self._stops(stops)}</linearGradient>"
        )
        return f"url(#{gid})"

    def radial(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        """A radial gradient in the shape's bounding box, coordinates in percent."""
        gid = self._id("r")
        focus = "" if fx is None else f' fx="{num(fx)}%" fy="{num(fy)}%"'
        self._defs.append(
            f'<radialGradient id="{gid}" cx="{num(cx)}%" cy="{num(cy)}%" r="{num(r)}%"{focus}>'
            f"{self._stops(stops)}</radialGradient>"
        )
        return f"url(#{gid})"

    def el(self, tag, **attrs):
        self._body.append("  " * (self._depth + 1) + f"<{tag} {_attrs(attrs)}/>")

    def rect(self, x, y, w, h, **attrs):
        self.el("rect", x=x, y=y, width=w, height=h, **attrs)

    def circle(self, cx, cy, r, **attrs):
        self.el("circle", cx=cx, cy=cy, r=r, **attrs)

    def ellipse(self, cx, cy, rx, ry, **attrs):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **attrs)

    def line(self, x1, y1, x2, y2, **attrs):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, **attrs)

    def path(self, d, **attrs):
        self.el("path", d=d, **attrs)

    def polygon(self, pts, **attrs):
        self.el("polygon", points=points(pts), **attrs)

    def polyline(self, pts, **attrs):
        self.el("polyline", points=points(pts), **attrs)

    @contextmanager
    def group(self, **attrs):
        self._body.append("  " * (self._depth + 1) + f"<g {_attrs(attrs)}>")
        self._depth += 1
        try:
            yield self
        finally:
            self._depth -= 1
            self._body.append("  " * (self._depth + 1) + "</g>")

    def text(self):
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.raster[0]}" height="{self.raster[1]}" '
            f'viewBox="0 0 {self.width} {self.height}">'
        )
        defs = ["  <defs>", *("    " + d for d in self._defs), "  </defs>"] if self._defs else []
        return "\n".join([head, *defs, *self._body, "</svg>"]) + "\n"
