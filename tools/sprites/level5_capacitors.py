"""Level 5 (capacitors): the props and background layers that make the level read as capacitors.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
