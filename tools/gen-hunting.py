#!/usr/bin/env python3
# Writes the hunting content: the animals (Prefabs/Animals/Deer, Boar, Fox), the destructible props
# (Prefabs/HuntingProps) and the two hunting missions (Levels/Level11 and Level18). The animals are
# built from primitives; each has an animator whose clips swing its legs, so keeping them as a
# script is easier than by hand. Run it from anywhere; it finds the repo.
import json, math, os, subprocess, sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DAMAGE_LAYER = 13  # what the weapons hurt
SENSES_LAYER = 14  # the animals' feelers (senses, jaws): they meet only the bike and the hunter
ANIMAL_LAYER = 15  # the animal's own collider, which the bike runs into

def mat(name): return ["Materials/" + name]

def mesh(name, position, shape, size, material, rotation=None, children=None):
    o = {"name": name, "transform": {"position": list(position)}}
    if rotation: o["transform"]["rotation"] = list(rotation)
    o["components"] = [{"type": "MeshFilter", "fields": {"shape": shape, "size": list(size)}},
                       {"type": "MeshRenderer", "fields": {"materials": mat(material)}}]
    if children: o["children"] = children
    return o

def empty(name, position, children=None, rotation=None):
    o = {"name": name, "transform": {"position": list(position)}}
    if rotation: o["transform"]["rotation"] = list(rotation)
    if children: o["children"] = children
    return o

# ---------- animals ----------
# One kind of animal: body sizes, colours, and how it behaves.
KINDS = {
    "Deer": dict(body=(0.45, 0.5, 1.2), hip=0.75, leg=0.75, coat="Wood", belly="Sand", health=100,
                 behaviour="curious", senses=9.0, tag="Deer", horns="WoodDark",
                 about="A deer, the hunt's quarry (its body is tagged \"Deer\"): it walks its area and bolts about it when the hunter comes within 9 m. Two darts kill it."),
    "Boar": dict(body=(0.55, 0.55, 1.1), hip=0.45, leg=0.45, coat="WoodDark", belly="DarkMetal", health=80,
                 behaviour="Attacking", senses=14.0, tag="Flesh", tusks="White", bite=12.0,
                 about="A wild boar: within 14 m it charges the hunter and, closer than 2 m, stands and gores him (12 hit points a touch)."),
    "Fox": dict(body=(0.28, 0.3, 0.75), hip=0.32, leg=0.32, coat="SignOrange", belly="White", health=40,
                behaviour="curious", senses=8.0, tag="Flesh",
                about="A fox: it trots about its area and darts between its waypoints when the hunter is near. Hitting it last spoils the hunt."),
}

def leg_swing(name, amplitude, period, phase):
    keys = []
    for i in range(5):
        t = period * i / 4
        angle = amplitude * math.sin(2 * math.pi * (i / 4 + phase))
        keys.append({"time": round(t, 3), "value": [round(angle, 2), 0, 0]})
    return {"path": "Model/" + name, "property": "Rotation", "keys": keys}

LEGS = [("LegFL", 0.0), ("LegFR", 0.5), ("LegBL", 0.5), ("LegBR", 0.0)]

def gait(name, amplitude, period, bob, hip):
    tracks = [leg_swing(leg, amplitude, period, phase) for leg, phase in LEGS]
    tracks.append({"path": "Model", "property": "Position", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": round(period / 4, 3), "value": [0, bob, 0]},
        {"time": round(period / 2, 3), "value": [0, 0, 0]}, {"time": round(3 * period / 4, 3), "value": [0, bob, 0]},
        {"time": round(period, 3), "value": [0, 0, 0]}]})
    return {"name": name, "loop": True, "tracks": tracks}

def still(name):
    tracks = [{"path": "Model/" + leg, "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]} for leg, _ in LEGS]
    tracks.append({"path": "Model", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}]})
    tracks.append({"path": "Model", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]})
    return {"name": name, "loop": True, "tracks": tracks}

def attack(k):
    # The head drops and thrusts forward twice a second.
    head_z = k["body"][2] / 2 + 0.15
    return {"name": "attack", "loop": True, "tracks": [
        {"path": "Model/Body/Head", "property": "Position", "keys": [
            {"time": 0, "value": [0, 0.15, head_z]}, {"time": 0.25, "value": [0, -0.05, head_z + 0.25]},
            {"time": 0.5, "value": [0, 0.15, head_z]}]},
        {"path": "Model", "property": "Rotation", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [6, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}

def dead(k):
    # It falls onto its side and stays there.
    return {"name": "dead", "loop": False, "tracks": [
        {"path": "Model", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.6, "value": [0, 0, 85]}]},
        {"path": "Model", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                           {"time": 0.6, "value": [0, -k["hip"] + k["body"][0] / 2, 0]}]}]}

def condition(parameter, mode="If"): return {"parameter": parameter, "mode": mode}

def animator(k):
    states = [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"}, {"name": "Run", "clip": "run"},
              {"name": "Attack", "clip": "attack"}, {"name": "Dead", "clip": "dead"}]
    transitions = []
    moving = {"Walk": "Walking", "Run": "Running", "Attack": "Attacking"}
    # Explicit transitions, so that a dead animal never gets up again.
    for state in ["Idle", "Walk", "Run", "Attack"]:
        transitions.append({"from": state, "to": "Dead", "conditions": [condition("Dead")]})
        for target, parameter in [("Attack", "Attacking"), ("Run", "Running"), ("Walk", "Walking")]:
            if target != state:
                transitions.append({"from": state, "to": target, "conditions": [condition(parameter)]})
        if state != "Idle":
            transitions.append({"from": state, "to": "Idle",
                                "conditions": [condition(p, "IfNot") for p in ("Walking", "Running", "Attacking")]})
    parameters = [{"name": p, "type": "Bool"} for p in moving.values()] + [{"name": "Dead", "type": "Trigger"}]
    clips = [still("idle"), gait("walk", 22, 0.9, 0.02, k["hip"]), gait("run", 40, 0.4, 0.08, k["hip"]), attack(k), dead(k)]
    return {"type": "Animator", "fields": {"parameters": parameters, "states": states, "transitions": transitions,
                                           "defaultState": "Idle", "clips": clips}}

def body_parts(kind, k):
    w, h, l = k["body"]
    parts = [mesh("Torso", (0, 0, 0), "Box", (w, h, l), k["coat"]),
             mesh("Belly", (0, -h / 2 + 0.03, 0), "Box", (w * 0.8, 0.06, l * 0.7), k["belly"]),
             mesh("Neck", (0, h * 0.35, l / 2), "Box", (w * 0.45, h * 0.7, w * 0.45), k["coat"], rotation=(-30, 0, 0))]
    head_children = [mesh("Snout", (0, -0.04, 0.17), "Box", (w * 0.3, w * 0.28, 0.18), k["belly"]),
                     mesh("EarL", (-w * 0.25, w * 0.3, -0.02), "Cone", (0.08, 0.14, 0.05), k["coat"]),
                     mesh("EarR", (w * 0.25, w * 0.3, -0.02), "Cone", (0.08, 0.14, 0.05), k["coat"])]
    if "horns" in k:
        for side in (-1, 1):
            head_children.append(mesh("Antler" + ("L" if side < 0 else "R"), (side * 0.09, w * 0.55, -0.02), "Cylinder",
                                      (0.03, 0.34, 0.03), k["horns"], rotation=(0, 0, side * -25),
                                      children=[mesh("Tine", (0, 0.1, 0.06), "Cylinder", (0.025, 0.16, 0.025), k["horns"],
                                                     rotation=(40, 0, 0))]))
    if "tusks" in k:
        for side in (-1, 1):
            head_children.append(mesh("Tusk" + ("L" if side < 0 else "R"), (side * 0.08, -0.06, 0.24), "Cone",
                                      (0.04, 0.12, 0.04), k["tusks"], rotation=(-60, 0, 0)))
    parts.append(mesh("Head", (0, h * 0.3, l / 2 + 0.15), "Box", (w * 0.55, w * 0.5, w * 0.7), k["coat"],
                      children=head_children))
    parts.append(mesh("Tail", (0, h * 0.25, -l / 2 - 0.05), "Cone", (0.08, 0.18, 0.08), k["belly"], rotation=(-120, 0, 0)))
    return parts

def legs(k):
    w, h, l = k["body"]
    out = []
    for name, _ in LEGS:
        x = (-1 if name.endswith("L") else 1) * w * 0.35
        z = (1 if name[3] == "F" else -1) * l * 0.38
        out.append(empty(name, (x, k["hip"], z), [mesh("Shin", (0, -k["leg"] / 2, 0), "Cylinder", (0.07, k["leg"], 0.07), k["coat"])]))
    return out

def meat_template():
    return {"name": "Meat", "tag": "Usable", "active": False,
            "about": "Left where a weapon kill falls: eating it (the use action) feeds the hunter and frees the parked bike.",
            "components": [{"type": "FpsFood", "fields": {"hungerAmount": 40, "healAmount": 25, "removeOnUse": True}},
                           {"type": "BoxCollider", "fields": {"center": [0, 0.12, 0], "size": [0.5, 0.25, 0.35]}}],
            "children": [mesh("Haunch", (0, 0.12, 0), "Sphere", (0.42, 0.22, 0.3), "SignRed"),
                         mesh("Bone", (0.25, 0.12, 0), "Cylinder", (0.06, 0.22, 0.06), "White", rotation=(0, 0, 90))]}

def animal(kind):
    k = KINDS[kind]
    w, h, l = k["body"]
    body_y = k["hip"] + h / 2 - 0.05
    body = {"name": "Body", "tag": k["tag"], "layer": DAMAGE_LAYER, "transform": {"position": [0, body_y, 0]},
            "about": "What the weapons hit (layer 13).",
            "components": [{"type": "BoxCollider", "fields": {"size": [round(w + 0.1, 3), round(h + 0.1, 3), round(l + 0.5, 3)],
                                                              "center": [0, 0.05, 0.1]}}],
            "children": body_parts(kind, k)}
    senses = {"name": "Senses", "layer": SENSES_LAYER, "about": "The hunter (or his bike) inside this sphere is near the animal.",
              "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": k["senses"], "center": [0, 0.8, 0]}},
                             {"type": "TriggerEventsExtended", "fields": {
                                 "tagToTest": "Player",
                                 "TriggerEnterEvent": [{"target": {"ref": ""}, "component": "AnimalAI", "method": "TogglePlayerInrange", "argument": True}],
                                 "TriggerExitEvent": [{"target": {"ref": ""}, "component": "AnimalAI", "method": "TogglePlayerInrange", "argument": False}]}}]}
    children = [empty("Model", (0, 0, 0), [body] + legs(k)), senses, meat_template()]
    if "bite" in k:
        children.append({"name": "Jaws", "layer": SENSES_LAYER, "about": "Its tusks: every new touch hurts the hunter.",
                         "transform": {"position": [0, 0.7, 0]},
                         "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 0, 1.1], "size": [0.9, 1.0, 2.3]}},
                                        {"type": "AnimalDamageGive", "fields": {"damageValue": k["bite"]}}]})
    ai = {"health": k["health"], "_animalBehaviour": k["behaviour"], "meatPiece": {"ref": "Meat"}}
    return {"name": kind, "tag": "Flesh", "layer": ANIMAL_LAYER, "about": k["about"] + " Its root, tagged \"Flesh\", is what the bike runs over.",
            "components": [{"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                           {"type": "BoxCollider", "fields": {"center": [0, round(k["hip"] / 2 + 0.08, 3), 0], "size": [round(w, 3), round(k["hip"] - 0.16, 3), round(l * 0.8, 3)]}},
                           animator(k), {"type": "AnimalAI", "fields": ai}],
            "children": children}

# ---------- destructible props ----------
def prop(name, shape, size, material, at):
    debris = [mesh("Shard%d" % i, ((i - 1) * 0.25, 0.1, (i % 2) * 0.2), "Box", (0.3, 0.08, 0.2), material, rotation=(0, i * 50, 12 * i)) for i in range(3)]
    return {"name": name, "layer": DAMAGE_LAYER, "transform": {"position": list(at)},
            "about": "Bursts when the weapons have dealt it 100 damage or something on layer 9 runs into it, and stands again after 100 s.",
            "components": [{"type": "MeshFilter", "fields": {"shape": shape, "size": list(size)}},
                           {"type": "MeshRenderer", "fields": {"materials": mat(material)}},
                           {"type": "BoxCollider", "fields": {"size": list(size)}},
                           {"type": "Destroyable", "fields": {"isReuse": True, "waitForReuse": 100,
                                                               "destroy_templates": [{"ref": name + "/Debris"}],
                                                               "explode_points": [{"ref": name + "/Top", "component": "Transform"}],
                                                               "explosion_particles": {"ref": name + "/Burst"}}}],
            "children": [empty("Top", (0, size[1] / 2, 0)),
                         {"name": "Debris", "active": False, "children": debris},
                         {"name": "Burst", "active": False, "transform": {"rotation": [-90, 0, 0]},
                          "components": [{"type": "ParticleSystem", "fields": {"looping": False, "duration": 0.3, "rateOverTime": 120,
                                                                               "startColor": [1, 0.55, 0.15, 1], "startLifetime": 0.6,
                                                                               "startSpeed": 4, "startSize": 0.3, "coneAngle": 60, "maxParticles": 60}}]}]}

def props():
    # Poachers' leftovers on the hunting ground: crates and a barrel, relative to its centre.
    items = [prop("CrateA", "Box", (0.9, 0.9, 0.9), "Wood", (-30, 0.45, -6)),
             prop("CrateB", "Box", (0.9, 0.9, 0.9), "Wood", (-29, 0.45, -4.8)),
             prop("Barrel", "Cylinder", (0.7, 1.0, 0.7), "SignRed", (-33, 0.5, 6))]
    return {"name": "HuntingProps", "about": "Destructible props of the hunting ground.", "children": items}

# ---------- missions ----------
GROUND = (-215, 0, 470)  # the hunting ground's centre (tools/gen-town.py)

def world(x, z): return [x, 0, z]

def waypoints_ring(name, centre, radius, count, phase=0.0):
    pts = []
    for i in range(count):
        a = phase + i * 2 * math.pi / count
        pts.append(empty("Waypoint%d" % (i + 1), (round(centre[0] + math.cos(a) * radius, 2), 0, round(centre[1] + math.sin(a) * radius, 2))))
    return empty(name, (0, 0, 0), pts)

def arrow(name, x, z, yaw):
    return {"name": name, "transform": {"position": [x, 3, z], "rotation": [0, yaw, 0]},
            "children": [mesh("Shaft", (0, 0, -1.0), "Box", (0.6, 0.6, 3.4), "SignOrange"),
                         mesh("Head", (0, 0, 0.85), "Box", (2.0, 0.6, 2.0), "SignOrange", rotation=(0, 45, 0))]}

def goal_from_level5(at):
    level5 = json.load(open(os.path.join(REPO, "assets/resources/Levels/Level5.json")))
    goal = next(c for c in level5["children"] if c.get("name") == "Goal")
    goal = json.loads(json.dumps(goal))
    # Level 5's goal stands over a southbound lane; turned round, it stands over a northbound one.
    goal["transform"] = {"position": list(at), "rotation": [0, 180, 0]}
    return goal

def areas_and_spawner(areas):
    # areas: (name, centre, radius, waypoint count, kind, count)
    area_objects, patches = [], []
    for name, centre, radius, n, kind, count in areas:
        area_objects.append(waypoints_ring(name, centre, radius, n, phase=0.3))
        patches.append({"name": name})
    spawner = {"name": "HuntingGround", "active": True,
               "about": "Fills each area of the hunting ground with its animals when the mission starts.",
               "components": [{"type": "PatchObjects", "fields": {
                   "_patches": [{"ref": "HuntingGround/" + a[0]} for a in areas],
                   "animalObject": [{"ref": "AnimalTemplates/" + a[4]} for a in areas],
                   "animalWalkPointsParent": [{"ref": "Areas/" + a[0], "component": "Transform"} for a in areas],
                   "animalsInChunk": [a[5] for a in areas]}}],
               "children": patches}
    return empty("Areas", (0, 0, 0), area_objects), spawner

def hunting_level(index, mission, title, about, start, start_yaw, route, areas, instruction_note):
    area_root, spawner = areas_and_spawner(areas)
    trail_mouth = (-300, 470)
    children = [
        {"prefab": "Prefabs/Lighting/Day"},
        {"name": "Mission", "tag": "Level", "components": [{"type": "Level10_Hunting", "fields": {
            "bikePosition": {"ref": "Markers/BikeStart", "component": "Transform"},
            "fpsPlayerPos": {"ref": "Markers/FpsStart", "component": "Transform"},
            "dummyBikePos": {"ref": "Markers/DummyBike", "component": "Transform"},
            "arrowsForHuntingDeer": {"ref": "Arrows/TrailArrow"}}}]},
        {"name": "Markers", "children": [
            empty("BikeStart", (start[0], 1, start[1]), rotation=(0, start_yaw, 0)),
            empty("DummyBike", (-298.2, 1, 470), rotation=(0, 0, 0)),
            empty("FpsStart", (-295.5, 0, 470.5))]},
        {"name": "HuntingPoint", "about": "Across Camp Road at the trail into the hunting ground: the rider parks here and goes on on foot.",
         "transform": {"position": world(*trail_mouth)},
         "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, 1.5, 0], "size": [12, 3, 4]}},
                        {"type": "CheckPlayerReachedForHuntingAnAnimal"}]},
        goal_from_level5((-298.25, 0, 494)),
        {"name": "Route", "components": [{"type": "MissionRoute", "fields": {
            "waypoints": [{"ref": "Route/" + r[0], "component": "Transform"} for r in route] +
                         [{"ref": "Route/TrailMouth", "component": "Transform"}, {"ref": "Goal", "component": "Transform"}]}}],
         "children": [empty(r[0], world(r[1], r[2])) for r in route] + [empty("TrailMouth", world(*trail_mouth))]},
        {"name": "Arrows", "children": [arrow("TrailArrow", -303.5, 462, 0)]},
        {"name": "AnimalTemplates", "active": False, "about": "The animals the spawner copies; inactive until copied.",
         "children": [{"prefab": "Prefabs/Animals/" + kind} for kind in sorted({a[4] for a in areas})]},
        area_root, spawner,
        {"prefab": "Prefabs/HuntingProps", "transform": {"position": world(GROUND[0], GROUND[2])}},
    ]
    return {"name": "Level%d" % index, "about": about, "children": children}

def write(path, data):
    full = os.path.join(REPO, "assets/resources", path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    json.dump(data, open(full, "w"), indent=1)
    return full

def main():
    written = [write("Prefabs/Animals/%s.json" % kind, animal(kind)) for kind in KINDS]
    written.append(write("Prefabs/HuntingProps.json", props()))
    gx, gz = GROUND[0], GROUND[2]
    level11 = hunting_level(
        11, 12, "Into the Woods",
        "Mission 12, \"Into the Woods\": west along Lake Road over the bridge, north up Camp Road to the trail into the hunting ground (about 0.8 km). The rider parks at the trail and hunts a deer on foot with the blow gun; a boar roams the south of the meadow. Back on the bike, the goal is at the end of Camp Road. Its \"Level\" object carries the Level10_Hunting script.",
        (-24, 1.75), 270, [("LakeFork", -300, 0)],
        [("Meadow", (gx, gz), 22, 6, "Deer", 2), ("NorthGlade", (gx - 5, gz + 30), 9, 4, "Fox", 2),
         ("SouthThicket", (gx + 10, gz - 32), 8, 4, "Boar", 1)], "")
    written.append(write("Levels/Level11.json", level11))
    level18 = hunting_level(
        18, 19, "Deep Forest Hunt",
        "Mission 19, \"Deep Forest Hunt\": from the end of Farm Road west along Farm Road and High Street, through the town square, over the bridge on Lake Road and up Camp Road to the hunting ground (about 1.6 km). The deer keeps to the wood beyond the meadow, and boars roam the meadow and the trail: the hunter has to get past or fight them. Back on the bike, the goal is at the end of Camp Road. Its \"Level\" object carries the Level10_Hunting script.",
        (585, 2.7), 278, [("MarketCross", 300, 0), ("TownSquare", 0, 0), ("LakeFork", -300, 0)],
        [("DeepWood", (gx + 85, gz + 5), 12, 5, "Deer", 1), ("Meadow", (gx, gz), 20, 6, "Boar", 3),
         ("TrailSide", (gx - 45, gz + 12), 6, 3, "Boar", 1), ("NorthGlade", (gx - 5, gz + 30), 9, 4, "Fox", 2)], "")
    written.append(write("Levels/Level18.json", level18))
    subprocess.run([sys.executable, os.path.join(REPO, "tools", "format-content")] + written, check=True)

main()
