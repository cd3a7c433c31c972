"""Level 9 (vacuum tubes): the props and background layers that make the level read as vacuum tubes.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
