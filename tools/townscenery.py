# The living parts of the world, written by gen-town.py beside the town map: the lighting presets
# the mission contents choose, the scenery prefab the gameplay scene places (boats, the banner
# plane, the windmill and fans, flags, the drone, parked cars and a prop that change per play,
# benches on a point grid, the welcome banner and the tester's panel) and the main menu's backdrop.
import json, math, os

def ref(path): return {"ref":path}

def comp(kind, **fields): return {"type":kind,"fields":fields} if fields else {"type":kind}

def with_components(o, *components):
    o.setdefault("components",[]).extend(components)
    return o

# ---------- lighting presets ----------
PRESETS = {
 # sky material, ambient sky/equator/ground, fog colour, fog start/end, sun rotation, colour, intensity
 'Day':  ('Materials/Sky','#8fb4e3','#6b7f96','#3b3a30','#b9cde0',120,600,(50,-35,0),'#fff1d8',1.1),
 'Dusk': ('Materials/SkyDusk','#8a6f8f','#b0745a','#2e2420','#d49a78',70,420,(12,-70,0),'#ffb070',0.85),
 'Night':('Materials/SkyNight','#1d2a4a','#18203a','#07080c','#0c1428',45,320,(55,150,0),'#9fb6ff',0.22),
}

def lighting(name):
    sky,amb_sky,amb_eq,amb_gr,fog,fog_start,fog_end,sun_rot,sun_col,sun_int=PRESETS[name]
    preset=comp("LightningSetting",MySkyBox=sky,skyColor=amb_sky,equatorColor=amb_eq,groundColor=amb_gr,
                Fog=True,FogColor=fog,FogStartDistance=fog_start,FogEndDistance=fog_end)
    sun={"name":"Moon" if name=='Night' else "Sun","transform":{"position":[0,120,0],"rotation":list(sun_rot)},
         "components":[comp("Light",type="Directional",color=sun_col,intensity=sun_int,shadows=True)]}
    return {"name":"Lighting","about":"The %s preset: sky, ambient light and fog, and the light that lights the world."%name.lower(),
            "transform":{"position":[0,0,0]},"components":[preset],"children":[sun]}

# ---------- scenery ----------
def ferry(h):
    # Shuttles north and south on the lake between the bridge and the north shore; its marks share
    # its x and lie on whole 0.1 m steps, so it turns exactly at each.
    hull=h.box("Hull",(0,0.3,0),(3.2,0.8,8),"WallBlue",collider=None,children=[
        h.box("Deck",(0,0.45,0),(3.0,0.1,7.6),"Wood",collider=None),
        h.box("Cabin",(0,1.4,-1.0),(2.4,1.8,3.2),"White",collider=None,children=[
            h.box("Windows",(0,0.3,0),(2.46,0.5,3.26),"Glass",collider=None,shadows=False)]),
        h.cylinder("Funnel",(0,2.9,-1.6),(0.6,1.4,0.6),"SignRed",collider=None,segments=10)])
    marks=[h.empty("FerryA",(-125,-0.9,25.0),collider=None),h.empty("FerryB",(-125,-0.9,115.0),collider=None)]
    boat=with_components(h.empty("Ferry",(-125,-0.9,25.0),collider=None,children=[hull]),
                         comp("MovementBetweenTwoPoints",pointA=ref("Lake/FerryA"),pointB=ref("Lake/FerryB"),speed=0.1))
    row=h.box("Rowboat",(-112,-0.75,60),(1.4,0.5,3.4),"Wood",collider=None,children=[
        h.box("Seat",(0,0.2,0),(1.3,0.08,0.4),"WoodDark",collider=None)])
    marksB=[h.empty("RowA",(-112,-0.75,60.0),collider=None),h.empty("RowB",(-112,-0.75,90.0),collider=None)]
    with_components(row,comp("MovementBetweenTwoPoints",pointA=ref("Lake/RowA"),pointB=ref("Lake/RowB"),speed=0.02))
    return h.group("Lake",(0,0,0),marks+marksB+[boat,row])

def banner_plane(h):
    # Circles over the town, towing a banner: the pivot turns, the plane sits on its rim.
    plane=h.box("Fuselage",(0,0,0),(1.4,1.4,7),"White",collider=None,children=[
        h.box("Wing",(0,0.2,0.6),(11,0.15,1.6),"SignRed",collider=None),
        h.box("Tail",(0,0.9,-3.1),(0.15,1.6,1.0),"SignRed",collider=None),
        h.box("Stabiliser",(0,0.3,-3.1),(3.6,0.12,0.9),"SignRed",collider=None),
        h.box("Propeller",(0,0,3.6),(2.4,0.2,0.05),"DarkMetal",collider=None),
        h.box("Rope",(0,0,-7),(0.05,0.05,7),"DarkMetal",collider=None,shadows=False),
        h.box("Banner",(0,-0.4,-15),(0.05,2.2,9),"SignOrange",collider=None)])
    with_components(plane["children"][3],comp("Rotator",RotationSpeed=1400))
    plane["transform"]["rotation"]=[0,180,0]
    pivot=with_components(h.group("BannerPlane",(140,75,160),[h.group("Rim",(190,0,0),[plane])]),
                          comp("Rotation",speed=7,diraction=[0,1,0]))
    return pivot

def windmill(h):
    blades=[h.box("Blade%d"%(i+1),(0,0,0),(0.9,13,0.15),"White",rotation=(0,0,i*90),collider=None) for i in range(2)]
    blades=[dict(b,transform=dict(b["transform"])) for b in blades]
    hub=with_components(h.group("Rotor",(0,0,1.3),blades),comp("Rotator",RotationSpeed=40))
    head=h.box("Nacelle",(0,13.5,0),(1.6,1.6,3),"White",collider=None,children=[hub])
    tower=h.cylinder("Tower",(0,6.5,0),(1.6,13,1.6),"White",collider_size=(1.6,13,1.6),segments=12)
    return h.group("Windmill",(470,0,52),[tower,head],rotation=(0,200,0))

def fans(h):
    # Ventilation fans on poles by the oil shop and the gas station.
    out=[]
    for i,(x,z,yaw) in enumerate([(160,30,180),(166,30,180),(40,-176,90)]):
        rotor=with_components(h.group("Rotor",(0,0,0.25),[h.box("BladeA",(0,0,0),(0.2,1.5,0.04),"Metal",collider=None),
                                                      h.box("BladeB",(0,0,0),(1.5,0.2,0.04),"Metal",collider=None)]),
                              comp("Rotator",RotationSpeed=360))
        housing=h.cylinder("Housing",(0,3.2,0),(1.8,0.3,1.8),"DarkMetal",rotation=(90,0,0),collider=None,segments=16)
        pole=h.cylinder("Pole",(0,1.5,0),(0.15,3,0.15),"DarkMetal",collider_size=(0.2,3,0.2),segments=6)
        out.append(h.group("Fan%d"%(i+1),(x,0,z),[pole,housing,h.group("Head",(0,3.2,0),[rotor])],rotation=(0,yaw,0)))
    return h.group("Fans",(0,0,0),out)

def flags(h):
    # Flags by the start area's clubhouse that billow and settle: a blend shape each, started by a
    # timed signal at different moments so they do not move in step.
    out=[]
    for i,(x,colour) in enumerate([(60,"SignOrange"),(63,"SignBlue"),(66,"SignGreen")]):
        cloth=h.box("Cloth",(1.0,6.2,0),(2.0,1.2,0.05),colour,collider=None)
        with_components(cloth,
            comp("SkinnedMeshRenderer",blendShapes=[{"name":"Billow","scale":[0.82,0.9,1],"offset":[-0.15,-0.05,0.3]}]),
            comp("SmoothBlends" if i%2 else "SmoothBlend",blendIndex=0,blendTo=100,timeToComplete=0.9+0.25*i),
            comp("AnimationEvent",time=0.3*i,events=[{"target":ref("Flags/Flag%d/Cloth"%(i+1)),
                 "component":"SmoothBlends" if i%2 else "SmoothBlend","method":"Phase1"}]))
        pole=h.cylinder("Pole",(0,3.5,0),(0.12,7,0.12),"Metal",collider_size=(0.15,7,0.15),segments=6)
        out.append(h.group("Flag%d"%(i+1),(x,0,-26),[pole,cloth]))
    return h.group("Flags",(0,0,0),out)

def drone(h):
    # Trails the bike from above and behind; the gameplay scene points its follower at the bike.
    rotors=[with_components(h.box("Rotor%d"%(i+1),(x,0.25,z),(0.9,0.03,0.1),"DarkMetal",collider=None,shadows=False),
                            comp("Rotation",speed=1500,diraction=[0,1,0]))
            for i,(x,z) in enumerate([(0.5,0.5),(-0.5,0.5),(0.5,-0.5),(-0.5,-0.5)])]
    body=h.box("Body",(0,5.0,-4.0),(0.7,0.25,0.7),"DarkMetal",collider=None,children=rotors+[
        h.box("Light",(0,-0.15,0.36),(0.2,0.08,0.05),"LampGlow",collider=None,shadows=False)])
    return with_components(h.group("Drone",(40,1,-14),[body]),comp("SmoothFollow",movementTime=0.45,rotationSpeed=2.5))

def parked_car(h,name,colour,yaw):
    # Few parts, so a full lot stays cheap to draw: body, cabin and one drum per axle. A plain
    # collider without a rigid body: the car never moves.
    axle=lambda n,z: h.cylinder(n,(0,-0.41,z),(0.68,1.96,0.68),"DarkMetal",rotation=(0,0,90),collider=None,segments=10,shadows=False)
    return h.box(name,(0,0.75,0),(1.9,0.9,4.3),colour,rotation=(0,yaw,0),children=[
        h.box("Cabin",(0,0.72,-0.3),(1.7,0.64,2.3),"Glass",collider=None),
        axle("FrontWheels",1.4),axle("RearWheels",-1.4)])

# The two car parks' bays (world x, z, the way the cars face) and the paints a bay may show.
LOTS={
 "StartArea":([(32.8+3.2*i,-16.5) for i in range(5)],0),
 "Station":([(16+3.2*i,-291.5) for i in range(6)],180),
}
PAINTS=["SignRed","WallBlue","White","SignGreen","WallMint","SignOrange","RoofSlate","WallTerracotta"]

def parked_cars(h):
    # Each bay shows one of two cars or stands empty, picked each play from the game's seeded draws.
    lots=[]; paint=0
    for lot,(bays,yaw) in LOTS.items():
        groups=[]
        for i,(x,z) in enumerate(bays):
            path="ParkedCars/%s/Bay%d"%(lot,i+1)
            choices=[]
            for c in range(2):
                choices.append(parked_car(h,"Car%d"%(c+1),PAINTS[paint%len(PAINTS)],yaw)); paint+=3
            choices.append(h.empty("Empty",(0,0,0),collider=None))
            groups.append(with_components(h.group("Bay%d"%(i+1),(x,0,z),choices),
                comp("SetRandomPosition",isRandomActive=True,randomPositions=[ref(path+"/"+c["name"]) for c in choices])))
        lots.append(h.group(lot,(0,0,0),groups))
    return h.group("ParkedCars",(0,0,0),lots)

def props(h):
    # A food cart and a bin that stand somewhere else each play.
    cart=h.box("FoodCart",(0,0.8,0),(1.4,1.0,2.4),"SignOrange",children=[
        h.box("Awning",(0,1.1,0),(1.8,0.08,2.8),"SignRed",collider=None)])
    cart_marks=[h.empty("CartSpot%d"%(i+1),p,rotation=(0,yaw,0),collider=None) for i,(p,yaw) in enumerate([((30,0.8,-34),0),((58,0.8,-36),90),((160,0.8,40),0)])]
    with_components(cart,comp("SetRandomPosition",randomPositions=[ref("Props/CartSpot%d"%(i+1)) for i in range(3)]))
    return h.group("Props",(0,0,0),cart_marks+[cart])

def benches(h):
    # Benches and bins along Church Lane at the marks of a point grid: two rows facing north,
    # four steps 25 m apart, as the grid tool lays them.
    rows=[]; grid=[[] for _ in range(4)]
    for r,(x,yaw,item) in enumerate([(-7.5,0,"bench"),(7.5,0,"bin")]):
        marks=[]
        for i in range(1,5):
            piece=(h.box("Bench",(0,0.45,0),(0.6,0.1,2.2),"Wood",collider_size=(0.6,0.5,2.2)) if item=="bench" else
                   h.cylinder("Bin",(0,0.45,0),(0.5,0.9,0.5),"SignGreen",collider_size=(0.5,0.9,0.5),segments=8))
            mark=with_components(h.empty("Row%d %d"%(r+1,i),(0,0,25.0*i),collider=None,children=[piece]),
                                 comp("DrawGizmos",color=[1,0.8,0,1],radius=0.3))
            marks.append(mark); grid[i-1].append(ref("PointGrid/Row%d/Row%d %d"%(r+1,r+1,i)))
        rows.append(h.group("Row%d"%(r+1),(x,0,40),marks,rotation=(0,yaw,0)))
    return with_components(h.group("PointGrid",(0,0,0),rows),
        comp("PointSets",points=[{"firstPoint":ref("PointGrid/Row%d"%(r+1)),"sepDist":25} for r in range(2)],
             Grid=[{"points":g} for g in grid],numpoints=4))

def rect(anchor,position,size,pivot=(0.5,0.5)):
    return comp("RectTransform",anchorMin=list(anchor),anchorMax=list(anchor),pivot=list(pivot),anchoredPosition=list(position),sizeDelta=list(size))

def label(text,size):
    return {"name":"Label","components":[comp("RectTransform",anchorMin=[0,0],anchorMax=[1,1],sizeDelta=[0,0]),
            comp("Text",text=text,fontSize=size,alignment="MiddleCenter",color="#ffffff",raycastTarget=False,bold=True)]}

def welcome_banner():
    # Shown as a mission starts, then flies down off the screen as it fades.
    return {"name":"BannerCanvas","components":[comp("RectTransform"),comp("Canvas",sortingOrder=5,referenceResolution=[1280,720],matchWidthOrHeight=0.5)],
      "children":[{"name":"BannerStart","components":[rect((0.5,0.5),(0,-130),(10,10))]},
                  {"name":"BannerEnd","components":[rect((0.5,0.5),(0,-520),(10,10))]},
                  {"name":"Banner","components":[rect((0.5,0.5),(0,-130),(560,64)),comp("CanvasGroup",interactable=False,blocksRaycasts=False),
                    comp("Image",sprite="Images/RoundedButton",color="#f5a623",raycastTarget=False),
                    comp("MoveWithTween",initialTransform={"ref":"BannerCanvas/BannerStart","component":"RectTransform"},
                         endObjTransform={"ref":"BannerCanvas/BannerEnd","component":"RectTransform"})],
                   "children":[label("WELCOME TO KICKSTAND TOWN",28)]}]}

def test_panel():
    # The tester's panel: only a run started with --test-panel shows it.
    def button(name,y,text,method):
        return {"name":name,"components":[rect((0.5,0.5),(0,y),(200,56)),comp("Image",sprite="Images/RoundedButton",color="#2a3b62"),
                comp("Button",onClick=[{"target":ref("TestCanvas/TestPanel"),"component":"GameTest","method":method}])],
                "children":[label(text,22)]}
    return {"name":"TestCanvas","components":[comp("RectTransform"),comp("Canvas",sortingOrder=20,referenceResolution=[1280,720],matchWidthOrHeight=0.5)],
      "children":[{"name":"TestPanel","components":[rect((0,0.5),(130,-40),(220,140)),comp("Image",sprite="Images/RoundedButton",color="#101a30c0"),
                   comp("GameTest",isTest=True)],
                   "children":[button("AddXP",32,"+100 XP","AddXP"),button("AddCash",-32,"+100 CASH","AddCash")]}]}

def scenery(h):
    parts=[ferry(h),banner_plane(h),windmill(h),fans(h),flags(h),drone(h),parked_cars(h),props(h),benches(h),welcome_banner(),test_panel()]
    return {"name":"Scenery","about":"The town's living parts: the ferry and a rowboat on the lake, the banner plane circling over the town, the windmill by Farm Road, fans, flags by the start area, the drone that trails the bike (its target set by the scene), cars parked in the start area's and the station's car parks and a food cart, placed anew each play, benches and bins on a point grid along Church Lane, the welcome banner and the tester's panel.",
            "transform":{"position":[0,0,0]},"children":parts}

# ---------- main menu backdrop ----------
def display_bike(h):
    wheel=lambda n,z: h.cylinder(n,(0,0.34,z),(0.68,0.14,0.68),"DarkMetal",rotation=(0,0,90),collider=None,segments=20,children=[
        h.cylinder("Hub",(0,0,0),(0.22,0.2,0.22),"Metal",collider=None,segments=10)])
    return h.group("Bike",(0,0.3,0),[wheel("FrontWheel",0.75),wheel("RearWheel",-0.75),
        h.box("Frame",(0,0.62,0),(0.16,0.18,1.3),"SignRed",rotation=(-8,0,0),collider=None),
        h.box("Tank",(0,0.86,0.25),(0.34,0.26,0.55),"SignRed",collider=None),
        h.box("Seat",(0,0.86,-0.35),(0.3,0.1,0.65),"DarkMetal",collider=None),
        h.box("Engine",(0,0.45,0),(0.3,0.3,0.45),"Metal",collider=None),
        h.box("Fork",(0,0.7,0.68),(0.08,0.75,0.08),"Metal",rotation=(-20,0,0),collider=None),
        h.box("Handlebar",(0,1.08,0.55),(0.75,0.05,0.05),"DarkMetal",collider=None),
        h.box("Headlight",(0,0.95,0.72),(0.18,0.14,0.06),"LampGlow",collider=None,shadows=False),
        h.cylinder("Exhaust",(0.2,0.38,-0.55),(0.09,0.6,0.09),"Metal",rotation=(90,0,0),collider=None,segments=8)])

def menu_backdrop(h):
    preset=lighting('Dusk'); preset["children"][0]["transform"]["rotation"]=[25,-140,0]
    # Off to the right of the menu's buttons, so the bike shows beside them.
    turntable=with_components(h.cylinder("Turntable",(3.3,0.15,0.5),(3.2,0.3,3.2),"DarkMetal",scale=(1.4,1.4,1.4),collider=None,segments=32,
                                         children=[display_bike(h)]),
                              comp("Rotation",speed=18,diraction=[0,1,0]))
    houses=[h.house("House%d"%(i+1),(x,0,z),w,4,6,wall,"RoofRed" if i%2 else "RoofSlate",yaw=yaw)
            for i,(x,z,w,wall,yaw) in enumerate([(-9,14,7,"WallCream",10),(0,18,8,"WallTerracotta",0),(9,14,7,"WallBlue",-10),(-17,8,6,"WallMint",30),(17,8,6,"WallCream",-30)])]
    trees=[h.tree("Tree%d"%(i+1),x,z,kind=k,size=s) for i,(x,z,k,s) in enumerate([(-5,10,'round',1.0),(5,11,'pine',1.1),(-13,12,'pine',0.9),(13,12,'round',1.2)])]
    lamps=[h.lamp("Lamp%d"%(i+1),x,4,yaw) for i,(x,yaw) in enumerate([(-4.5,90),(4.5,90)])]
    ground=h.box("Ground",(0,-0.05,5),(80,0.1,60),"Grass",collider=None,shadows=False)
    road=h.box("Road",(0,0.0,4),(80,0.02,6),"Concrete",collider=None,shadows=False)
    camera={"name":"BackdropCamera","transform":{"position":[0,2.4,-7.5],"rotation":[9,0,0]},
            "components":[comp("Camera",fieldOfView=50,nearClipPlane=0.3,farClipPlane=300)]}
    return {"name":"MenuBackdrop","about":"The living view behind the main menu's panels: the bike turning on a turntable in a street at dusk.",
            "transform":{"position":[0,0,0]},"children":[preset,camera,ground,road,turntable]+houses+trees+lamps}

def write(repo,town,h):
    prefabs=os.path.join(repo,'assets/resources/Prefabs')
    os.makedirs(os.path.join(prefabs,'Lighting'),exist_ok=True)
    for name in PRESETS:
        json.dump(lighting(name),open(os.path.join(prefabs,'Lighting',name+'.json'),'w'),indent=1)
    json.dump(scenery(h),open(os.path.join(prefabs,'Scenery.json'),'w'),indent=1)
    json.dump(menu_backdrop(h),open(os.path.join(prefabs,'MenuBackdrop.json'),'w'),indent=1)
    water={"kind":"sprite","about":"Soft wavy bands that tile: the lake's ripples.","shape":"Waves","color":"#ffffff","size":[128,128]}
    open(os.path.join(repo,'assets/resources/Images/Water.json'),'w').write(json.dumps(water,indent=1)+"\n")
