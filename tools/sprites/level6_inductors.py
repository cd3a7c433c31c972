"""Level 6 (inductors): the props and background layers that make the level read as inductors.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
