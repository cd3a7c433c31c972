"""Level 12 (transistors): the props and background layers that make the level read as transistors.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
