"""Level 7 (engines): the props and background layers that make the level read as engines.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
