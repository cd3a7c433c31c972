"""A first draft of a level map for the Tiled editor, laid down in world units.

Coordinates are world units (y up); the map stores Tiled pixels (32 per unit, y down). Object types
name templates under assets/templates/; properties set their fields. A draft is only how a level's
first layout is laid down: the committed .tmj is edited in Tiled afterwards.
"""
import json

PPU = 32


def prop(name, value, kind="string"):
    return {"name": name, "type": kind, "value": value}


class Draft:
    def __init__(self, width, height, layers=("Level",)):
        self.width, self.height = width, height
        self.layers = {name: [] for name in layers}
        self.next_id = 1

    def add(self, o, layer="Level"):
        o["id"] = self.next_id
        self.next_id += 1
        o.setdefault("name", "")
        o.setdefault("rotation", 0)
        o.setdefault("visible", True)
        self.layers[layer].append(o)

    def rect(self, x0, x1, top, bottom=0, kind="", name="", props=None, layer="Level"):
        o = {"name": name, "type": kind, "x": x0 * PPU, "y": (self.height - top) * PPU,
             "width": (x1 - x0) * PPU, "height": (top - bottom) * PPU}
        if props:
            o["properties"] = props
        self.add(o, layer)

    def point(self, x, y, kind, name="", props=None, layer="Level"):
        o = {"name": name, "type": kind, "point": True, "x": x * PPU, "y": (self.height - y) * PPU,
             "width": 0, "height": 0}
        if props:
            o["properties"] = props
        self.add(o, layer)

    def objects(self):
        return self.next_id - 1

    def write(self, path):
        layers = [{"id": i + 1, "name": name, "type": "objectgroup", "draworder": "topdown", "opacity": 1,
                   "visible": True, "x": 0, "y": 0, "objects": objects}
                  for i, (name, objects) in enumerate(self.layers.items())]
        level = {
            "compressionlevel": -1, "height": self.height, "width": self.width, "infinite": False,
            "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2",
            "tileheight": PPU, "tilewidth": PPU, "type": "map", "version": "1.8",
            "nextlayerid": max(3, len(layers) + 1), "nextobjectid": self.next_id, "tilesets": [],
            "properties": [{"name": "pixelsPerUnit", "type": "float", "value": PPU},
                           {"name": "defaultTemplate", "type": "string", "value": "Ground"}],
            "layers": layers,
        }
        with open(path, "w") as f:
            json.dump(level, f, indent=1)
            f.write("\n")
