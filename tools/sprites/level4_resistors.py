"""Level 4 (resistors): the props and background layers that make the level read as resistors.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
