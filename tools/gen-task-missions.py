#!/usr/bin/env python3
# Writes the contents of the passenger, camping, hurdle and water missions
# (assets/resources/Levels/Level{3,4,8,9,12,14,16,17}.json) and the gameplay scene's passenger:
# the bus-stop pick-ups, the housing-colony drop-offs, the camping ride, the hurdle courses with the camp and the ride to the water point. The
# missions sharing a script differ in start, route, goal and texts. Goal and arrow pieces come from
# Level5, the parked look-alike of the bike from the gameplay scene's DummyBike. Run it from
# anywhere; it finds the repo and formats what it writes.
import copy, json, math, os, random, subprocess
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def xf(pos=None, rot=None, scale=None):
    t = {}
    if pos is not None: t['position'] = [round(v, 3) for v in pos]
    if rot is not None: t['rotation'] = [round(v, 3) for v in rot]
    if scale is not None: t['scale'] = list(scale)
    return t

def mesh(name, shape, pos, size, material, rot=None, segments=None, children=None, collider=False, tag=None, about=None):
    o = {"name": name}
    if tag: o['tag'] = tag
    if about: o['about'] = about
    o['transform'] = xf(pos, rot)
    mf = {"shape": shape, "size": list(size)}
    if segments: mf['segments'] = segments
    o['components'] = [{"type": "MeshFilter", "fields": mf},
                       {"type": "MeshRenderer", "fields": {"materials": ["Materials/" + material]}}]
    if collider: o['components'].append({"type": "BoxCollider", "fields": {"size": list(collider) if collider is not True else list(size)}})
    if children: o['children'] = children
    return o

def empty(name, pos=None, rot=None, children=None, components=None, active=None, about=None):
    o = {"name": name}
    if about: o['about'] = about
    if active is not None: o['active'] = active
    t = xf(pos, rot)
    if t: o['transform'] = t
    if components: o['components'] = components
    if children: o['children'] = children
    return o

# Where each part of a person stands (position, rotation) below his origin. Standing, the origin
# is at his feet; seated, it is on the seat: the hips sit just above it, the thighs reach forward
# and the shins drop back to the footrests, and the arms hold the one in front.
STANDING = {"LegLeft": ((-0.12, 0.675, 0), (0, 0, 0)), "LegLeft/Shin": ((0, -0.45, 0), (0, 0, 0)),
            "LegRight": ((0.12, 0.675, 0), (0, 0, 0)), "LegRight/Shin": ((0, -0.45, 0), (0, 0, 0)),
            "Body": ((0, 1.2, 0), (0, 0, 0)), "Head": ((0, 1.72, 0), (0, 0, 0)),
            "ArmLeft": ((-0.3, 1.2, 0), (0, 0, 0)), "ArmRight": ((0.3, 1.2, 0), (0, 0, 0))}
SEATED = {"LegLeft": ((-0.2, 0.061, 0.222), (-80, 0, 0)), "LegLeft/Shin": ((0, -0.205, -0.224), (95, 0, 0)),
          "LegRight": ((0.2, 0.061, 0.222), (-80, 0, 0)), "LegRight/Shin": ((0, -0.205, -0.224), (95, 0, 0)),
          "Body": ((0, 0.42, 0.065), (10, 0, 0)), "Head": ((0, 0.93, 0.15), (10, 0, 0)),
          "ArmLeft": ((-0.26, 0.53, 0.37), (-50, 0, 0)), "ArmRight": ((0.26, 0.53, 0.37), (-50, 0, 0))}

def figure(name, pos, shirt, rot=None, pose=STANDING, animator=None):
    # A person from primitives: legs bent at the knee, body, arms and head.
    def part(path, shape, size, material, segments, children=None):
        at, turn = pose[path]
        return mesh(path.split('/')[-1], shape, at, size, material, rot=turn, segments=segments, children=children)
    def leg(side):
        return part(side, "Capsule", (0.18, 0.5, 0.18), "DarkMetal", 8,
                    children=[part(side + "/Shin", "Capsule", (0.17, 0.5, 0.17), "DarkMetal", 8)])
    parts = [leg("LegLeft"), leg("LegRight"),
             part("Body", "Capsule", (0.46, 0.75, 0.3), shirt, 10),
             part("ArmLeft", "Capsule", (0.13, 0.65, 0.13), shirt, 8),
             part("ArmRight", "Capsule", (0.13, 0.65, 0.13), shirt, 8),
             part("Head", "Sphere", (0.3, 0.32, 0.3), "WallCream", 10)]
    return empty(name, pos, rot, children=parts, components=[animator] if animator else None)

def pose_clip(name, keys):
    # A clip moving a figure's parts through the poses `keys` [(time, pose)], held at the last.
    tracks = []
    for path in STANDING:
        for i, prop in enumerate(("Position", "Rotation")):
            tracks.append({"path": path, "property": prop,
                           "keys": [{"time": t, "value": list(pose[path][i])} for t, pose in keys]})
    return {"name": name, "tracks": tracks}

def passenger_animator(keys, seated_already=False):
    # "isGirlPicked" says the passenger has got on; Riding then plays his getting on (or, for one who
    # is only ever seen on the bike, holds him seated from the start).
    return {"type": "Animator", "fields": {
        "parameters": [{"name": "isGirlPicked", "type": "Bool"}],
        "states": [{"name": "Waiting"}, {"name": "Riding", "clip": "GetOn"}],
        "transitions": [{"from": "Waiting", "to": "Riding", "conditions": [{"parameter": "isGirlPicked", "mode": "If"}]}],
        **({"defaultState": "Riding"} if seated_already else {}),
        "clips": [pose_clip("GetOn", keys)]}}

def getting_off_animator(seconds):
    return {"type": "Animator", "fields": {"states": [{"name": "GettingOff", "clip": "GetOff"}],
                                           "clips": [pose_clip("GetOff", [(0, SEATED), (seconds, STANDING)])]}}

def tent_mesh_fields():
    return [{"type": "MeshFilter", "fields": {"shape": "Cone", "size": [2.6, 1.8, 2.6], "segments": 4}},
            {"type": "MeshRenderer", "fields": {"materials": ["Materials/SignOrange"]}}]

def camp_object(name, pos, packed, index=2, instruction=6, active=None, rot=None, path=None):
    # A tent whose blend shape 0 packs it into a bag on the ground (weight 100) and sets it up at 0.
    comps = tent_mesh_fields() + [
        {"type": "SkinnedMeshRenderer", "fields": {"blendShapes": [
            {"name": "Packed", "weight": packed, "scale": [0.3, 0.22, 0.5], "offset": [0, -0.45, 0]}]}},
        {"type": "BoxCollider", "fields": {"center": [0, 0, 0], "size": [1.8, 1.8, 1.8]}},
        {"type": "CampPickable", "fields": {"pickableIndex": index, "instructionIndex": instruction,
                                            "CampCam": {"ref": "%s/CampCam" % (path or name)}}}]
    o = {"name": name, "tag": "Usable"}
    if active is not None: o['active'] = active
    o['transform'] = xf((pos[0], pos[1] + 0.9, pos[2]), rot)
    o['components'] = comps
    o['children'] = [{"name": "CampCam", "active": False, "about": "The view from inside while the player sleeps.",
                      "transform": xf((0, -0.2, -0.2), (10, 0, 0)),
                      "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "depth": 5}}]}]
    return o

def call(target, component, method, argument=None):
    e = {"target": {"ref": target}, "component": component, "method": method}
    if argument is not None: e['argument'] = argument
    return e



L5 = json.load(open(REPO + '/assets/resources/Levels/Level5.json'))
GOAL_T = L5['children'][3]
ARROW_T = L5['children'][5]['children'][0]
GP = json.load(open(REPO + '/assets/scenes/Gameplay.json'))
DUMMY_T = [o for o in GP['objects'] if o.get('name') == 'DummyBike'][0]

def look(frm, to):
    d = [to[i] - frm[i] for i in range(3)]
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
    return (round(pitch, 1), round(yaw % 360, 1), 0)

def strip(o):
    o = copy.deepcopy(o)
    o.pop('about', None); o.pop('tag', None)
    o['components'] = [c for c in o.get('components', []) if c['type'] in ('MeshFilter', 'MeshRenderer')]
    if not o['components']: del o['components']
    # Only what is drawn: cameras, sockets and markers of the scene's bike stay behind.
    o['children'] = [c for c in (strip(c) for c in o.get('children', [])) if 'components' in c or 'children' in c]
    if not o['children']: del o['children']
    return o

def dummy_bike(pos, yaw, rider=True, name="DummyBike"):
    d = strip(DUMMY_T)
    d['name'] = name
    d['active'] = False
    d['about'] = "The parked look-alike of the bike during the cut-scene; the bike comes back on its pose."
    d['transform'] = xf(pos, (0, yaw, 0))
    if rider:
        r = figure("Rider", (0, -0.05, -0.25), "SignRed", pose=SEATED)
        d.setdefault('children', []).append(r)
    return d

def arrow(name, pos, yaw, active=True):
    a = copy.deepcopy(ARROW_T)
    a['name'] = name
    a['transform'] = xf(pos, (0, yaw, 0))
    if not active: a['active'] = False
    return a

ROUNDING_PASSES = 2  # as the traffic kit's road network reads the lines

def rounded(points, passes):
    # The corners of a road's line rounded off as the road network reads it.
    for _ in range(passes):
        if len(points) <= 2: break
        out = [points[0]]
        for i in range(1, len(points) - 1):
            mix = lambda p, q, t: [p[k] + (q[k] - p[k]) * t for k in range(3)]
            out.append(mix(points[i], points[i - 1], 0.5 if i == 1 else 0.25))
            out.append(mix(points[i], points[i + 1], 0.5 if i + 2 == len(points) else 0.25))
        out.append(points[-1])
        points = out
    return points

ROADS = [dict(r, points=rounded(r['points'], ROUNDING_PASSES))
         for r in json.load(open(REPO + '/assets/resources/World/Roads.json'))['roads']]
VERGE = 2.0  # metres of verge on each side a volume also covers: a rider may cut a corner over it

def road_middle(p):
    # The nearest point of the middle of a road to `p` (x, z), the road's sideways direction there
    # and its width.
    best = None
    for r in ROADS:
        pts = r['points']
        for a, b in zip(pts, pts[1:]):
            dx, dz = b[0] - a[0], b[2] - a[2]
            t = max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[2]) * dz) / (dx * dx + dz * dz)))
            c = (a[0] + dx * t, a[2] + dz * t)
            d = math.hypot(c[0] - p[0], c[1] - p[1])
            n = math.hypot(dx, dz)
            if best is None or d < best[0]: best = (d, c, (-dz / n, dx / n), r['width'])
    return best[1:]

def road_span(pos, yaw, one_way=False):
    # Sideways in the frame of an object at `pos` turned by `yaw`: the middle and the width of a
    # volume that catches a rider anywhere across the road and its verges. On a bend the road is
    # measured where it is nearest to the object and to the volume's middle both. One way, the
    # volume spans the half of the road riding the object's way and its verge.
    y = math.radians(yaw)
    def side(x, z): return math.cos(y) * (x - pos[0]) - math.sin(y) * (z - pos[2])
    def edges(p):
        c, across, width = road_middle(p)
        reach = width / 2 + VERGE
        return [side(c[0] + across[0] * k * reach, c[1] + across[1] * k * reach) for k in (-1, 1)]
    xs = edges((pos[0], pos[2]))
    mid = sum(xs) / 2
    xs += edges((pos[0] + math.cos(y) * mid, pos[2] - math.sin(y) * mid))
    lo, hi = min(xs), max(xs)
    if one_way: lo = mid
    return round((lo + hi) / 2, 3), round(hi - lo, 2)

def goal(pos, yaw, along, one_way=False):
    g = copy.deepcopy(GOAL_T)
    g['transform'] = xf(pos, (0, yaw, 0))
    side, across = road_span(pos, yaw, one_way)
    for c in g['components']:
        if c['type'] == 'BoxCollider':
            c['fields']['center'] = [side, 1.5, 0]
            c['fields']['size'] = [across, 3, along]
    for ch in g['children']:
        if ch['name'] == 'Flames': ch['transform'] = xf((-8, 0, 0))
        if ch['name'] == 'FinishGate': ch['transform'] = xf((side, 0, 0))
    return g

# A mission volume across the road at `pos`, `along` metres deep in the riding direction `yaw`.
def trigger(name, pos, along, comp, fields=None, yaw=0):
    c = {"type": comp}
    if fields: c['fields'] = fields
    side, across = road_span(pos, yaw)
    return {"name": name, "transform": xf(pos, (0, yaw, 0)),
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "center": [side, 1.5, 0], "size": [across, 3, along]}}, c]}

def cut_camera(frm, to):
    return {"name": "Shot", "transform": xf(frm, look(frm, to)), "components": [{"type": "Camera", "fields": {"fieldOfView": 50}}]}

def cutscene(name, duration, camera, fields, children=(), about=None):
    f = {"duration": duration, "cameraTracks": [{"shots": [{"start": 0, "end": duration, "camera": {"ref": name + "/Shot"}}]}]}
    f.update(fields)
    return {"name": name, "active": False, "about": about,
            "components": [{"type": "CutScene", "fields": f}], "children": [camera] + list(children)}

def ref(p): return {"ref": p}

def track(target, keys, rotation=True):
    return {"target": ref(target), "space": "World", "interpolation": "Smooth", "keyRotation": rotation, "keys": keys}

def key(t, pos, yaw):
    return {"time": t, "position": [round(v, 3) for v in pos], "rotation": [0, round(yaw, 1), 0]}

def seat_of(dummy_pos, yaw, up=-0.05, back=-0.65):
    # The passenger's seat on the parked bike, where a seated figure's origin goes.
    s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    return (dummy_pos[0] + back * s, dummy_pos[1] + up, dummy_pos[2] + back * c)

def route(points):
    kids = [empty(n, p) for n, p in points]
    return empty("Route", children=kids, components=[{"type": "MissionRoute", "fields": {
        "waypoints": [ref("Route/" + n) for n, _ in points] + [ref("Goal")]}}])

def content(index, about, lighting, script, fields, start, yaw, route_points, goal_obj, arrows, extra, pre=()):
    mission = {"name": "Mission", "tag": "Level", "components": [{"type": script, "fields": fields}] + list(pre)}
    return {"name": "Level%d" % index, "about": about,
            "children": [{"prefab": "Prefabs/Lighting/" + lighting}, mission,
                         empty("Markers", children=[empty("BikeStart", start, (0, yaw, 0))]),
                         goal_obj, route(route_points), empty("Arrows", children=arrows)] + extra}

def write(index, doc):
    p = REPO + '/assets/resources/Levels/Level%d.json' % index
    open(p, 'w').write(json.dumps(doc, indent=2) + '\n')
    subprocess.check_call([REPO + '/tools/format-content', p])

# ---------------------------------------------------------------- the scene's passenger
def scene_passenger():
    # ReferenceManager.StrangerMan rides behind from the start of the drop-off missions and is never
    # seen off the bike: he is seated from the first frame. Only his own object is rewritten.
    p = REPO + '/assets/scenes/Gameplay.json'
    scene = json.load(open(p))
    man = [o for o in scene['objects'] if o.get('name') == 'StrangerMan'][0]
    built = figure("StrangerMan", (0, 0, 0), "WallMint", pose=SEATED,
                   animator=passenger_animator([(0, SEATED)], seated_already=True))
    man['components'], man['children'] = built['components'], built['children']
    open(p, 'w').write(json.dumps(scene, indent=2) + '\n')
    subprocess.check_call([REPO + '/tools/format-content', p])
scene_passenger()

# ---------------------------------------------------------------- bus stop (Level4_BusStop)
def bus_stop(index, about, start, yaw, route_points, goal_obj, route_arrows, southbound=False):
    # Northbound the bike stops on the shelter's side; southbound on the far lane, and the passenger
    # crosses the road to it.
    x, dyaw, s = (298.25, 180, -1) if southbound else (301.75, 0, 1)
    dummy_pos = (x, 1, 200)
    waiting = (306.2, 0, 201)
    seat = seat_of(dummy_pos, dyaw)
    passenger = figure("Passenger", waiting, "WallBlue", rot=(0, 270, 0),
                       animator=passenger_animator([(0, STANDING), (5.5, STANDING), (6.5, SEATED)]))
    passenger['about'] = "Waits at the bus stop; gets on the dummy bike in the cut-scene and rides on behind the rider."
    beside = (x + 1.0, 0, seat[2])
    scene = cutscene("PickUpCutScene", 9, cut_camera((x - 7.5 * s, 3.2, 200 - 14 * s), (303, 1, 200)), {
        "transformTracks": [track("Passenger", [key(0, waiting, 270), key(2.5, (304.4, 0, 200.6), 240),
                                                 key(5.5, beside, 200 if not southbound else 250), key(6.5, seat, dyaw),
                                                 key(9, seat, dyaw)])]},
        about="The passenger walks from the shelter to the dummy bike and gets on behind the rider (9 s; the script hands the bike back).")
    fields = {"bikePosition": ref("Markers/BikeStart"), "dummyBike": ref("DummyBike"), "timeLine": ref("PickUpCutScene"),
              "strangerMan": ref("Passenger"), "arrowForPickUpStrangerDirection": [ref("Arrows/ToBusStop"), ref("Arrows/Onward")]}
    side = 305.5 if not southbound else 294.5
    arrows = route_arrows + [arrow("ToBusStop", (side, 3, 200 - 35 * s), dyaw), arrow("Onward", (side, 3, 200 + 40 * s), dyaw, active=False)]
    extra = [dummy_bike(dummy_pos, dyaw), passenger, scene,
             trigger("BusStopVolume", (x, 0, 200 - 4 * s), 6, "CheckPlayerReachedToPickStranger", yaw=dyaw)]
    write(index, content(index, about, "Day", "Level4_BusStop", fields, start, yaw, route_points, goal_obj, arrows, extra))

bus_stop(3, "Mission 4, \"The Last Bus\": from Market Cross up Mill Road to the bus stop, where a passenger gets on; then on up Mill Road to the finish before East Corner (about 0.3 km). Its \"Level\" object carries the Level4_BusStop script.",
         (301.75, 1, 40), 0, [("BusStop", (301.75, 0, 190))], goal((301.75, 0, 330), 0, 10), [])
bus_stop(14, "Mission 15, \"Rush Hour Pickup\": from Station Road north over the Town Square and up Church Lane, right at North Gate over Ridge Road, right at East Corner and down Mill Road to the bus stop for the passenger, then right at Market Cross and west along High Street to the finish (about 1.4 km). Every turn is a right turn. Its \"Level\" object carries the Level4_BusStop script.",
         (1.75, 1, -120), 0, [("TownSquare", (1.75, 0, 30)), ("NorthGate", (51.53, 0, 422.46)), ("EastCorner", (298.25, 0, 380))],
         goal((150, 0, 1.75), 270, 10),
         [arrow("Arrow1", (5.5, 3, 380), 90), arrow("Arrow2", (310, 3, 392), 180), arrow("Arrow3", (294, 3, 10), 270)],
         southbound=True)

# ---------------------------------------------------------------- housing colony (Level5_HousingColony)
def colony(index, about, lighting, start, yaw, route_points, goal_obj, route_arrows, night=False):
    dummy_pos, dyaw = (1.75, 1, 176), 0
    seat = seat_of(dummy_pos, dyaw)
    man = figure("ManStranger", seat, "WallMint", pose=SEATED, animator=getting_off_animator(1))
    man['active'] = False
    man['about'] = "The passenger as he gets off at his gate in the drop-off cut-scene."
    scene = cutscene("DropOffCutScene", 6.5, cut_camera((-5, 3, 164), (5, 1, 179)), {
        "activationTracks": [{"target": ref("ManStranger"), "spans": [{"start": 0, "end": 6.5}], "afterPlay": "Inactive"}],
        "transformTracks": [track("ManStranger", [key(0, seat, 0), key(1, (2.9, 0, seat[2]), 90), key(3.5, (7, 0, 179), 90),
                                                   key(6.5, (13, 0, 179), 90)])]},
        about="The passenger gets off the dummy bike and walks in through the colony gate (6.5 s; the script hands the bike back).")
    fields = {"bikePosition": ref("Markers/BikeStart"), "dummyBike": ref("DummyBike"), "dropOffCutScene": ref("DropOffCutScene"),
              "ManStranger": ref("ManStranger"),
              "arrowForDroppingStrangerDirection": [ref("Arrows/ToColony"), ref("Arrows/Onward"), ref("Arrows/Onward2")]}
    arrows = route_arrows + [arrow("ToColony", (5.5, 3, 120), 0), arrow("Onward", (5.5, 3, 230), 0, active=False),
                             arrow("Onward2", (5.5, 3, 300), 0, active=False)]
    extra = [dummy_bike(dummy_pos, dyaw), man, scene,
             trigger("ColonyGateVolume", (1.75, 0, 172), 6, "CheckPlayerReachedToDropStranger")]
    pre = [{"type": "NightRide"}] if night else []
    write(index, content(index, about, lighting, "Level5_HousingColony", fields, start, yaw, route_points, goal_obj, arrows, extra, pre))

colony(4, "Mission 5, \"Door to Door\": the passenger rides behind from the start; west along High Street, right at the Town Square and up Church Lane to the housing colony's gate to drop him off, then on to the finish below North Gate (about 0.4 km). Its \"Level\" object carries the Level5_HousingColony script.",
       "Day", (60, 1, 1.75), 270, [("TownSquare", (1.75, 0, 30))], goal((1.75, 0, 340), 0, 10),
       [arrow("Arrow1", (20, 3, 6), 0)])
colony(16, "Mission 17, \"Night Drop-off\": at night, with the headlight and the street lamps on: the passenger rides behind from the start; north up Station Road, straight over the Town Square and up Church Lane to the housing colony's gate, then right at North Gate onto Ridge Road to the finish (about 0.7 km). Its \"Level\" object carries the Level5_HousingColony script and NightRide.",
       "Night", (1.75, 1, -200), 0, [("TownSquare", (1.75, 0, 30)), ("NorthGate", (51.53, 0, 422.46))],
       goal((100.9, 0, 441.81), 75, 12), [arrow("Arrow1", (5.5, 3, -40), 0), arrow("Arrow2", (5.5, 3, 380), 90)], night=True)

# ---------------------------------------------------------------- camping ride (Level8_Camping)
def camping():
    tents = [camp_object("PitchedTent", (-326, 0, 512), packed=0, rot=(0, 30, 0), path="CampSite/PitchedTent"),
             camp_object("PackedTent", (-314, 0, 496), packed=100, rot=(0, 80, 0), path="CampSite/PackedTent")]
    tents[0]['about'] = "A tent already up: the player can sleep in it."
    tents[1]['about'] = "A packed tent to carry: dropped, it is pitched at the site and unfolds while the build control is held."
    doc = content(8, "Mission 9, \"Campfire Road\": at dusk, with the headlight on: west along High Street over the Town Square onto Lake Road, across the bridge, right at Lake Fork and up Camp Road to the camp site at its end (about 1.0 km). A pitched tent to sleep in and a packed one to carry wait at the site. Its \"Level\" object carries the Level8_Camping script.",
                  "Dusk", "Level8_Camping", {"bikePosition": ref("Markers/BikeStart")}, (120, 1, 1.75), 270,
                  [("TownSquare", (-30, 0, 1.75)), ("LakeFork", (-298.25, 0, 30))], goal((-298.25, 0, 488), 0, 8),
                  [arrow("Arrow1", (-20, 3, 6), 270), arrow("Arrow2", (-292, 3, 6), 0), arrow("Arrow3", (-294, 3, 440), 0)],
                  [empty("CampSite", children=tents)])
    write(8, doc)
camping()

# ---------------------------------------------------------------- hurdles (Level9_Hurdles)
KINDS = [
    ("Bar", lambda n, p, yaw: mesh(n, "Box", (p[0], 0.6, p[2]), (0.8, 0.2, 0.2), "White", rot=(0, yaw, 0), tag="Hurdle",
                                  collider=(0.8, 1.2, 0.3), children=[
        mesh("PostL", "Box", (-0.4, -0.3, 0), (0.1, 0.6, 0.1), "SignRed"), mesh("PostR", "Box", (0.4, -0.3, 0), (0.1, 0.6, 0.1), "SignRed")])),
    ("Barrel", lambda n, p, yaw: mesh(n, "Cylinder", (p[0], 0.5, p[2]), (0.7, 1.0, 0.7), "SignBlue", tag="Hurdle", segments=10,
                                     collider=(0.7, 1.0, 0.7))),
    ("Crate", lambda n, p, yaw: mesh(n, "Box", (p[0], 0.4, p[2]), (0.8, 0.8, 0.8), "WoodDark", rot=(0, yaw + 20, 0), tag="Hurdle",
                                    collider=(0.8, 0.8, 0.8))),
]

def hurdles(seed, patches):
    # patches: (name, kinds weights, list of hurdle positions with yaw)
    rnd = random.Random(seed)
    kinds = empty("Kinds", active=False, children=[f("Kind" + k, (0, 0, 0), 0) for k, f in KINDS])
    objs = [kinds]
    for name, weights, spots in patches:
        kids = []
        for i, (p, yaw) in enumerate(spots):
            k = rnd.choices(range(len(KINDS)), weights)[0]
            kids.append(KINDS[k][1]("Hurdle%d" % (i + 1), p, yaw))
        objs.append(empty(name, children=kids, components=[{"type": "PatchHurdles", "fields": {
            "_hurdlesTypes": [ref("Hurdles/Kinds/Kind" + k) for k, _ in KINDS], "probability": list(weights)}}]))
    return empty("Hurdles", about="The hurdle course: on the centre line and the verges, clear of the riding lane, so only a rider who wanders hits them. Each patch picks its hurdles from the kinds by its weights.",
                 children=objs, components=[{"type": "HurdlesGeneration", "fields": {"hurdlesGen": [ref("Hurdles/Kinds/Kind" + k) for k, _ in KINDS]}}])

def camp_road_centre(z):
    # The road bends east from about z 40 on its way to the next corner.
    return -300 + max(0.0, z - 40) * 0.024

def camp_road_spots(z0, z1, step):
    out = []
    z = z0
    i = 0
    while z <= z1:
        c = camp_road_centre(z)
        out.append(((c, 0, z), 0))                       # centre line
        zv = z + step / 2
        out.append(((camp_road_centre(zv) + (-4.4 if i % 2 == 0 else 4.4), 0, zv), 0))  # verges, alternating
        z += step; i += 1
    return out

def lake_road_spots(x0, x1, step):
    out = []
    x = x0; i = 0
    while x <= x1:
        out.append(((x, 0, 0), 90))
        out.append(((x + step / 2, 0, (4.4 if i % 2 == 0 else -4.4)), 90))
        x += step; i += 1
    return out

def hurdle_mission(index, about, start, yaw, route_points, goal_obj, route_arrows, check_z, patches, seed):
    dummy_pos = (-298.25, 1, check_z + 2)
    camp2 = camp_object("Camp2", (-312, 0, 500), packed=100, rot=(0, 60, 0), active=False, path="Camp2")
    camp2['about'] = "The camp at the site: packed when the rider arrives, set up by holding the build control."
    camp1 = empty("Camp1", about="The packed camp that rides on the bike's rack to the site.", children=[
        mesh("Bag", "Cylinder", (0, 0, 0), (0.4, 0.9, 0.4), "SignOrange", rot=(0, 0, 90), segments=10),
        mesh("Strap", "Cylinder", (0, 0, 0), (0.42, 0.08, 0.42), "DarkMetal", rot=(0, 0, 90), segments=10)])
    walker = figure("Camper", dummy_pos, "SignRed")
    walker['active'] = False
    scene = cutscene("BuildCampCutScene", 600, cut_camera((-304, 2.8, 491), (-312, 0.6, 500)), {
        "activationTracks": [{"target": ref("Camper"), "spans": [{"start": 0, "end": 600}], "afterPlay": "Inactive"}],
        "transformTracks": [track("Camper", [key(0, (dummy_pos[0] - 0.8, 0, dummy_pos[2]), 270),
                                             key(3, (-309.5, 0, 499), 290), key(600, (-309.5, 0, 499), 290)])],
        "signals": [{"time": 3, "event": [call("Mission", "Level9_Hurdles", "tapToBuildCamp")]}]},
        about="The rider walks from the dummy bike to the packed camp; at 3 s the build control is offered. It plays until the camp stands and the script hands the bike back.")
    fields = {"bikePosition": ref("Markers/BikeStart"), "camp1": ref("Camp1"), "camp2": ref("Camp2"), "dummyBike": ref("DummyBike"),
              "buildCampCutScene": ref("BuildCampCutScene"),
              "arrowsForBuildCampDirection": [ref("Arrows/ToCampSite"), ref("Arrows/Onward")]}
    arrows = route_arrows + [arrow("ToCampSite", (-294, 3, check_z - 30), 0), arrow("Onward", (-294, 3, check_z + 15), 0, active=False)]
    check = trigger("CampSiteCheckPoint", (-298.25, 0, check_z), 5, "BuildCampCheckPoint",
                    {"count": 1, "checkPoint": ref("CampSiteCheckPoint")})
    extra = [dummy_bike(dummy_pos, 0, rider=False), camp1, camp2, walker, scene, check, hurdles(seed, patches)]
    write(index, content(index, about, "Day", "Level9_Hurdles", fields, start, yaw, route_points, goal_obj, arrows, extra))

hurdle_mission(9, "Mission 10, \"Hurdle Course\": with the packed camp on the rack, west along Lake Road, right at Lake Fork and up Camp Road between the hurdles to the camp site, where the camp is set up by holding the build control; the finish is at the road's end (about 0.6 km). Its \"Level\" object carries the Level9_Hurdles script.",
               (-230, 1, 1.75), 270, [("LakeFork", (-298.25, 0, 30))], goal((-298.25, 0, 489), 0, 6),
               [arrow("Arrow1", (-292, 3, 6), 0)], 470,
               [("Patch1", [3, 1, 1], camp_road_spots(40, 90, 16)), ("Patch2", [1, 2, 2], camp_road_spots(100, 120, 10))], 9)
hurdle_mission(17, "Mission 18, \"Hurdle Masters\": with the packed camp on the rack, down Church Lane to the Town Square, west along Lake Road between the first hurdles, over the bridge, right at Lake Fork and up Camp Road between more of them to the camp site; once the camp stands, round at the road's end and back down to the finish (about 1.4 km). Its \"Level\" object carries the Level9_Hurdles script.",
                (-1.75, 1, 380), 180, [("TownSquare", (-30, 0, 1.75)), ("LakeFork", (-298.25, 0, 30)), ("CampRoadEnd", (-298.25, 0, 488))],
                goal((-300.2, 0, 440.15), 180, 8, one_way=True),  # passed on the way up: only the way back down finishes
                [arrow("Arrow1", (-6, 3, 20), 270), arrow("Arrow2", (-292, 3, 6), 0)], 466,
                [("Patch1", [2, 2, 1], lake_road_spots(-60, -24, 12)), ("Patch2", [1, 1, 3], lake_road_spots(-280, -210, 14)),
                 ("Patch3", [3, 1, 2], camp_road_spots(36, 118, 13))], 17)

# ---------------------------------------------------------------- water point (Level11_DrinkingAWater)
def water():
    dummy_pos = (-181, 1, 1.75)
    bottle_at = (-179.4, 0.15, 13.6)
    bottle = mesh("WaterBottel", "Cylinder", bottle_at, (0.12, 0.3, 0.12), "Water", segments=8,
                  about="The bottle by the tap; the rider drinks from it in the cut-scene.")
    rider = figure("Drinker", (-181, 0, 3.2), "SignRed")
    rider['active'] = False
    scene = cutscene("DrinkingCutScene", 6, cut_camera((-187, 2.6, 5), (-180, 1, 12)), {
        "activationTracks": [{"target": ref("Drinker"), "spans": [{"start": 0, "end": 6}], "afterPlay": "Inactive"}],
        "transformTracks": [track("Drinker", [key(0, (-181, 0, 3.2), 0), key(2.5, (-180.2, 0, 12.9), 20), key(6, (-180.2, 0, 12.9), 20)]),
                            track("WaterBottel", [key(0, bottle_at, 0), key(3, bottle_at, 0), key(3.6, (-180.0, 1.85, 13.2), 0),
                                                  key(5.5, (-180.0, 1.85, 13.2), 0)], rotation=False)],
        "onEnd": [call("Mission", "Level11_DrinkingAWater", "DrinkingWaterCutSceneComplete")]},
        about="The rider walks to the tap, picks up the bottle and drinks; its end hands the bike back.")
    fields = {"bikePosition": ref("Markers/BikeStart"), "drinkingWaterCutScene": ref("DrinkingCutScene"), "dummyBike": ref("DummyBike"),
              "waterBottel": ref("WaterBottel"),
              "arrowsForDrinkingWaterDirection": [ref("Arrows/ToWater"), ref("Arrows/Onward")]}
    arrows = [arrow("Arrow1", (-20, 3, 6), 270), arrow("ToWater", (-200 + 50, 3, 6), 270), arrow("Onward", (-215, 3, 6), 270, active=False)]
    check = trigger("WaterPointVolume", (-180, 0, 1.75), 6, "CheckPlayerReachedToDrinkWater", {"count": 1, "checkPoint": ref("WaterPointVolume")}, yaw=270)
    extra = [dummy_bike(dummy_pos, 270, rider=False), bottle, rider, scene, check]
    write(12, content(12, "Mission 13, \"Thirsty Rider\": with little engine oil: west along High Street over the Town Square onto Lake Road and across the bridge to the water point for a drink, then on to the finish before Lake Fork (about 0.4 km). Its \"Level\" object carries the Level11_DrinkingAWater script.",
                      "Day", "Level11_DrinkingAWater", fields, (80, 1, 1.75), 270, [("TownSquare", (-30, 0, 1.75))],
                      goal((-265, 0, 1.75), 270, 10), arrows, extra))
water()
