"""Level 11 (LEDs): the props and background layers that make the level read as LEDs.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
