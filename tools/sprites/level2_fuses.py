"""Level 2 (fuses): the props and background layers that make the level read as fuses.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
