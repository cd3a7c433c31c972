"""The subscription panel: one card per social network and the network's neon icon on it."""

from neon import AMBER, CYAN, LIME, MAGENTA, WHITE, glow, glow_path, halo, rounded_panel
from svgkit import Svg, poly_path


def network_card():
    svg = Svg(512, 170)
    rounded_panel(svg, 6, 6, 500, 158, 22, CYAN, edge=2.5)
    # A trace along the top edge, straight only, so the card stretches cleanly.
    svg.line(40, 20, 200, 20, stroke=CYAN, stroke_width=2, stroke_opacity=0.25)
    for x in (420, 440, 460):
        svg.rect(x, 142, 12, 8, rx=2, fill=AMBER, fill_opacity=0.55)
    return svg


def _icon(draw, color):
    svg = Svg(120, 120)
    halo(svg, 60, 60, 56, color, 0.25)
    draw(svg, color)
    return svg


def _video(svg, color):
    screen = "M18 30L102 30L102 90L18 90Z"
    svg.path(screen, fill=color, fill_opacity=0.12)
    glow_path(svg, screen, color, 3)
    play = poly_path([(50, 44), (50, 76), (78, 60)])
    svg.path(play, fill=WHITE, fill_opacity=0.9)
    glow_path(svg, play, color, 2)


def _community(svg, color):
    # Three heads and shoulders, the middle one in front.
    for cx, cy, r in ((34, 46, 10), (86, 46, 10), (60, 40, 13)):
        svg.circle(cx, cy, r, fill=color, fill_opacity=0.2)
        glow(svg, lambda **k: svg.circle(cx, cy, r, **k), color, 2.6)
    for d in ("M16 86C16 70 26 62 34 62C42 62 48 66 50 72",
              "M104 86C104 70 94 62 86 62C78 62 72 66 70 72",
              "M36 96C36 74 48 62 60 62C72 62 84 74 84 96Z"):
        glow_path(svg, d, color, 2.6)


def _news(svg, color):
    page = "M24 22L88 22L88 98L24 98Z"
    svg.path(page, fill=color, fill_opacity=0.12)
    glow_path(svg, page, color, 3)
    glow_path(svg, "M88 40L100 40L100 92C100 96 96 98 92 98L88 98", color, 2.4)
    svg.rect(34, 32, 44, 16, rx=2, fill=WHITE, fill_opacity=0.85)
    for y in (58, 68, 78, 88):
        svg.line(34, y, 78, y, stroke=color, stroke_width=3, stroke_linecap="round", stroke_opacity=0.8)


def sprites():
    yield "subscribe_card", network_card(), "subscription panel: one network's row (stretch horizontally)"
    yield "subscribe_icon_video", _icon(_video, MAGENTA), "subscription panel: the video channel"
    yield "subscribe_icon_community", _icon(_community, LIME), "subscription panel: the community"
    yield "subscribe_icon_news", _icon(_news, AMBER), "subscription panel: the news feed"
