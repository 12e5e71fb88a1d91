#!/usr/bin/env python3
# Writes the contents of the servicing missions (assets/resources/Levels/Level{1,2,6,7,10,13,15}.json):
# the gas-station rides, the refill run and the oil changes share their station, shop, cut-scenes and
# goal pieces, and differ in start, route, goal and texts. Run it from anywhere; it finds the repo.
import json, math, os, subprocess, sys
REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

def ref(path): return {"ref": path}
def call(target, component, method, argument=None):
    e = {"target": ref(target), "component": component, "method": method}
    if argument is not None: e["argument"] = argument
    return e

def node(name, position=None, rotation=None, components=None, children=None, active=None, about=None, tag=None):
    n = {"name": name}
    if about: n["about"] = about
    if tag: n["tag"] = tag
    if active is not None: n["active"] = active
    t = {}
    if position is not None: t["position"] = [round(v, 3) for v in position]
    if rotation is not None: t["rotation"] = [round(v, 3) for v in rotation]
    if t: n["transform"] = t
    if components: n["components"] = components
    if children: n["children"] = children
    return n

def prim(name, shape, size, material, position, rotation=None, shadows=True):
    renderer = {"materials": ["Materials/" + material]}
    if not shadows: renderer["castShadows"] = False
    return node(name, position, rotation, [{"type": "MeshFilter", "fields": {"shape": shape, "size": size}},
                                           {"type": "MeshRenderer", "fields": renderer}])

def camera(name, position, rotation, fov=50):
    return node(name, position, rotation, [{"type": "Camera", "fields": {"fieldOfView": fov, "nearClipPlane": 0.2, "farClipPlane": 600}}])

# ---------- people and bikes ----------
def figure(name, position, yaw, jacket, active=None, about=None):
    legs = [prim("Legs", "Box", [0.42, 0.8, 0.25], "DarkMetal", [0, 0.4, 0])]
    return node(name, position, [0, yaw, 0], children=legs + [
        prim("Body", "Capsule", [0.5, 0.9, 0.35], jacket, [0, 1.15, 0]),
        prim("Head", "Sphere", [0.34, 0.34, 0.34], "WallCream", [0, 1.8, 0]),
        prim("Helmet", "Sphere", [0.38, 0.3, 0.38], "SignRed", [0, 1.88, -0.02])], active=active, about=about)

def parked_bike(name, position, yaw, extra=None, about=None, components=None):
    # Origin 0.9 m above the ground, as the ridden bike's; the player bike takes this pose back.
    parts = [prim("FrontWheel", "Cylinder", [0.68, 0.14, 0.68], "DarkMetal", [0, -0.56, 0.72], [0, 0, 90]),
             prim("BackWheel", "Cylinder", [0.68, 0.14, 0.68], "DarkMetal", [0, -0.56, -0.72], [0, 0, 90]),
             prim("Frame", "Box", [0.28, 0.34, 1.25], "SignRed", [0, -0.3, 0]),
             prim("Tank", "Box", [0.4, 0.24, 0.5], "SignRed", [0, -0.02, 0.22]),
             prim("Seat", "Box", [0.3, 0.1, 0.62], "DarkMetal", [0, -0.06, -0.35]),
             prim("Handlebar", "Box", [0.8, 0.06, 0.06], "Metal", [0, 0.22, 0.6]),
             prim("Headlamp", "Sphere", [0.2, 0.2, 0.2], "LampGlow", [0, 0.08, 0.78])]
    return node(name, position, [0, yaw, 0], components=components, children=parts + (extra or []), active=False, about=about)

def arrow(name, position, yaw, active=None):
    return node(name, position, [0, yaw, 0], active=active, children=[
        prim("Shaft", "Box", [0.6, 0.6, 3.4], "SignOrange", [0, 0, -1.0]),
        prim("Head", "Box", [2.0, 0.6, 2.0], "SignOrange", [0, 0, 0.85], [0, 45, 0])])

def ahead(p, yaw, metres, side=0.0):
    # The point `metres` ahead of p (heading yaw) and `side` to its right.
    s, c = math.sin(math.radians(yaw)), math.cos(math.radians(yaw))
    return [p[0] + s * metres + c * side, p[1], p[2] + c * metres - s * side]

# ---------- the goal ----------
def flame(name, position):
    return node(name, position, [-90, 0, 0], [{"type": "ParticleSystem", "fields": {
        "rateOverTime": 40, "startColor": [1, 0.45, 0.1, 1], "startLifetime": 0.7, "startSpeed": 2.5,
        "startSize": 0.35, "coneAngle": 12, "maxParticles": 60}}], active=False)

def finish_gate(centre, half_width):
    squares = []
    for row, y in enumerate((0.45, -0.45)):
        for i in range(10):
            x = -4.05 + i * 0.9
            squares.append(prim("Square%d%d" % (row, i), "Box", [0.9, 0.9, 0.25],
                                "White" if (i + row) % 2 == 0 else "DarkMetal", [x, y, 0]))
    return node("FinishGate", about="The finish a rider sees from far off: two posts beside the road and a chequered banner across it, above the traffic; visual only, nothing to ride into.", children=[
        prim("PostLeft", "Box", [0.35, 6.5, 0.35], "DarkMetal", [centre - half_width - 1, 3.25, 0]),
        prim("PostRight", "Box", [0.35, 6.5, 0.35], "DarkMetal", [centre + half_width + 1, 3.25, 0]),
        node("Banner", [centre, 5.6, 0], children=squares)])

def goal(lane_point, yaw, box_centre_x, box_width, road_half_width=3.5, lane_offset=1.75):
    # Local x is the rider's right; the road's middle lies lane_offset to the left of the lane.
    side = 1 if box_centre_x >= 0 else -1
    flames = [flame("Flame%d" % (i + 1), [side * (road_half_width + lane_offset + 2.5), 0.1, z]) for i, z in enumerate((-8, 0, 8))]
    return node("Goal", lane_point, [0, yaw, 0], [
        {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [box_centre_x, 1.5, 0], "size": [box_width, 3, 24]}},
        {"type": "levelGoalComplete", "fields": {"flameEffects": [ref("Goal/Flames/Flame%d" % i) for i in (1, 2, 3)]}}],
        children=[node("Flames", children=flames), finish_gate(-lane_offset, road_half_width)])

# ---------- the gas station ----------
STATION_SPOT = [9.5, 1, -160]   # beside Pump1's island, clear of the canopy's pillars
def gas_station(refill, script):
    # The station volume lies across both lanes of Station Road and the forecourt's mouth: riding
    # past the station in either direction pulls in (the cut-scene shows it).
    volume_type = "GasolineReFuelingAtGasStation" if refill else "GasolineFuelingAtGasStation"
    spot = STATION_SPOT
    seat = [spot[0], 0.55, spot[2] - 0.2]
    stand = [spot[0] - 1.3, 0, spot[2] + 0.2]
    walk = [13.5, 0, spot[2] + 3.5]
    tracks = [{"target": ref("Station/FuelingCutScene/RiderMan"), "space": "World", "interpolation": "Smooth",
               "keys": [{"time": 0, "position": seat, "rotation": [0, 0, 0]},
                        {"time": 0.8, "position": seat, "rotation": [0, 0, 0]},
                        {"time": 1.8, "position": stand, "rotation": [0, 60, 0]},
                        {"time": 3.4, "position": walk, "rotation": [0, 80, 0]}]},
              {"target": ref("Station/FuelingCutScene/ShotCamera"), "space": "World", "interpolation": "Smooth",
               "keys": [{"time": 0, "position": [-4, 3.2, -150], "rotation": [14, 135, 0]},
                        {"time": 4.5, "position": [2.5, 2.2, -153], "rotation": [12, 125, 0]}]}]
    signals = [] if refill else [{"time": 3.4, "event": [call("Mission", script, "fun1")]}]
    activations = [{"target": ref("Station/ParkedBike"), "spans": [{"start": 0, "end": 4.5}], "afterPlay": "Inactive"}]
    if refill:
        activations.append({"target": ref("Station/FuelingCutScene/RiderMan"), "spans": [{"start": 0, "end": 3.4}], "afterPlay": "Inactive"})
    cut = node("FuelingCutScene", active=False,
               about="The rider pulls in beside Pump1 and climbs off; at its end he stands on foot beside the parked bike, the look-alike of the scene, with the nozzle to take.",
               components=[{"type": "CutScene", "fields": {
                   "duration": 4.5, "transformTracks": tracks, "activationTracks": activations,
                   "cameraTracks": [{"shots": [{"start": 0, "end": 4.5, "camera": ref("Station/FuelingCutScene/ShotCamera")}]}],
                   "signals": signals, "onEnd": [call("Mission", "MissionSceneSteps", "GetOffAtBikeSpot")]}}],
               children=[figure("RiderMan", seat, 0, "WallBlue"),
                         camera("ShotCamera", [-4, 3.2, -150], [14, 135, 0])])
    return node("Station", about="The mission's stop at the gas station: the pull-in volume, the spot the bike parks at, the fuelling cut-scene and the attendant.", children=[
        node("FuelVolume", [4.25, 1.5, -160], components=[
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [15.5, 3, 12]}},
            {"type": volume_type, "fields": {"checkPoint": ref("Station/PumpMarker"), "count": 1}}],
            about="count starts at 1: the first time the bike rides in, the stop begins."),
        node("PumpMarker", [16, 0, -155]),
        node("BikeSpot", spot, [0, 0, 0]),
        parked_bike("ParkedBike", spot, 0, about="The bike as it stands at the pump while the rider climbs off; the scene's look-alike takes its place when he is on foot."),
        cut,
        figure("Attendant", [26.5, 0, -156], 270, "SignGreen", about="The station's attendant at the shop door.")])

# ---------- the oil shop ----------
OIL_SPOT = [150, 1, 10]
def oil_shop(script):
    spot = OIL_SPOT
    seat = [spot[0], 0.55, spot[2]]
    stand = [spot[0], 0, spot[2] + 1.3]
    door = [147, 0, 19.5]
    tracks = [{"target": ref("OilShop/EngineOilCutScene/RiderMan"), "space": "World", "interpolation": "Smooth",
               "keys": [{"time": 0, "position": seat, "rotation": [0, 270, 0]},
                        {"time": 0.8, "position": seat, "rotation": [0, 270, 0]},
                        {"time": 1.8, "position": stand, "rotation": [0, 340, 0]},
                        {"time": 3.6, "position": door, "rotation": [0, 340, 0]}]},
              {"target": ref("OilShop/EngineOilCutScene/ShotCamera"), "space": "World", "interpolation": "Smooth",
               "keys": [{"time": 0, "position": [141, 2.8, -1], "rotation": [12, 40, 0]},
                        {"time": 5, "position": [145, 2.0, 3], "rotation": [14, 50, 0]}]}]
    cut = node("EngineOilCutScene", active=False,
               about="The rider parks in the yard and goes in for oil; at 4.2 s the oil control comes up, and the service view of the bike stays on until the oil is in.",
               components=[{"type": "CutScene", "fields": {
                   "duration": 5, "transformTracks": tracks,
                   "cameraTracks": [{"shots": [{"start": 0, "end": 5, "camera": ref("OilShop/EngineOilCutScene/ShotCamera")}]}],
                   "signals": [{"time": 3.6, "event": [call("Mission", script, "riderManFun")]},
                               {"time": 4.2, "event": [call("Mission", script, "tapTofillEngineOil")]}]}}],
               children=[figure("RiderMan", seat, 270, "WallMint"), camera("ShotCamera", [141, 2.8, -1], [12, 40, 0])])
    view = camera("ServiceView", [-2.2, 0.4, 0.4], [12, 80, 0], fov=45)
    # The oil goes in through this bike's own servicing: both the ridden bike and the scene's
    # look-alike are away while the rider is in the shop.
    filler = [node("OilFiller", [-0.24, -0.1, 0.05], children=[
                  prim("Cap", "Cylinder", [0.09, 0.04, 0.09], "SignOrange", [0, 0, 0], [0, 0, 90]),
                  node("OilParticles", [0, 0.22, 0], [180, 0, 0], active=False, components=[{"type": "ParticleSystem", "fields": {
                      "rateOverTime": 60, "startColor": [0.55, 0.38, 0.05, 1], "startLifetime": 0.3, "startSpeed": 1.0,
                      "startSize": 0.035, "coneAngle": 5, "gravityModifier": 1}}])]),
              node("FillerCameras", children=[node("OilView", [-1.05, -0.05, 0.1], [25, 90, 0], active=False, components=[
                  {"type": "Camera", "fields": {"fieldOfView": 40, "nearClipPlane": 0.05, "farClipPlane": 60, "depth": 20}}],
                  about="engineRefillCam child 0: the close-up of the oil filler while oil goes in.")])]
    handler = {"type": "BikeHandler", "fields": {"engineOilCork": ref("OilShop/ParkedBike/OilFiller/Cap"),
               "oilParticles": ref("OilShop/ParkedBike/OilFiller/OilParticles"),
               "engineRefillCam": ref("OilShop/ParkedBike/FillerCameras")}}
    return node("OilShop", about="The mission's stop at the oil shop: the volume across High Street and the yard, the parked bike with its service view, the oil cut-scene and the mechanic.", children=[
        node("OilVolume", [150, 1.5, 6], components=[
            {"type": "BoxCollider", "fields": {"isTrigger": True, "size": [14, 3, 20]}},
            {"type": "EngineOilFilling", "fields": {"checkPoint": ref("OilShop/ShopDoor"), "count": 1}}],
            about="count starts at 1: the first time the bike rides in, the oil change begins."),
        node("ShopDoor", door),
        parked_bike("ParkedBike", spot, 270, [view] + filler, components=[handler],
                    about="Stands in the yard facing west, the way on; its ServiceView shows the bike until the oil is in, and its BikeHandler pours it while the oil button is held."),
        cut,
        figure("Mechanic", [153, 0, 18.5], 180, "SignOrange", about="The mechanic in the doorway.")])

# ---------- the missions ----------
def route(points, goal_name="Goal"):
    return node("Route", components=[{"type": "MissionRoute", "fields": {"waypoints": [ref("Route/" + n) for n, _ in points] + [ref(goal_name)]}}],
                children=[node(n, p) for n, p in points])

def content(index, about, lighting, mission, stop, goal_node, route_points, arrows):
    return {"name": "Level%d" % index, "about": about, "children": [
        {"prefab": "Prefabs/Lighting/" + lighting}, mission,
        node("Markers", children=[node("BikeStart", START[index][0], [0, START[index][1], 0])]),
        stop, goal_node, route(route_points), node("Arrows", children=arrows)]}

def gas_mission(index, about, lighting, goal_node, before, after, arrows):
    mission = node("Mission", tag="Level", components=[
        {"type": "Level2_GasStation", "fields": {
            "bikePosition": ref("Markers/BikeStart"), "fuelingCutScene": ref("Station/FuelingCutScene"),
            "dummyBike": ref("Station/ParkedBike"), "arrowForGasFuelDirection": ref("Arrows/ToThePump"),
            "riderMan": ref("Station/FuelingCutScene/RiderMan")}},
        {"type": "MissionSceneSteps", "fields": {"bikeSpot": ref("Station/BikeSpot")}}])
    pump_arrow = arrow("ToThePump", [6, 4, -150], 90)
    return content(index, about, lighting, mission, gas_station(False, "Level2_GasStation"), goal_node,
                   before + [("Pump", [-1.75, 0, -158])] + after, [pump_arrow] + arrows)

# Start markers: position (the bike's origin, 1 m above the lane) and heading.
START = {1: ([200, 1, 2], 270), 6: ([-190, 1, -1.75], 90), 10: ([-1.75, 1, 300], 180), 15: ([-301.75, 1, 100], 180),
         7: ([1.75, 1, -270], 0), 2: ([-1.75, 1, 370], 180), 13: ([298.25, 1, 250], 180)}

def farm_road_lane(x):
    # The eastbound lane of Farm Road between (450, 18) and (520, 10), at x.
    (x0, z0), (x1, z1) = (450, 18), (520, 10)
    t = (x - x0) / (x1 - x0); cx, cz = x0 + t * (x1 - x0), z0 + t * (z1 - z0)
    dx, dz = x1 - x0, z1 - z0; n = math.hypot(dx, dz)
    return [round(cx + dz / n * 1.75, 3), 0, round(cz - dx / n * 1.75, 3)], math.degrees(math.atan2(dx, dz))

NORTH_OUT = ("StationExit", [1.75, 0, -130])
def missions():
    out = {}
    farm, farm_yaw = farm_road_lane(462)
    out[1] = gas_mission(1, "Mission 2, \"Running on Fumes\": from High Street, west to Town Square and down Station Road to the gas station with 30 in the tank; fill up at Pump1, then back north, east along High Street, over Market Cross and out Farm Road to the garage hut. Its \"Level\" object carries the Level2_GasStation script.",
                         "Day", goal(farm, farm_yaw, -9, 22),
                         [("HighStreetWest", [30, 0, 2]), ("StationRoad", [-1.75, 0, -40])],
                         [NORTH_OUT, ("HighStreetEast", [30, 0, -2]), ("MarketCross", [314, 0, -1.75])],
                         [arrow("TurnSouth", [-6, 3, 20], 180), arrow("FarmRoad", [290, 3, -6.5], 90)])
    out[6] = gas_mission(6, "Mission 7, \"Fill Her Up\": from the water point, east over the lake bridge to Town Square, down Station Road to the gas station, fill up, then back to the start area's clubhouse on High Street. Its \"Level\" object carries the Level2_GasStation script.",
                         "Day", goal([40, 0, -2], 90, 6, 16, road_half_width=4, lane_offset=2),
                         [("LakeRoadEast", [-40, 0, -1.75]), ("StationRoad", [-1.75, 0, -40])],
                         [NORTH_OUT],
                         [arrow("TurnSouth", [-20, 3, -7], 180), arrow("TurnEast", [6, 3, 20], 90)])
    out[10] = gas_mission(10, "Mission 11, \"Back at the Pump\": down Church Lane through Town Square to the gas station, fill up, then back north and west along Lake Road over the bridge to the water point. Its \"Level\" object carries the Level2_GasStation script.",
                          "Day", goal([-180, 0, 1.75], 270, 6, 16),
                          [("StationRoad", [-1.75, 0, -40])],
                          [NORTH_OUT, ("LakeRoadWest", [-20, 0, 1.75])],
                          [arrow("StraightOn", [-6, 3, 40], 180), arrow("LakeRoad", [-6, 3, -8], 270)])
    out[15] = gas_mission(15, "Mission 16, \"Empty Tank Blues\": at dusk, down Camp Road to Lake Fork, east over the lake bridge to Town Square and down Station Road to the gas station; fill up, then east along High Street to the oil shop. Its \"Level\" object carries the Level2_GasStation script.",
                          "Dusk", goal([150, 0, -2], 90, -9, 20, road_half_width=4, lane_offset=2),
                          [("LakeFork", [-286, 0, -1.75]), ("LakeRoadEast", [-40, 0, -1.75]), ("StationRoad", [-1.75, 0, -40])],
                          [NORTH_OUT, ("HighStreetEast", [30, 0, -2])],
                          [arrow("LakeRoad", [-306, 3, 20], 180), arrow("TurnSouth", [-20, 3, -7], 180)])
    # The refill run: north past the gas station's pump, and on round the town to the bus stop.
    mission = node("Mission", tag="Level", components=[
        {"type": "Level7_GasRefilling", "fields": {
            "bikePosition": ref("Markers/BikeStart"), "fuelingCutScene": ref("Station/FuelingCutScene"),
            "dummyBike": ref("Station/ParkedBike")}},
        {"type": "MissionSceneSteps", "fields": {"bikeSpot": ref("Station/BikeSpot"), "riderBack": [
            call("Mission", "Level7_GasRefilling", "FuelingComplete"), call("Mission", "MissionSceneSteps", "SetGoalComplete")]}}])
    out[7] = content(7, "Mission 8, \"Refill Run\": from the railway station north up Station Road to the gas station, refill, then through Town Square, up Church Lane, over Ridge Road and down Mill Road to the bus stop. Its \"Level\" object carries the Level7_GasRefilling script, which never marks the task done: the end of the refill (MissionSceneSteps.riderBack, when the meter has put the rider back on the bike) calls its FuelingComplete and marks it.",
                     "Day", mission, gas_station(True, "Level7_GasRefilling"), goal([298.25, 0, 200], 180, -6, 16),
                     [("Pump", [1.75, 0, -160]), NORTH_OUT, ("ChurchLane", [1.75, 0, 40]), ("NorthGate", [1.75, 0, 366]),
                      ("RidgeRoad", [267.12, 0, 412.99]), ("MillRoad", [298.25, 0, 366])],
                     [arrow("ToThePump", [6, 4, -170], 90), arrow("ChurchLane", [6, 3, -20], 0)])
    for index, about, lighting, goal_node, before, after, arrows in (
            (2, "Mission 3, \"Oil Change\": at dusk, headlight on and the engine down to 20 oil, from North Gate down Church Lane and east along High Street to the oil shop; change the oil in the yard, then back west through Town Square and out Lake Road over the bridge to the water point. Its \"Level\" object carries the Level3_OilShop script.",
             "Dusk", goal([-180, 0, 1.75], 270, 6, 16), [("HighStreetEast", [30, 0, -2]), ("OilShop", [150, 0, -2])],
             [("HighStreetWest", [120, 0, 2]), ("LakeRoadWest", [-20, 0, 1.75])], [arrow("LakeRoad", [-6, 3, 8], 270)]),
            (13, "Mission 14, \"Service Day\": down Mill Road and west along High Street to the oil shop at dusk with the oil down to 20; change it, then on through Town Square and down Station Road to the gas station. Its \"Level\" object carries the Level3_OilShop script.",
             "Dusk", goal([-1.75, 0, -160], 180, -6.25, 19), [("MarketCross", [298.25, 0, 14]), ("OilShop", [150, 0, 2])],
             [("HighStreetWest", [120, 0, 2]), ("StationRoad", [-1.75, 0, -40])], [arrow("HighStreet", [306, 3, 20], 270)])):
        mission = node("Mission", tag="Level", components=[{"type": "Level3_OilShop", "fields": {
            "bikePosition": ref("Markers/BikeStart"), "engineOilCutScene": ref("OilShop/EngineOilCutScene"),
            "dummyBike": ref("OilShop/ParkedBike"), "riderMan": ref("OilShop/EngineOilCutScene/RiderMan"),
            "arrowsForEngineOilChangeDirection": [ref("Arrows/ToTheShop"), ref("Arrows/OnFromTheShop")]}}])
        shop_arrows = [arrow("ToTheShop", [150, 4.5, 4.5], 0), arrow("OnFromTheShop", [138, 4.5, 6.5], 270, active=False)]
        out[index] = content(index, about, lighting, mission, oil_shop("Level3_OilShop"), goal_node, before + after, shop_arrows + arrows)
    return out

def main():
    # Optionally only the contents of the indices given.
    wanted = {int(a) for a in sys.argv[1:]}
    for index, level in missions().items():
        if wanted and index not in wanted: continue
        path = os.path.join(REPO, "assets/resources/Levels/Level%d.json" % index)
        with open(path, "w") as f: f.write(json.dumps(level, indent=2) + "\n")
        subprocess.run([os.path.join(REPO, "tools/format-content"), path], check=True)

if __name__ == "__main__":
    main()
