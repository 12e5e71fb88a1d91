#!/usr/bin/env python3
# Writes the town map (assets/resources/Prefabs/Town.json) and its materials from the road network:
# 800 objects are easier to keep as this script than by hand. Run it from anywhere; it finds the repo.
import json, math, random, os, subprocess, sys, types
REPO=os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0,os.path.dirname(os.path.abspath(__file__)))
import townscenery as scenery
random.seed(7)

# ---------- palette ----------
PALETTE = {
 'Grass':'#86a865','GrassDark':'#6f9256','Dirt':'#a27a4e','Sand':'#c9b27a','LakeBed':'#6b7a5c',
 'Water':'#4f8db8d9','Rock':'#8b8a84','Concrete':'#9c988f','Pavement':'#aca699',
 'WallCream':'#eadcbf','WallTerracotta':'#c9714f','WallBlue':'#80a4c6','WallMint':'#9dc8a5',
 'RoofRed':'#a8443a','RoofSlate':'#4f5a67','Wood':'#8b5b36','WoodDark':'#5e3d24',
 'Leaves':'#447f3b','LeavesLight':'#66a047','Pine':'#4a7a52','Metal':'#8e959d','DarkMetal':'#3b4047',
 'Glass':'#a8c7dc','SignGreen':'#2e8b57','SignOrange':'#f5a623','SignRed':'#d64541','SignBlue':'#4aa3ff',
 'White':'#dedcd4','LampGlow':'#ffe8a3','GlowShader':'#ffd84de6','Crop':'#b89f45','Sky':'#5f93d6','SkyDusk':'#5a4f86','SkyNight':'#070d24',
}
SHADER = {'GlowShader':'Glow','Water':'Transparent','LampGlow':'Unlit','Sky':'Unlit','SkyDusk':'Unlit','SkyNight':'Unlit'}
# The lake's surface carries soft ripples that scroll (see the Surface's animatedwater).
TEXTURE = {'Water':('Images/Water',[4,20])}
def linear(hexcol):
    # the palette is picked in sRGB; materials take linear colour
    h=hexcol.lstrip('#'); c=[int(h[i:i+2],16)/255 for i in range(0,len(h),2)]
    rgb=[round(((x+0.055)/1.055)**2.4 if x>0.04045 else x/12.92,4) for x in c[:3]]
    return rgb+[round(c[3],3)] if len(c)==4 else rgb
def write_materials():
    d=os.path.join(REPO,'assets/resources/Materials'); os.makedirs(d,exist_ok=True)
    for k,v in PALETTE.items():
        m={"kind":"material","color":linear(v)}
        if k in SHADER: m["shader"]=SHADER[k]
        if k in TEXTURE: m["mainTexture"],m["mainTextureScale"]=TEXTURE[k]
        open(os.path.join(d,k+'.json'),'w').write(json.dumps(m)+"\n")

def rounded(values): return [round(x,3) for x in values]

def scrolling_water(o):
    o["components"].append({"type":"animatedwater","fields":{"speedX":0.02,"speedY":0.05}})
    return o

def drowning(o):
    # Riding into the lake fails the mission.
    o.setdefault("components",[]).append({"type":"BikeDrowningInWater"})
    return o

objects_made=0
def counted():
    global objects_made
    objects_made+=1

def mesh_components(shape, size, material, segments, shadows):
    mesh={"shape":shape,"size":rounded(size)}
    if segments: mesh["segments"]=segments
    renderer={"materials":["Materials/"+material]}
    if not shadows: renderer["castShadows"]=False
    return [{"type":"MeshFilter","fields":mesh},{"type":"MeshRenderer","fields":renderer}]

def collider_components(collider, size, center):
    # collider: 'box', 'sphere' (its radius from the size's x), 'trigger' (a box) or None
    if not collider: return []
    if collider=='sphere':
        return [{"type":"SphereCollider","fields":{"radius":round(size[0]/2,3)}}]
    box={"size":rounded(size)}
    if center: box["center"]=rounded(center)
    if collider=='trigger': box["isTrigger"]=True
    return [{"type":"BoxCollider","fields":box}]

def part(name, position, shape=None, size=None, material=None, *, rotation=None, scale=None, tag=None, children=None,
         collider='box', collider_size=None, collider_center=None, segments=None, shadows=True):
    # One object of the map; its collider takes the mesh's size unless given one of its own.
    counted()
    o={"name":name}
    if tag: o["tag"]=tag
    transform={"position":rounded(position)}
    if rotation: transform["rotation"]=rounded(rotation)
    if scale: transform["scale"]=rounded(scale)
    o["transform"]=transform
    components=[]
    if shape: components+=mesh_components(shape, size, material, segments, shadows)
    components+=collider_components(collider, collider_size if collider_size else size, collider_center)
    if components: o["components"]=components
    if children: o["children"]=children
    return o

def box(name, position, size, material, **options): return part(name, position, "Box", size, material, **options)
def cylinder(name, position, size, material, **options): return part(name, position, "Cylinder", size, material, **options)
def sphere(name, position, size, material, **options): return part(name, position, "Sphere", size, material, **options)
def cone(name, position, size, material, **options): return part(name, position, "Cone", size, material, **options)
# No mesh: a collider alone, or nothing but a place for children.
def empty(name, position, **options): return part(name, position, **options)

def prefab(name, resource, position, rotation=None):
    # a copy of a prefab of its own (one with components the map leaves to it)
    counted()
    transform={"position":rounded(position)}
    if rotation: transform["rotation"]=rounded(rotation)
    return {"prefab":resource,"name":name,"transform":transform}

def group(name, position, children, rotation=None, tag=None):
    counted()
    o={"name":name,"transform":{"position":rounded(position)}}
    if rotation: o["transform"]["rotation"]=rounded(rotation)
    if tag: o["tag"]=tag
    o["children"]=children
    return o

def minus(a,b): return (a[0]-b[0],a[1]-b[1],a[2]-b[2])

def relative_to(origin, o, with_rotation=False):
    # o, placed in world coordinates, as a child of an object at origin
    transform={"position":rounded(minus(o["transform"]["position"],origin))}
    if with_rotation: transform["rotation"]=o["transform"].get("rotation",[0,0,0])
    return dict(o,transform=transform)

# ---------- roads (for keeping scenery off them) ----------
roads=json.load(open(REPO+'/assets/resources/World/Roads.json'))
road_segments=[]
for road in roads['roads']:
    p=road['points']
    for i in range(len(p)-1): road_segments.append((p[i],p[i+1],road['width']/2))
road_junctions=[(j['position'],j['radius']) for j in roads['junctions']]
def distance_to_segment(px,pz,a,b):
    ax,az,bx,bz=a[0],a[2],b[0],b[2]; dx,dz=bx-ax,bz-az; L=dx*dx+dz*dz
    t=0 if L==0 else max(0,min(1,((px-ax)*dx+(pz-az)*dz)/L))
    return math.hypot(px-ax-t*dx,pz-az-t*dz)
def clear_of_roads(x,z,margin):
    for a,b,hw in road_segments:
        if distance_to_segment(x,z,a,b)<hw+margin: return False
    for p,rad in road_junctions:
        if math.hypot(x-p[0],z-p[2])<rad+margin: return False
    return True

# areas kept free of random trees: (xmin,xmax,zmin,zmax)
kept_clear=[]
def keep_clear(x0,x1,z0,z1): kept_clear.append((x0,x1,z0,z1))
def outside_kept_clear(x,z):
    return all(not(a<=x<=b and c<=z<=d) for a,b,c,d in kept_clear)

# ---------- building blocks ----------
def house(name,position,w,h,d,wall,roof,yaw=0,door_side=-1):
    # body with a pitched roof (a box turned 45 degrees, half sunk into the body) and a door
    rw = w/math.sqrt(2)
    # The roof stops a centimetre inside the gable walls: its lower half stays hidden in the body
    # instead of showing as a dark diamond on each end wall.
    parts=[box("Roof",(0,h/2+0.05,0),(rw,rw,d-0.02),roof,rotation=(0,0,45),collider=None),
        box("Door",(door_side*(w/2+0.03),-h/2+1.1,0),(0.06,2.2,1.2),"WoodDark",collider=None)]
    return box(name,(position[0],position[1]+h/2,position[2]),(w,h,d),wall,rotation=(0,yaw,0),children=parts)

def block(name,position,w,h,d,wall,yaw=0):
    # a flat-roofed town building: body, a parapet band and a window strip
    parts=[box("Parapet",(0,h/2+0.3,0),(w+0.3,0.6,d+0.3),"Concrete",collider=None),
        box("Windows",(0,0.6,0),(w+0.06,1.2,d+0.06),"Glass",collider=None,shadows=False)]
    return box(name,(position[0],position[1]+h/2,position[2]),(w,h,d),wall,rotation=(0,yaw,0),children=parts)

def tree(name,x,z,kind=None,size=None):
    # a trunk and a crown: a pine's cone or a round tree's ball, of a random kind and size unless given
    kind = kind or random.choice(['round','round','pine'])
    s = size or random.uniform(0.8,1.3)
    if kind=='pine':
        th=2.0*s
        parts=[cone("Crown",(0,th/2+3.2*s,0),(3.6*s,6.4*s,3.6*s),"Pine",collider=None,segments=8)]
    else:
        th=3.0*s
        parts=[sphere("Crown",(0,th/2+1.6*s,0),(4.2*s,3.8*s,4.2*s),random.choice(["Leaves","LeavesLight"]),collider=None,segments=10)]
    return cylinder(name,(x,th/2,z),(0.45*s,th,0.45*s),"Wood",rotation=(0,random.uniform(0,360),0),collider_size=(0.45*s,th,0.45*s),children=parts,segments=8)

def lamp(name,x,z,face):
    # face: yaw so the arm points over the road
    # The head's light is always on: by day it is lost in the sunlight, at night it pools on the road.
    head=box("Head",(0.55,-0.1,0),(0.5,0.06,0.26),"LampGlow",collider=None,shadows=False)
    head["components"].append({"type":"Light","fields":{"type":"Point","color":"#ffd9a0","intensity":1.6,"range":13}})
    parts=[box("Arm",(0.8,2.9,0),(1.6,0.14,0.3),"DarkMetal",collider=None,children=[head])]
    return cylinder(name,(x,3,z),(0.16,6,0.16),"DarkMetal",rotation=(0,face,0),collider_size=(0.2,6,0.2),children=parts,segments=6)

def sign(name,x,z,face,board,w=2.4):
    parts=[box("Board",(0,1.3,0),(w,0.9,0.08),board,collider=None)]
    return box(name,(x,1.25,z),(0.12,2.5,0.12),"Metal",rotation=(0,face,0),children=parts)

def fence(name,start,end,post_every=10.0,h=1.1,material="Wood"):
    ax,az=start; bx,bz=end; L=math.hypot(bx-ax,bz-az); yaw=math.degrees(math.atan2(-(bz-az),bx-ax))
    n=max(1,int(L/post_every))
    parts=[box("RailTop",(0,h*0.85-h/2,0),(L,0.1,0.06),material,collider=None),
        box("RailLow",(0,h*0.45-h/2,0),(L,0.1,0.06),material,collider=None)]
    for i in range(n+1):
        parts.append(box("Post%d"%(i+1),(-L/2+L*i/n,0,0),(0.12,h,0.12),"WoodDark",collider=None))
    return empty(name,((ax+bx)/2,h/2,(az+bz)/2),rotation=(0,yaw,0),collider='box',collider_size=(L,h,0.15),children=parts)

def slab(name,x0,x1,z0,z1,material,tag=None,top=0.0,thickness=0.1):
    # a flat piece of ground between x0..x1 and z0..z1 whose top is at `top`
    return box(name,((x0+x1)/2,top-thickness/2,(z0+z1)/2),(x1-x0,thickness,z1-z0),material,tag=tag,shadows=False)


# The lake's edges, the ground's, the top of the ground (2 cm below the roads) and its thickness.
LAKE_WEST,LAKE_EAST,LAKE_SOUTH,LAKE_NORTH=-150,-100,-110,130
GROUND_WEST,GROUND_EAST,GROUND_SOUTH,GROUND_NORTH=-460,760,-460,660
GROUND_TOP=-0.02; GROUND_THICKNESS=4
WATER_Y=-0.7

def ground_tile(name,x0,x1,z0,z1):
    return box(name,((x0+x1)/2,GROUND_TOP-GROUND_THICKNESS/2,(z0+z1)/2),(x1-x0,GROUND_THICKNESS,z1-z0),"Grass",tag="grass",shadows=False)


def ground():
    tiles=[ground_tile("West",GROUND_WEST,LAKE_WEST,GROUND_SOUTH,GROUND_NORTH),
           ground_tile("East",LAKE_EAST,GROUND_EAST,GROUND_SOUTH,GROUND_NORTH),
           ground_tile("SouthOfLake",LAKE_WEST,LAKE_EAST,GROUND_SOUTH,LAKE_SOUTH),
           ground_tile("NorthOfLake",LAKE_WEST,LAKE_EAST,LAKE_NORTH,GROUND_NORTH)]
    hills=[]
    hill_spots=[(-440,-380,70),(-300,-440,90),(-120,-450,60),(120,-430,80),(350,-440,70),(560,-420,90),(740,-250,80),
                (760,60,70),(740,330,90),(650,640,80),(420,650,70),(160,660,90),(-80,650,70),(-420,640,90),(-460,380,80),(-470,120,70),
                (520,300,45),(-60,-220,40),(180,560,50)]
    for i,(x,z,rad) in enumerate(hill_spots):
        sink=rad*0.78
        hills.append(sphere("Hill%d"%(i+1),(x,-sink,z),(2*rad,2*rad,2*rad),"GrassDark",collider='sphere',tag="grass",segments=24,shadows=False))
    return group("Ground",(0,0,0),tiles+[group("Hills",(0,0,0),hills)])

def lake():
    # Lake: its bed, the water surface, a trigger from the surface down to the bed that drowns the
    # bike, the sandy shore, rocks and reeds.
    centre=((LAKE_WEST+LAKE_EAST)/2,0,(LAKE_SOUTH+LAKE_NORTH)/2); width=LAKE_EAST-LAKE_WEST; depth=LAKE_NORTH-LAKE_SOUTH
    water=[box("LakeBed",(0,-3.5,0),(width,1,depth),"LakeBed",tag="grass",shadows=False),
           scrolling_water(box("Surface",(0,WATER_Y,0),(width,0.02,depth),"Water",collider=None,shadows=False)),
           drowning(empty("LakeWater",(0,(WATER_Y-3.0)/2,0),collider='trigger',collider_size=(width,WATER_Y+3.0,depth)))]
    shore=[slab("ShoreWest",LAKE_WEST-6,LAKE_WEST,LAKE_SOUTH-6,LAKE_NORTH+6,"Sand",tag="sand",top=0.0,thickness=0.05),
           slab("ShoreEast",LAKE_EAST,LAKE_EAST+6,LAKE_SOUTH-6,LAKE_NORTH+6,"Sand",tag="sand",top=0.0,thickness=0.05),
           slab("ShoreSouth",LAKE_WEST,LAKE_EAST,LAKE_SOUTH-6,LAKE_SOUTH,"Sand",tag="sand",top=0.0,thickness=0.05),
           slab("ShoreNorth",LAKE_WEST,LAKE_EAST,LAKE_NORTH,LAKE_NORTH+6,"Sand",tag="sand",top=0.0,thickness=0.05)]
    rocks=[]
    for i,(x,z,s) in enumerate([(-152,-60,2.2),(-97,-80,1.8),(-152,70,2.6),(-98,100,2.0),(-125,131,2.4),(-140,-112,1.6),(-104,40,1.5)]):
        rocks.append(sphere("Rock%d"%(i+1),(x,0.2,z),(s*1.4,s*0.9,s),"Rock",rotation=(0,i*40,0),collider_size=(s*1.2,s*0.8,s*0.9),segments=8))
    reeds=[]
    for i,(x,z) in enumerate([(-147,-30),(-147,-36),(-103,-50),(-103,60),(-146,95),(-120,127)]):
        reeds.append(cylinder("Reeds%d"%(i+1),(x,WATER_Y+0.6,z),(1.6,1.4,1.6),"GrassDark",collider=None,segments=6))
    # The shore, rocks and reeds are placed in world coordinates above, then moved under the lake.
    shore_parts=([relative_to(centre,o) for o in shore]+[relative_to(centre,o,with_rotation=True) for o in rocks]+
                 [relative_to(centre,o) for o in reeds])
    keep_clear(LAKE_WEST-8,LAKE_EAST+8,LAKE_SOUTH-8,LAKE_NORTH+8)
    return group("Lake",centre,water+[group("Shore",(0,0,0),shore_parts)])

def bridge():
    prof=[(-175,0),(-165,0.6),(-155,2),(-140,3),(-110,3),(-95,2),(-85,0.6),(-75,0)]
    parts=[]
    for i in range(len(prof)-1):
        (x0,y0),(x1,y1)=prof[i],prof[i+1]
        L=math.hypot(x1-x0,y1-y0); ang=math.degrees(math.atan2(y1-y0,x1-x0))
        mx,my=(x0+x1)/2,(y0+y1)/2
        over_water = x0>=-155 and x1<=-95
        if over_water:
            parts.append(box("Deck%d"%(i+1),(mx,my-0.45,0),(L+0.2,0.8,8.4),"Concrete",rotation=(0,0,ang),shadows=True))
        else:
            # earth ramp under the road: a sloped bank down to the ground
            hgt=max(y0,y1)+0.1
            parts.append(box("Bank%d"%(i+1),(mx,my-0.05-hgt/2,0),(L+0.2,hgt,9),"GrassDark",rotation=(0,0,ang),tag="grass",shadows=False))
        for side,zs in (("North",4.1),("South",-4.1)):
            if over_water:
                parts.append(box("Parapet%s%d"%(side,i+1),(mx,my+0.45,zs),(L+0.2,0.9,0.3),"White",rotation=(0,0,ang)))
    for i,x in enumerate([-150,-140,-125,-110,-100]):
        top=2 + (x+155)/15 if x<-140 else (3 if x<=-110 else 2+(-95-x)/15)
        for side,zs in (("N",2.5),("S",-2.5)):
            h=top-0.85-(-3.0)
            parts.append(cylinder("Pier%d%s"%(i+1,side),(x,-3.0+h/2,zs),(1.2,h,1.2),"Concrete",collider_size=(1.0,h,1.0),segments=10))
    parts.append(sign("BridgeSign",-188,-7,0,"SignGreen"))
    return group("Bridge",(0,0,0),parts)


def start_area():
    origin=(40,0,-18)
    parts=[slab("Parking",-15,15,-10,10,"Pavement",tag="street",top=0.0),
        slab("Entrance",-6,6,10,14,"Pavement",tag="street",top=0.0),
        box("ArchLeft",(-6,2.5,9),(0.5,5,0.5),"SignOrange"),
        box("ArchRight",(6,2.5,9),(0.5,5,0.5),"SignOrange"),
        box("ArchBanner",(0,4.7,9),(12.5,1.0,0.3),"SignOrange",collider=None),
        block("Clubhouse",(0,0,-6),14,4,6,"WallCream")]
    for i in range(4):
        parts.append(box("Bay%d"%(i+1),(-12+i*3.2-0.0+9.6,0.01,1.5),(0.12,0.02,5),"White",collider=None,shadows=False))
    # two more bays to the west: the parked cars of the scenery take some of the five
    for i,x in enumerate((-8.8,-5.6)):
        parts.append(box("Bay%d"%(i+5),(x,0.01,1.5),(0.12,0.02,5),"White",collider=None,shadows=False))
    parts.append(sign("StartSign",-14,8.5,0,"SignOrange"))
    keep_clear(22,58,-32,-5)
    return group("StartArea",origin,parts)

def gas_station():
    origin=(22,0,-160)
    parts=[slab("Forecourt",-18,18,-20,20,"Concrete",tag="street",top=0.0),
        box("CanopyRoof",(-6,5.4,0),(10,0.6,22),"White",children=[box("Band",(0,0,0),(10.1,0.3,22.1),"SignRed",collider=None)])]
    for i,(x,z) in enumerate([(-10,-10),(-10,10),(-2,-10),(-2,10)]):
        parts.append(box("Pillar%d"%(i+1),(x,2.55,z),(0.5,5.1,0.5),"White"))
    parts.append(box("Island",(-6,0.1,0),(2,0.2,16),"Concrete",tag="street"))
    # The pumps stand on the island facing the shop, their nozzles on the lane side.
    for nm,z in (("Pump1",5),("Pump2",-5)):
        parts.append(prefab(nm,"Prefabs/GasPump",(-6,0.2,z),rotation=(0,90,0)))
    parts.append(block("Shop",(10,0,0),10,4.2,16,"WallCream"))
    # the station shop's counter out on the forecourt, facing the pumps
    parts.append(prefab("ShopCounter","Prefabs/ShopCounter",(3.8,0,3),rotation=(0,90,0)))
    parts.append(box("ShopSign",(4.9,3.2,0),(0.2,0.8,10),"SignRed",collider=None))
    parts.append(box("PricePole",(-14,3,18),(0.4,6,0.4),"Metal",children=[box("PriceBoard",(0,2.2,0),(0.3,2,3),"SignRed",collider=None)]))
    keep_clear(0,44,-185,-135)
    return group("GasStation",origin,parts)

def oil_shop_shelf():
    # open shelves against the shop front, stocked with oil cans of two brands
    boards=[box("Board%d"%(i+1),(0,0.35+i*0.55,0),(2.6,0.05,0.5),"Wood",collider=None) for i in range(3)]
    sides=[box(nm,(x,0.85,0),(0.06,1.7,0.5),"WoodDark",collider=None) for nm,x in (("SideLeft",-1.3),("SideRight",1.3))]
    cans=[]
    for row in range(3):
        for i in range(6):
            cans.append(box("Can%d_%d"%(row+1,i+1),(-1.05+i*0.42,0.5+row*0.55,0),(0.22,0.26,0.14),"SignOrange" if (i+row)%2 else "SignBlue",collider=None))
    return box("Shelf",(-7.2,0,2.55),(2.7,0.02,0.55),"WoodDark",collider='box',collider_size=(2.7,1.7,0.55),collider_center=(0,0.85,0),children=boards+sides+cans)

def oil_counter():
    # the shop counter under an awning where the oil is sold, with the shelf behind it
    parts=[prefab("ShopCounter","Prefabs/ShopCounter",(0,0,0)),
        box("Awning",(0,3.1,0.3),(4.8,0.12,2.6),"SignOrange",collider=None),
        box("AwningPostLeft",(-2.3,1.55,-0.9),(0.12,3.1,0.12),"Metal"),
        box("AwningPostRight",(2.3,1.55,-0.9),(0.12,3.1,0.12),"Metal")]
    return group("OilCounter",(-7.2,0,0.4),parts)

def oil_shop():
    origin=(150,0,18)
    parts=[slab("Yard",-12,12,-13.5,2,"Concrete",tag="street",top=0.0),
         block("Shop",(0,0,9),18,5,12,"WallTerracotta"),
         box("GarageDoor",(-3,1.8,2.98),(5,3.6,0.1),"DarkMetal",collider=None),
         box("OilSign",(0,4.2,2.95),(8,1,0.2),"SignOrange",collider=None)]
    for i,(x,z) in enumerate([(4,1),(5.2,1),(4.6,-0.2),(7.5,1)]):
        parts.append(cylinder("Drum%d"%(i+1),(x,0.6,z),(0.9,1.2,0.9),"SignBlue" if i%2 else "SignRed",collider_size=(0.8,1.2,0.8),segments=10))
    parts.append(oil_counter())
    parts.append(oil_shop_shelf())
    parts.append(sign("OilShopSign",-11,-12,0,"SignOrange"))
    keep_clear(135,165,4,36)
    return group("OilShop",origin,parts)

def bus_stop():
    origin=(310,0,200)
    parts=[slab("Pavement",-6.3,3,-10,10,"Pavement",tag="street",top=0.0),
        box("BackWall",(1.6,1.3,0),(0.15,2.6,7),"Glass"),
        box("Roof",(0.2,2.7,0),(3,0.15,7.6),"SignGreen",collider=None),
        box("PostA",(-1.1,1.3,3.5),(0.12,2.6,0.12),"Metal",collider=None),
        box("PostB",(-1.1,1.3,-3.5),(0.12,2.6,0.12),"Metal",collider=None),
        box("Bench",(0.9,0.45,0),(0.6,0.1,5),"Wood",collider_size=(0.6,0.5,5),collider_center=(0,-0.2,0)),
        sign("BusSign",-5.5,7,90,"SignGreen",w=1.2)]
    keep_clear(303,318,188,212)
    return group("BusStop",origin,parts)

def housing_colony():
    origin=(45,0,245)
    parts=[sign("ColonyGate",-36,-75,90,"SignGreen"),
        box("GateLeft",(-38,1.5,-70),(0.8,3,0.8),"WallCream"),
        box("GateRight",(-38,1.5,-62),(0.8,3,0.8),"WallCream"),
        box("GateBeam",(-38,3.2,-66),(0.6,0.6,9),"RoofRed",collider=None),
        slab("Lane",-41,-3,-68,-64,"Pavement",tag="street",top=0.0),
        slab("InnerLane",-5,-1,-68,80,"Pavement",tag="street",top=0.0)]
    walls=["WallCream","WallBlue","WallMint","WallTerracotta"]; roofs=["RoofRed","RoofSlate"]
    n=0
    for row,x in enumerate((-16,12)):
        for j,z in enumerate((-50,-25,0,25,50,72)):
            n+=1
            parts.append(house("House%d"%n,(x,0,z),9,4.5,10,walls[(n)%4],roofs[(n//2)%2],yaw=0,door_side=1 if row==0 else -1))
            parts.append(box("Garden%d"%n,(x+(-7 if row==0 else 7),0.01,z),(4,0.02,9),"LeavesLight",collider=None,shadows=False))
    parts.append(fence("FenceWest",(-30,-80),(-30,-70)))
    parts.append(fence("FenceWest2",(-30,-60),(-30,85)))
    parts.append(fence("FenceNorth",(-30,85),(25,85)))
    parts.append(fence("FenceEast",(25,85),(25,-80)))
    parts.append(fence("FenceSouth",(25,-80),(-30,-80)))
    keep_clear(8,75,160,335)
    return group("HousingColony",origin,parts)

def garage_hut():
    origin=(460,0,38)
    parts=[slab("Yard",-9,9,-13,6,"Dirt",tag="dirt",top=0.0),
        box("BackWall",(0,1.6,4),(10,3.2,0.25),"Wood"),
        box("SideLeft",(-5,1.6,0),(0.25,3.2,8),"Wood"),
        box("SideRight",(5,1.6,0),(0.25,3.2,8),"Wood"),
        box("Roof",(0,3.4,0),(10.8,0.2,9),"RoofSlate",rotation=(8,0,0),collider=None),
        box("Workbench",(2.5,0.5,3),(3,1,0.9),"WoodDark")]
    for i in range(3):
        parts.append(cylinder("Tyre%d"%(i+1),(-3.5,0.2+i*0.35,2.8),(1.1,0.32,1.1),"DarkMetal",collider_size=(1,0.32,1),segments=12))
    parts.append(sign("GarageSign",-8,-11,0,"SignOrange"))
    keep_clear(448,472,22,48)
    return group("GarageHut",origin,parts)

def hurdle_course():
    # A dirt track west of Camp Road.
    origin=(-335,0,250)
    parts=[slab("Track",-6,6,-90,90,"Dirt",tag="dirt",top=0.0),
        box("EntryLane",(19,-0.05,-88),(30,0.1,7),"Dirt",rotation=(0,-32,0),tag="dirt",shadows=False),
        box("ExitLane",(28,-0.05,88),(44,0.1,7),"Dirt",rotation=(0,20,0),tag="dirt",shadows=False),
        fence("FenceWest",(-7,-90),(-7,90),post_every=20),
        fence("FenceEast",(7,-75),(7,75),post_every=20),
        sign("CourseSign",12,-92,0,"SignRed")]
    for i in range(9):
        z=-72+i*18; xo=-3 if i%2==0 else 3
        parts.append(box("Hurdle%d"%(i+1),(xo,0.6,z),(6,0.25,0.25),"White",tag="Hurdle",collider_size=(6,1.2,0.3),collider_center=(0,-0.0,0),children=[
            box("Stripe",(0,0,0),(2,0.27,0.27),"SignRed",collider=None),
            box("PostL",(-3,-0.3,0),(0.15,0.6,0.15),"SignRed",collider=None),
            box("PostR",(3,-0.3,0),(0.15,0.6,0.15),"SignRed",collider=None)]))
    keep_clear(-345,-300,155,345)
    return group("HurdleCourse",origin,parts)

def camp_site():
    origin=(-322,0,505)
    parts=[cylinder("Clearing",(0,-0.03,0),(26,0.08,26),"Dirt",tag="dirt",segments=24,shadows=False)]
    for i in range(8):
        a=i*math.pi/4
        parts.append(sphere("FireStone%d"%(i+1),(math.cos(a)*0.9,0.15,math.sin(a)*0.9),(0.45,0.3,0.45),"Rock",collider=None,segments=6))
    parts.append(box("FireLogs",(0,0.15,0),(1.2,0.2,0.2),"WoodDark",rotation=(0,30,0),collider=None,children=[box("Log2",(0,0,0),(1.2,0.2,0.2),"WoodDark",rotation=(0,60,0),collider=None)]))
    parts.append(cylinder("BenchLog1",(0,0.25,-3),(0.5,3,0.5),"Wood",rotation=(0,0,90),collider_size=(0.5,3,0.5),segments=8))
    parts.append(cylinder("BenchLog2",(3,0.25,0),(0.5,3,0.5),"Wood",rotation=(90,0,0),collider_size=(0.5,3,0.5),segments=8))
    parts.append(cone("OldTent",(-6,1.1,5),(4,2.2,4),"SignOrange",rotation=(0,45,0),collider_size=(2.8,2.2,2.8),segments=4))
    parts.append(box("Table",(6,0.75,5),(2,0.1,1),"Wood",collider_size=(2,0.8,1),collider_center=(0,-0.35,0)))
    parts.append(sign("CampSign",12,-8,90,"SignGreen"))
    for i,(x,z) in enumerate([(-16,-6),(-14,9),(-4,16),(9,15),(-18,2),(2,-16)]):
        parts.append(tree("Pine%d"%(i+1),x,z,kind='pine',size=1.2))
    keep_clear(-340,-304,488,522)
    return group("CampSite",origin,parts)

def hunting_ground():
    # A forest east of Camp Road.
    origin=(-215,0,470)
    parts=[sign("HuntSign",-78,-8,90,"SignRed"),
        box("Stand",(8,2,8),(2.4,0.2,2.4),"Wood",children=[
            box("LegA",(-1,-1.0,-1),(0.2,2,0.2),"WoodDark",collider=None),
            box("LegB",(1,-1.0,-1),(0.2,2,0.2),"WoodDark",collider=None),
            box("LegC",(-1,-1.0,1),(0.2,2,0.2),"WoodDark",collider=None),
            box("LegD",(1,-1.0,1),(0.2,2,0.2),"WoodDark",collider=None)],collider_size=(2.4,2.2,2.4),collider_center=(0,-0.9,0)),
        slab("Trail",-82,-10,-3,3,"Dirt",tag="dirt",top=0.0)]
    for i in range(6):
        a=i*math.pi/3
        parts.append(empty("Waypoint%d"%(i+1),(math.cos(a)*26,0,math.sin(a)*26),collider=None))
    forest=[]
    trees_made=0
    for ring,(rad,k) in enumerate(((40,14),(52,18))):
        for i in range(k):
            a=(i+0.5*ring)*2*math.pi/k+random.uniform(-0.1,0.1)
            x=math.cos(a)*rad+random.uniform(-3,3); z=math.sin(a)*rad+random.uniform(-3,3)
            if -90<x<-30 and -8<z<8: continue  # the trail in
            wx,wz=origin[0]+x,origin[2]+z
            if not clear_of_roads(wx,wz,4): continue
            trees_made+=1; forest.append(tree("Pine%d"%trees_made,x,z,kind='pine',size=random.uniform(1.0,1.5)))
    for i,(x,z) in enumerate([(-15,10),(12,-14),(20,20),(-22,-18)]):
        trees_made+=1; forest.append(tree("Pine%d"%trees_made,x,z,kind='pine',size=1.3))
    parts.append(group("Forest",(0,0,0),forest))
    keep_clear(-275,-150,410,530)
    return group("HuntingGround",origin,parts)

def water_point():
    # On the west shore, beside Lake Road.
    origin=(-180,0,16)
    parts=[slab("Pad",-5,5,-10,5,"Concrete",tag="street",top=0.0),
        cylinder("Tank",(0,4.2,2),(3,2.6,3),"SignBlue",collider_size=(2.6,2.6,2.6),segments=14),
        box("TankLegA",(-1,1.45,1),(0.2,2.9,0.2),"Metal",collider=None),
        box("TankLegB",(1,1.45,1),(0.2,2.9,0.2),"Metal",collider=None),
        box("TankLegC",(-1,1.45,3),(0.2,2.9,0.2),"Metal",collider=None),
        box("TankLegD",(1,1.45,3),(0.2,2.9,0.2),"Metal",collider=None),
        box("Tap",(0,0.6,-1.5),(0.3,1.2,0.3),"Metal",children=[box("Spout",(0,0.45,-0.3),(0.1,0.1,0.5),"Metal",collider=None)]),
        box("Trough",(0,0.3,-3),(2.4,0.6,1),"Concrete",children=[box("TroughWater",(0,0.31,0),(2.1,0.02,0.7),"Water",collider=None,shadows=False)]),
        sign("WaterSign",-4,-9,0,"SignBlue")]
    keep_clear(-188,-170,4,26)
    return group("WaterPoint",origin,parts)


def station_car_park():
    # Six bays east of the station's turn, off Station Road: the scenery parks cars in some of them.
    parts=[slab("Surface",-12,12,-7,7,"Pavement",tag="street",top=0.0),
           slab("Entrance",-20.5,-12,-1,5,"Pavement",tag="street",top=0.0)]
    for i in range(7):
        parts.append(box("Bay%d"%(i+1),(-9.6+i*3.2,0.01,-0.5),(0.12,0.02,5),"White",collider=None,shadows=False))
    keep_clear(10,38,-302,-282)
    return group("StationCarPark",(24,0,-291),parts)

def buildings():
    # High Street shops, the station and the farm.
    parts=[]
    shops=0
    for side,z in ((1,17),(-1,-17)):
        x=20 if side==1 else 64
        while x<280:
            w=random.choice([12,14,16,18]); h=random.choice([6,8,10,12]); d=14
            cx=x+w/2
            if side==1 and 132<cx<170: x+=w+4; continue   # the oil shop
            if cx+w/2>283: break
            shops+=1
            parts.append(block("Shop%d"%shops,(cx,0,z+side*(d/2-7)),w,h,d,random.choice(["WallCream","WallTerracotta","WallBlue","WallMint","WallCream"])))
            x+=w+random.choice([4,6,8])
    # pavements along High Street, each edged by a kerb on the road's side (drawn only: riders and
    # walkers cross it as before)
    for nm,x0,x1,z0,z1,edge in (("PavementNorth",14,286,4.2,9,4.0),("PavementSouth",58,286,-9,-4.2,-4.2),
                                ("PavementSouthWest",14,22,-9,-4.2,-4.2)):
        parts.append(slab(nm,x0,x1,z0,z1,"Pavement",tag="street"))
        parts.append(box(nm+"Kerb",((x0+x1)/2,0.04,edge+0.1),(x1-x0,0.08,0.2),"Concrete",collider=None,shadows=False))
    # station at the end of Station Road
    parts.append(block("StationHouse",(0,0,-322),24,6,8,"WallTerracotta"))
    parts.append(slab("Platform",-30,30,-316,-308,"Pavement",tag="street",top=0.0))
    parts.append(box("Rails",(0,0.05,-330),(200,0.1,3),"DarkMetal",collider=None,shadows=False))
    parts.append(station_car_park())
    # farm at the end of Farm Road
    parts.append(house("Barn",(630,0,6),14,7,20,"SignRed","RoofSlate",door_side=-1))
    parts.append(cylinder("Silo",(630,6,-12),(5,12,5),"Metal",collider_size=(4.4,12,4.4),segments=16,children=[sphere("SiloCap",(0,7,0),(5,3,5),"Metal",collider=None,segments=12)]))
    for i,(x0,x1,z0,z1) in enumerate([(360,440,-80,-20),(460,560,-90,-25),(380,440,40,110),(500,580,50,120)]):
        parts.append(slab("Field%d"%(i+1),x0,x1,z0,z1,"Crop" if i%2==0 else "GrassDark",tag="dirt",top=0.0,thickness=0.05))
        keep_clear(x0-2,x1+2,z0-2,z1+2)
    parts.append(fence("FarmFenceSouth",(340,-12),(590,-12),post_every=25))
    parts.append(fence("FarmFenceNorth1",(340,26),(440,31),post_every=25))
    parts.append(fence("FarmFenceNorth2",(475,31),(590,22),post_every=25))
    keep_clear(14,286,4,28); keep_clear(58,286,-28,-4); keep_clear(-30,30,-335,-305); keep_clear(610,650,-20,20)
    return group("Buildings",(0,0,0),parts)

def road_markings():
    # A white centre line along each road, drawn over the asphalt the traffic kit paves: one band
    # per road keeps it to a draw call each. Lifted 3 cm so it stays clear of the asphalt far off.
    lines=[]
    for road in roads['roads']:
        counted()
        points=[rounded((p[0],p[1]+0.03,p[2])) for p in road['points']]
        lines.append({"name":road['name'],"transform":{"position":[0,0,0]},
                      "components":[{"type":"MeshFilter","fields":{"shape":"Strip","points":points,"width":0.16}},
                                    {"type":"MeshRenderer","fields":{"materials":["Materials/White"],"castShadows":False}}]})
    return group("RoadMarkings",(0,0,0),lines)

def street_furniture():
    lamps=[]
    lamps_made=0
    for x in range(30,290,40):
        lamps_made+=1; lamps.append(lamp("LampN%d"%lamps_made,x,5.0,90))
        lamps_made+=1; lamps.append(lamp("LampS%d"%lamps_made,x+20,-5.0,-90))
    for z in range(40,380,60):
        lamps_made+=1; lamps.append(lamp("LampW%d"%lamps_made,-5,z,0))
    for z in range(-40,-290,-60):
        lamps_made+=1; lamps.append(lamp("LampE%d"%lamps_made,5,z,180))
    signs=[]
    for i,(x,z,face,col) in enumerate([(18,-9,0,"SignGreen"),(282,9,0,"SignGreen"),(-9,382,90,"SignGreen"),(309,386,90,"SignGreen"),
                                        (-286,-8,0,"SignGreen"),(-292,20,90,"SignGreen"),(318,10,0,"SignGreen"),(8,-286,90,"SignGreen")]):
        signs.append(sign("Sign%d"%(i+1),x,z,face,col))
    return group("StreetFurniture",(0,0,0),lamps+signs)

def trees():
    parts=[]
    trees_made=0
    tries=0
    while trees_made<70 and tries<5000:
        tries+=1
        x=random.uniform(-420,720); z=random.uniform(-420,620)
        if not clear_of_roads(x,z,5) or not outside_kept_clear(x,z): continue
        # thicker near the roads, where the rider sees them
        near = not clear_of_roads(x,z,40)
        if not near and random.random()<0.6: continue
        trees_made+=1; parts.append(tree("Tree%d"%trees_made,x,z))
    return group("Trees",(0,0,0),parts)

def places():
    # The named places of the missions.
    return group("Places",(0,0,0),[start_area(),gas_station(),oil_shop(),bus_stop(),housing_colony(),garage_hut(),
                                   hurdle_course(),camp_site(),hunting_ground(),water_point()])

def hunting_wood(places_group, trees_group):
    # East of its meadow the hunting ground runs on into a wood, with a glade where the deep forest
    # hunt's deer keeps. Its own random sequence leaves the rest of the map as it was.
    rng=random.Random(21)
    origin=(-215,0,470)
    glade=(-130,475)
    taken=[(t["transform"]["position"][0],t["transform"]["position"][2]) for t in trees_group["children"]]
    wood=[]
    tries=0
    while len(wood)<70 and tries<4000:
        tries+=1
        x=rng.uniform(-162,-75); z=rng.uniform(428,522)
        if math.hypot(x-glade[0],z-glade[1])<15: continue
        if not clear_of_roads(x,z,6): continue
        if any(math.hypot(x-tx,z-tz)<4.5 for tx,tz in taken): continue
        taken.append((x,z))
        s=rng.uniform(1.0,1.6); th=2.0*s
        wood.append(cylinder("WoodPine%d"%(len(wood)+1),(x-origin[0],th/2,z-origin[2]),(0.45*s,th,0.45*s),"Wood",
            rotation=(0,rng.uniform(0,360),0),collider_size=(0.45*s,th,0.45*s),segments=8,
            children=[cone("Crown",(0,th/2+3.2*s,0),(3.6*s,6.4*s,3.6*s),"Pine",collider=None,segments=8)]))
    ground=next(c for c in places_group["children"] if c["name"]=="HuntingGround")
    ground["children"].append(group("Wood",(0,0,0),wood))

def main():
    # The parts in this order: each draws from the one seeded random sequence.
    town=[ground(),lake(),bridge(),places(),buildings(),street_furniture(),trees(),road_markings()]
    hunting_wood(town[3],town[6])
    root={"name":"Town","about":"The town map around the road network of World/Roads (paved by Prefabs/Traffic): ground, hills, the lake and its bridge, the named places of the missions, buildings, trees and street furniture. Roads lie at height 0, the ground 2 cm below; grass, dirt and sand grounds carry the tags grass, dirt and sand.",
          "transform":{"position":[0,0,0]},"children":town}
    write_materials()
    json.dump(root,open(REPO+'/assets/resources/Prefabs/Town.json','w'),indent=1)
    print("objects",objects_made)
    scenery.write(REPO,town,types.SimpleNamespace(**globals()))
    # Written files take the content's layout, so a run changes only what the map changed.
    subprocess.run([sys.executable,os.path.join(REPO,'tools','format-content')],check=True,stdout=subprocess.DEVNULL)

main()
