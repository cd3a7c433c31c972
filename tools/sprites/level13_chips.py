"""Level 13 (chips): the props and background layers that make the level read as chips.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
