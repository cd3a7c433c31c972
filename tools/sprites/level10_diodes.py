"""Level 10 (diodes): the props and background layers that make the level read as diodes.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
