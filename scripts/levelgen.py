#!/usr/bin/env python3
"""Writes every level of the game from its layout.

A layout (assets/levels/Level_N.layout.json) says what a level is: its length, its lanes, its look and what
stands where along the course. From it this tool writes the level scene, the level data, the render preset
and sky material of the level, and, from all layouts together, the level sequence and the build scene list.
The written files are committed; the game reads nothing of this at run time.

    scripts/levelgen.py            write the files
    scripts/levelgen.py --check    write nothing; list the files that differ from what the layouts give

A row of a layout is [x, "thing", "thing", ...]; a thing is KIND[LEVEL]@LANE:
    weapon3@L  helmet1@C  armor2@R     items of a kind and level
    enemy4@C   shooter3@R              enemies (a shooter fires at the runner) of a level
    spikes@L   ramp@C   sneak@*        damage zone, jump ramp, sneak zone ("*": the whole width)
Lanes are letters from the runner's left (L, C, R for three lanes; A, B, C, D, ... for more), or "*".

Python, not a C++ target: writing JSON from tables is what it does best, it needs no build to run, and
content people can run it as they edit a layout. The scenes it writes are checked by the game's own
loader in the test suite.
"""
import argparse
import json
import math
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# ---------------------------------------------------------------------------------------------------------
# The template every level shares: which prefabs make a level and how they are wired. Change a level's
# frame here, once, for all levels.
# ---------------------------------------------------------------------------------------------------------

PLAYER_START = [1, 0.5, 0]
# Lanes lie further apart than a grown runner's reach for enemies, so the lane beside is safe.
LANE_WIDTH = 4.5
GROUND_Y = 0.5           # where things stand on the course
CHUNK_LENGTH = 10
RUN_OUT = {"line": 12, "walls": 12, "boss": 20}   # course past the finish trigger, by finish kind
ENEMY_ROTATION = [0, -90, 0]                     # enemies face the runner, who comes from -x
FINISH_PREFABS = {"line": ("FinishLine", "Quarro::FinishLine"),
                  "walls": ("WallsLine", "Quarro::WallsLine"),
                  "boss": ("BossLine", "Quarro::BossLine")}

# Local ids of the template's objects; things of the layout take ids from 200 on.
ID_LEVEL, ID_SUN, ID_CAMERA, ID_SEA, ID_SCENERY = 1, 3, 4, 5, 6
ID_PLAYER, ID_TAP_PARTICLES, ID_CHUNKS, ID_FINISH, ID_JOYSTICK = 10, 11, 20, 30, 40
FIRST_THING_ID = 200


def run_camera():
    """The managed run camera; it follows the player of the level at the scene's root. The finish camera
    belongs to each finish prefab, and the main scene holds the only rendering camera."""
    return {"prefab": "RunCamera", "id": ID_CAMERA}


def level_root(name):
    return {"id": ID_LEVEL, "name": "Level",
            "components": [{"type": "Quarro::Level",
                            "fields": {"m_renderSettingsData": {"asset": look_name(name)},
                                       "m_player": {"ref": ID_PLAYER},
                                       "m_chunkRoot": {"ref": ID_CHUNKS},
                                       "m_finishLine": {"ref": ID_FINISH}}}]}


def player(theme):
    return {"prefab": "Player", "id": ID_PLAYER, "transform": {"position": PLAYER_START},
            "overrides": [{"path": "", "type": "Quarro::Player", "index": 0,
                           "fields": {"m_joystick": {"ref": ID_JOYSTICK},
                                      "m_finishTapParticles": {"ref": ID_TAP_PARTICLES}}}],
            "children": [{"id": ID_TAP_PARTICLES, "name": "FinishTapParticles",
                          "transform": {"position": [0, 1.6, 0]},
                          "components": [{"type": "Engine::ParticleSystem", "fields": {
                              "m_burstCount": 26, "m_minLifetime": 0.35, "m_maxLifetime": 0.7, "m_minSpeed": 3,
                              "m_maxSpeed": 6, "m_startSize": 0.26, "m_endSize": 0.05,
                              "m_startColor": theme["sparks"], "m_endColor": "#FFFFFF00", "m_gravity": 5,
                              "m_spreadAngle": 180}}]}]}


def joystick():
    return {"id": ID_JOYSTICK, "name": "Joystick",
            "components": [{"type": "VantorTools::VirtualJoysticks::VirtualJoystick"}]}


def finish(layout):
    kind = layout["finish"]["kind"]
    prefab, component = FINISH_PREFABS[kind]
    fields = {}
    if kind == "walls":
        fields["m_blocksPerLvl"] = layout["finish"].get("blocksPerLvl", 1)
    finish_line = {"prefab": prefab, "id": ID_FINISH, "transform": {"position": [layout["length"], GROUND_Y, 0]}}
    if fields:
        finish_line["overrides"] = [{"path": "", "type": component, "index": 0, "fields": fields}]
    return finish_line


# ---------------------------------------------------------------------------------------------------------
# Looks: the scenery, course colours and sun of each theme. The sky, ambient light and fog of a level are
# its layout's ("look"), written as its render preset.
# ---------------------------------------------------------------------------------------------------------

THEMES = {
    "islands": {"ground": "Sea", "ground_color": "#62BCD3", "chunks": ["#F7D09C", "#ECB97F"],
                "sun": {"rotation": [50, -120, 0], "color": "#FFF1DC", "intensity": 0.55},
                "sparks": "#FFE08A", "scenery": "Islands", "music": "music_meadow"},
    "canyon": {"ground": "Dunes", "ground_color": "#D8955E", "chunks": ["#F4CC98", "#EBB880"],
               "sun": {"rotation": [38, -140, 0], "color": "#FFD9A8", "intensity": 0.6},
               "sparks": "#FFE08A", "scenery": "Canyon", "music": "music_canyon"},
    "spires": {"ground": "Abyss", "ground_color": "#2F2A5C", "chunks": ["#C2BDDF", "#B1ABD3"],
               "sun": {"rotation": [45, -110, 0], "color": "#E2DCFF", "intensity": 0.55},
               "sparks": "#FFD23F", "scenery": "Spires", "music": "music_summit"},
}


def r3(value):
    return round(value, 3)


def mesh(name, position, scale, mesh_kind, color, rotation=None, emission=None):
    transform = {"position": [r3(v) for v in position], "scale": [r3(v) for v in scale]}
    if rotation:
        transform["rotation"] = rotation
    fields = {"m_mesh": mesh_kind, "m_color": color}
    if emission is not None:
        fields["m_emission"] = emission
    return {"name": name, "transform": transform, "components": [{"type": "Engine::MeshRenderer", "fields": fields}]}


def islands(rng, x, side):
    z = side * rng.uniform(11.5, 14.5)
    size = rng.uniform(4.5, 6.0)
    parts = [mesh("Island", [x, -7.1, z], [size, 1.0, size], "Cylinder", "#F1D3A1"),
             mesh("Grass", [x, -6.05, z], [size * 0.8, 0.12, size * 0.8], "Cylinder", "#8CD26B")]
    for _ in range(rng.randint(1, 3)):
        tx, tz, height = x + rng.uniform(-1.4, 1.4), z + rng.uniform(-1.4, 1.4), rng.uniform(0.6, 1.0)
        parts.append(mesh("Trunk", [tx, -6.0 + height, tz], [0.3, height, 0.3], "Cylinder", "#9A6B4A"))
        parts.append(mesh("Leaves", [tx, -6.0 + 2 * height + 0.35, tz], [1.5, 1.3, 1.5], "Sphere",
                          rng.choice(["#79D36F", "#5CC36B", "#4DB360"])))
    return parts


def canyon(rng, x, side):
    z = side * rng.uniform(13.0, 15.5)
    height = rng.uniform(5.0, 10.5)
    width = rng.uniform(3.0, 5.0)
    parts = [mesh("Mesa", [x, -7.5 + height / 2, z], [width, height, width * rng.uniform(0.9, 1.2)], "Box",
                  rng.choice(["#C26A43", "#D07A4C", "#B55C3A"])),
             mesh("MesaTop", [x, -7.5 + height + 0.15, z], [width * 1.08, 0.3, width * 1.2], "Box", "#E59B63")]
    if rng.random() < 0.5:
        cz = side * rng.uniform(9.0, 10.0)
        parts.append(mesh("Rock", [x + 2, -3.2, cz], [2.2, 1.4, 2.0], "Box", "#C98B5F"))
        parts.append(mesh("Cactus", [x + 2, -1.6, cz], [0.7, 1.6, 0.7], "Capsule", "#4E9F5A"))
    return parts


def spires(rng, x, side):
    z = side * rng.uniform(13.0, 15.0)
    height = rng.uniform(2.2, 4.6)
    top = -7.5 + 2 * height
    return [mesh("Spire", [x, -7.5 + height, z], [rng.uniform(2.2, 3.2), height, rng.uniform(2.0, 3.1)], "Cylinder",
                 rng.choice(["#463E6B", "#3C355C"])),
            mesh("Crystal", [x, top + 0.6, z], [0.7, 1.1, 0.7], "Capsule",
                 rng.choice(["#C58BFF", "#7CF0E0", "#FF9BD2"]), emission=0.8)]


SCENERY = {"Islands": islands, "Canyon": canyon, "Spires": spires}


def scenery(layout, theme):
    """Props on both sides of the course, the same for a layout every time it is written."""
    rng = random.Random(layout["seed"] if "seed" in layout else layout["name"])
    end = layout["length"] + RUN_OUT[layout["finish"]["kind"]] + 30
    children, x = [], -4.0
    while x < end:
        for side in (-1, 1):
            children.extend(SCENERY[theme["scenery"]](rng, x + rng.uniform(-2, 2), side))
        x += rng.uniform(8.0, 12.0)
    return {"id": ID_SCENERY, "name": theme["scenery"], "children": children}


def sun(theme):
    return {"id": ID_SUN, "name": "Sun", "transform": {"rotation": theme["sun"]["rotation"]},
            "components": [{"type": "Engine::Light", "fields": {"m_color": theme["sun"]["color"],
                                                                "m_intensity": theme["sun"]["intensity"]}}]}


def ground(layout, theme):
    return {"id": ID_SEA, "name": theme["ground"],
            "transform": {"position": [r3(layout["length"] / 2), -7.5, 0], "scale": [600, 1, 600]},
            "components": [{"type": "Engine::MeshRenderer",
                            "fields": {"m_mesh": "Plane", "m_color": theme["ground_color"]}}]}


def course_width(layout):
    # The walkable mesh stops short of the sides by the runner's radius and more: the outer lanes need room
    # beyond their centres for the runner to stand on them.
    return (layout["lanes"] - 1) * layout["laneWidth"] + 3.0


def chunks(layout, theme):
    end = layout["length"] + RUN_OUT[layout["finish"]["kind"]]
    count = math.ceil(end / CHUNK_LENGTH)
    width = course_width(layout)
    children = []
    for i in range(count):
        children.append({"prefab": "Chunk", "name": f"Chunk_{i + 1:02d}",
                         "transform": {"position": [CHUNK_LENGTH * i + CHUNK_LENGTH / 2, 0, 0],
                                       "scale": [CHUNK_LENGTH, 1, width]},
                         "overrides": [{"path": "", "type": "Engine::MeshRenderer", "index": 0,
                                        "fields": {"m_color": theme["chunks"][i % 2]}}]})
    return {"prefab": "ChunkRoot", "id": ID_CHUNKS, "children": children}


# ---------------------------------------------------------------------------------------------------------
# Things along the course.
# ---------------------------------------------------------------------------------------------------------

ITEM_KINDS = {"weapon": "Item_Weapon", "helmet": "Item_Helmet", "armor": "Item_Armor"}
ENEMY_KINDS = {"enemy": "Enemy", "shooter": "EnemyShooter"}
ZONE_PREFAB_WIDTH = {"spikes": 2.6, "ramp": 2.6, "sneak": 8.0}  # across the course, as the prefabs are made
ZONE_KINDS = {"spikes": ("DamageZone", "Spikes"), "ramp": ("JumpZone", "Ramp"), "sneak": ("SneakZone", "Sneak")}


class LayoutError(Exception):
    pass


def lane_z(layout, lane):
    if lane == "*":
        return 0.0
    index = ord(lane) - ord("A")
    if layout["lanes"] == 3 and lane in "LCR":
        index = "LCR".index(lane)
    if not 0 <= index < layout["lanes"]:
        raise LayoutError(f"{layout['name']}: no lane {lane!r} on {layout['lanes']} lanes")
    # The runner's left is +z.
    return r3(((layout["lanes"] - 1) / 2 - index) * layout["laneWidth"])


def parse_thing(layout, text):
    try:
        head, lane = text.split("@")
    except ValueError:
        raise LayoutError(f"{layout['name']}: {text!r} is not KIND[LEVEL]@LANE") from None
    kind = head.rstrip("0123456789")
    level = int(head[len(kind):]) if head[len(kind):] else None
    if kind not in ITEM_KINDS and kind not in ENEMY_KINDS and kind not in ZONE_KINDS:
        raise LayoutError(f"{layout['name']}: unknown kind {kind!r} in {text!r}")
    if (kind in ZONE_KINDS) != (level is None):
        raise LayoutError(f"{layout['name']}: {text!r}: items and enemies have a level, zones none")
    return kind, level, lane


def enemy_name(kind, level):
    if kind == "shooter":
        return "EnemyShooter"
    return "Enemy_Grunt" if level <= 2 else "Enemy_Brute" if level <= 5 else "Enemy_Champion"


def enemy_items(level):
    """An enemy's level carried as gear: the weapon takes the most, then the helmet, then the armour."""
    helmet = armor = level // 3
    weapon = level - helmet - armor
    items = [("Item_Weapon", weapon), ("Item_Helmet", helmet), ("Item_Armor", armor)]
    return [{"lootItem": {"asset": asset}, "lvl": lvl, "drawFtue": False} for asset, lvl in items if lvl > 0]


def thing(layout, ident, x, text, hint):
    kind, level, lane = parse_thing(layout, text)
    position = [x, GROUND_Y, lane_z(layout, lane)]
    if kind in ITEM_KINDS:
        prefab = ITEM_KINDS[kind]
        item_fields = {"m_lvl": level}
        overrides = [{"path": "", "type": "Quarro::LootItem", "index": 0, "fields": item_fields}]
        if hint:
            item_fields["m_drawFtue"] = True
            overrides.append({"path": "LvlUI/Ftue/Text", "type": "Engine::Label", "index": 0,
                              "fields": {"m_text": hint}})
        return {"prefab": prefab, "id": ident, "name": prefab, "transform": {"position": position},
                "overrides": overrides}
    if kind in ENEMY_KINDS:
        overrides = [{"path": "", "type": "Quarro::Inventory", "index": 0,
                      "fields": {"m_initialItems": enemy_items(level)}}]
        if hint:
            overrides.append({"path": "", "type": "Quarro::Enemy", "index": 0, "fields": {"m_drawFtue": True}})
            overrides.append({"path": "Model/Display/LevelLabel/Ftue/Text", "type": "Engine::Label", "index": 0,
                              "fields": {"m_text": hint}})
        return {"prefab": ENEMY_KINDS[kind], "id": ident, "name": enemy_name(kind, level),
                "transform": {"position": position, "rotation": ENEMY_ROTATION}, "overrides": overrides}
    prefab, name = ZONE_KINDS[kind]
    transform = {"position": position}
    if lane == "*":
        # Across the whole course, whatever its width.
        transform["scale"] = [1, 1, r3(course_width(layout) / ZONE_PREFAB_WIDTH[kind])]
    return {"prefab": prefab, "id": ident, "name": name, "transform": transform}


def things(layout):
    hints = dict(layout.get("hints", {}))
    out, ident = [], FIRST_THING_ID
    last_x = 0
    for row in layout["rows"]:
        x, entries = row[0], row[1:]
        if x < last_x:
            raise LayoutError(f"{layout['name']}: row at x {x} comes after x {last_x}")
        if not 4 <= x <= layout["length"] - 2:
            raise LayoutError(f"{layout['name']}: row at x {x} is off the course (4 to {layout['length'] - 2})")
        last_x = x
        for text in entries:
            hint = hints.pop(f"{x} {text}", None)
            if hint and parse_thing(layout, text)[0] in ZONE_KINDS:
                raise LayoutError(f"{layout['name']}: zones show no hint ({x} {text})")
            out.append(thing(layout, ident, x, text, hint))
            ident += 1
    if hints:
        raise LayoutError(f"{layout['name']}: hints for nothing on the course: {', '.join(hints)}")
    return out


# ---------------------------------------------------------------------------------------------------------
# The files of a level and of the whole game.
# ---------------------------------------------------------------------------------------------------------

def look_name(name):
    return f"{name}_Look"


def sky_name(name):
    return f"{name}_Sky"


def scene(layout):
    theme = THEMES[layout["theme"]]
    # The runner before its camera: the debug inspector lists the runner's tuning before the camera's.
    objects = [level_root(layout["name"]), sun(theme),
               ground(layout, theme), scenery(layout, theme), chunks(layout, theme), joystick(), player(theme),
               run_camera(), finish(layout)] + things(layout)
    return {"name": layout["name"], "objects": objects}


def render_preset(layout):
    look = layout["look"]
    fog = look["fog"]
    environment = {
        "skyboxMaterial": {"asset": sky_name(layout["name"])},
        "ambientMode": look.get("ambientMode", "Trilight"),
        "ambientSkyColor": look["ambient"][0],
        "ambientEquatorColor": look["ambient"][1],
        "ambientGroundColor": look["ambient"][2],
        "ambientIntensity": look.get("ambientIntensity", 1.0),
        "defaultReflectionMode": "Skybox",
        "defaultReflectionResolution": 128,
        "reflectionIntensity": look.get("reflectionIntensity", 1.0),
        "reflectionBounces": 1,
        "fog": fog.get("on", True),
        "fogColor": fog["color"],
        "fogMode": fog.get("mode", "ExponentialSquared"),
        "fogStartDistance": fog.get("start", 0.0),
        "fogEndDistance": fog.get("end", 300.0),
        "fogDensity": fog.get("density", 0.014),
    }
    return {"type": "VantorTools::RenderSettings::RenderSettingData", "fields": {"environment": environment}}


def sky_material(layout):
    top, horizon, bottom = layout["look"]["sky"]
    return {"type": "Engine::SkyMaterial",
            "fields": {"topColor": top, "horizonColor": horizon, "bottomColor": bottom}}


def level_data(layout, build_index):
    name = layout["name"]
    return {"type": "Quarro::LevelData",
            "fields": {"m_id": name,
                       "m_sceneReference": {"sceneBuildIndex": build_index, "sceneName": name,
                                            "scenePath": f"assets/scenes/{name}.scene.json"},
                       "m_music": THEMES[layout["theme"]]["music"]}}


def load_layouts():
    folder = ROOT / "assets" / "levels"
    order = json.loads((folder / "sequence.json").read_text())
    layouts = []
    for name in order["levels"]:
        layout = json.loads((folder / f"{name}.layout.json").read_text())
        if layout.get("name") != name:
            raise LayoutError(f"{name}.layout.json names itself {layout.get('name')!r}")
        layout.setdefault("lanes", 3)
        layout.setdefault("laneWidth", LANE_WIDTH)
        if layout["finish"]["kind"] not in FINISH_PREFABS:
            raise LayoutError(f"{name}: unknown finish kind {layout['finish']['kind']!r}")
        layouts.append(layout)
    return order, layouts


def text_of(document):
    return json.dumps(document, indent=1) + "\n"


def outputs():
    """Every file the layouts give: path relative to the repository -> text."""
    order, layouts = load_layouts()
    files = {}
    for index, layout in enumerate(layouts, start=1):
        name = layout["name"]
        files[f"assets/scenes/{name}.scene.json"] = text_of(scene(layout))
        files[f"assets/data/{name}_Data.asset.json"] = text_of(level_data(layout, index))
        files[f"assets/data/{look_name(name)}.asset.json"] = text_of(render_preset(layout))
        files[f"assets/data/{sky_name(name)}.asset.json"] = text_of(sky_material(layout))
    reset = order["resetIndex"]
    if not 0 <= reset < len(layouts):
        raise LayoutError(f"resetIndex {reset} is outside the {len(layouts)} levels")
    files["assets/data/SceneLevelSequence.asset.json"] = text_of(
        {"type": "VantorTools::LevelManager::LevelSequenceByLoop",
         "fields": {"m_levelsData": [{"asset": f"{layout['name']}_Data"} for layout in layouts],
                    "m_resetIndex": reset}})
    files["assets/build_scenes.json"] = json.dumps({"scenes": ["Main"] + [l["name"] for l in layouts]}) + "\n"
    return files


def main():
    parser = argparse.ArgumentParser(description="Writes the level scenes and their assets from the layouts.")
    parser.add_argument("--check", action="store_true", help="write nothing; fail when a file differs")
    parser.add_argument("--root", help="the checkout to work on (default: this script's)")
    arguments = parser.parse_args()
    if arguments.root:
        global ROOT
        ROOT = Path(arguments.root).resolve()
    try:
        files = outputs()
    except (LayoutError, KeyError, ValueError, OSError) as error:
        print(f"levelgen: {error}", file=sys.stderr)
        return 2
    differing = []
    for relative, text in files.items():
        path = ROOT / relative
        current = path.read_text() if path.exists() else None
        if current == text:
            continue
        differing.append(relative)
        if not arguments.check:
            path.write_text(text)
    if arguments.check:
        for relative in differing:
            print(f"levelgen: {relative} differs from its layout; run scripts/levelgen.py", file=sys.stderr)
        return 1 if differing else 0
    print(f"levelgen: {len(files)} files, {len(differing)} written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
