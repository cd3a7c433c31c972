"""Level 8 (energy sources): the props and background layers that make the level read as energy sources.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
