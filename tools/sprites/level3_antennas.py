"""Level 3 (antennas): the props and background layers that make the level read as antennas.

Yields (name, Svg, purpose) like every sprite module.
"""


def sprites():
    return []
