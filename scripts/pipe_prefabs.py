#!/usr/bin/env python3
"""Writes the pipe templates of the part library (content/prefabs/pipes/ and the movable pipe
pieces in content/prefabs/parts/) and their meshes (content/assets/pipes.json).

Every pipe is a closed square duct of bore 0.6 (walls, floor and roof 0.1 thick) around a centre
line 0.4 above its root; the roof is drawn see-through so that the stream shows. The colliders are
compounds of convex pieces without friction, bends cut into segments of 7.5 degrees. Run it
again after changing a dimension; it overwrites those files."""

import json
import math
import os

BORE = 0.3      # half the inner width and height
WALL = 0.1
HALF = BORE + WALL  # half the outer width and height
SEGMENT_DEGREES = 7.5

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
meshes = {}


def r4(v):
    return round(v, 4)


def box_points(x0, x1, y0, y1, z0, z1):
    return [[r4(x), r4(y), r4(z)] for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]


def straight_pieces(length, y=0.0):
    """Floor, roof and both walls of a duct along z from -length/2 to +length/2, centre at y."""
    h = length / 2
    return [
        box_points(-HALF, HALF, y - HALF, y - BORE, -h, h),
        box_points(-HALF, HALF, y + BORE, y + HALF, -h, h),
        box_points(-HALF, -BORE, y - HALF, y + HALF, -h, h),
        box_points(BORE, HALF, y - HALF, y + HALF, -h, h),
    ]


def sector_points(cx, cz, r0, r1, a0, a1, y0, y1):
    """Hull of an annular sector about (cx, cz); angle 0 points along +z, growing towards +x."""
    pts = []
    for r in (r0, r1):
        for a in (a0, a1):
            for y in (y0, y1):
                pts.append([r4(cx + r * math.sin(a)), r4(y), r4(cz + r * math.cos(a))])
    return pts


def arc_pieces(cx, cz, radius, start_deg, sweep_deg, y=0.0):
    pieces = []
    n = max(1, round(sweep_deg / SEGMENT_DEGREES))
    for i in range(n):
        a0 = math.radians(start_deg + sweep_deg * i / n)
        a1 = math.radians(start_deg + sweep_deg * (i + 1) / n)
        ri, ro = radius - HALF, radius + HALF
        pieces.append(sector_points(cx, cz, ri, ro, a0, a1, y - HALF, y - BORE))
        pieces.append(sector_points(cx, cz, ri, ro, a0, a1, y + BORE, y + HALF))
        pieces.append(sector_points(cx, cz, ri, radius - BORE, a0, a1, y - HALF, y + HALF))
        pieces.append(sector_points(cx, cz, radius + BORE, ro, a0, a1, y - HALF, y + HALF))
    return pieces


def straight_look(name, length, y):
    """Drawn parts of a straight duct: floor and walls solid, roof see-through."""
    meshes[f"{name}Floor"] = {"shape": "box", "size": [2 * HALF, WALL, length]}
    meshes[f"{name}Wall"] = {"shape": "box", "size": [WALL, 2 * HALF, length]}
    meshes[f"{name}Roof"] = {"shape": "box", "size": [2 * HALF, WALL, length]}
    return [
        drawn("Floor", f"{name}Floor", "PipeBody", [0, y - HALF + WALL / 2, 0]),
        drawn("WallLeft", f"{name}Wall", "PipeBody", [-HALF + WALL / 2, y, 0]),
        drawn("WallRight", f"{name}Wall", "PipeBody", [HALF - WALL / 2, y, 0]),
        drawn("Roof", f"{name}Roof", "PipeGlass", [0, y + HALF - WALL / 2, 0]),
    ]


def arc_look(name, cx, cz, radius, start_deg, sweep_deg, y):
    segments = max(8, round(sweep_deg / 3))
    meshes[f"{name}Floor"] = {"shape": "tube", "innerRadius": radius - HALF, "outerRadius": radius + HALF,
                              "height": WALL, "arcDegrees": sweep_deg, "segments": segments}
    meshes[f"{name}Roof"] = dict(meshes[f"{name}Floor"])
    meshes[f"{name}Inner"] = {"shape": "tube", "innerRadius": radius - HALF, "outerRadius": radius - BORE,
                              "height": 2 * HALF, "arcDegrees": sweep_deg, "segments": segments}
    meshes[f"{name}Outer"] = {"shape": "tube", "innerRadius": radius + BORE, "outerRadius": radius + HALF,
                              "height": 2 * HALF, "arcDegrees": sweep_deg, "segments": segments}
    turn = [0, r4(start_deg), 0]
    return [
        drawn("Floor", f"{name}Floor", "PipeBody", [cx, y - HALF + WALL / 2, cz], turn),
        drawn("WallInner", f"{name}Inner", "PipeBody", [cx, y, cz], turn),
        drawn("WallOuter", f"{name}Outer", "PipeBody", [cx, y, cz], turn),
        drawn("Roof", f"{name}Roof", "PipeGlass", [cx, y + HALF - WALL / 2, cz], turn),
    ]


def drawn(name, mesh, material, position, rotation=None):
    t = {"position": [r4(v) for v in position]}
    if rotation:
        t["rotation"] = rotation
    return {"name": name, "transform": t,
            "components": [{"type": "MeshRenderer", "mesh": mesh, "sharedMaterial": material}]}


def static_pipe(name, pieces, look, extra_children=(), extra_components=()):
    return {
        "name": name,
        "layer": 8,
        "components": [{"type": "CompoundCollider", "friction": 0, "pieces": [{"points": p} for p in pieces]}, *extra_components],
        "children": [*look, *extra_children],
    }


def write(folder, name, template):
    path = os.path.join(ROOT, folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(template, f, indent=1)
        f.write("\n")


Y = 0.4  # centre line of a static pipe above its root on the floor

# Straights along z, centred on their root.
for length in (1, 2, 4, 8):
    write("prefabs/pipes", f"PipeStraight{length}",
          static_pipe(f"PipeStraight{length}", straight_pieces(length, Y), straight_look(f"PipeStraight{length}", length, Y)))

# A quarter bend in a 2 x 2 cell: in at the middle of the -z side going +z, out at the middle of the
# +x side going +x; the arc's centre is the cell's corner (1, -1).
write("prefabs/pipes", "PipeBend",
      static_pipe("PipeBend", arc_pieces(1, -1, 1, 270, 90, Y), arc_look("PipeBend", 1, -1, 1, 270, 90, Y)))

# A U-turn 2 wide: in at (-1, 0) going +z, out at (1, 0) going -z.
write("prefabs/pipes", "PipeUTurn",
      static_pipe("PipeUTurn", arc_pieces(0, 0, 1, 270, 180, Y), arc_look("PipeUTurn", 0, 0, 1, 270, 180, Y)))

# The end of a sequence's pipe: a capped duct 1 long (in at -z) whose trigger takes each ball in.
# Give its BallReceiverTriggerController the turret it reports through ("parent").
receiver_pieces = straight_pieces(1, Y) + [box_points(-HALF, HALF, 0, 2 * HALF, 0.5, 0.5 + WALL)]
meshes["PipeReceiverCap"] = {"shape": "box", "size": [2 * HALF, 2 * HALF, WALL]}
write("prefabs/pipes", "PipeReceiver", static_pipe(
    "PipeReceiver", receiver_pieces,
    straight_look("PipeReceiver", 1, Y) + [drawn("Cap", "PipeReceiverCap", "PipeMouth", [0, Y, 0.5 + WALL / 2])],
    extra_children=[{
        "name": "Receiver",
        "transform": {"position": [0, Y, 0.1]},
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.6, 0.6, 0.6]},
                       {"type": "BallReceiverTriggerController", "receiverMode": "Pipe"}],
    }]))

# A funnel into a receiver bucket: a mouth 2.4 wide at -z narrowing over 2 to the bore, then a
# closed bucket 1.6 long whose trigger counts every ball that comes in (the balls stay in it).
funnel_pieces = []
mouth, neck, length = 1.2, BORE, 2.0
for side in (-1, 1):
    # The side wall from (side*mouth, -1) to (side*neck, 1), 0.1 thick, full height.
    x0, x1 = side * (mouth + WALL), side * (neck + WALL)
    xi0, xi1 = side * mouth, side * neck
    funnel_pieces.append([[r4(x), r4(y), r4(z)] for (x, z) in ((x0, -1), (xi0, -1), (x1, 1), (xi1, 1))
                          for y in (0, 2 * HALF)])
funnel_pieces.append(box_points(-mouth - WALL, mouth + WALL, 0, WALL, -1, 1))             # floor
funnel_pieces.append(box_points(-mouth - WALL, mouth + WALL, 2 * HALF - WALL, 2 * HALF, -1, 1))  # roof
bucket_half = 0.6
bucket_pieces = [
    box_points(-bucket_half - WALL, bucket_half + WALL, 0, WALL, 1, 2.6),
    box_points(-bucket_half - WALL, bucket_half + WALL, 2 * HALF - WALL, 2 * HALF, 1, 2.6),
    box_points(-bucket_half - WALL, -bucket_half, 0, 2 * HALF, 1, 2.6),
    box_points(bucket_half, bucket_half + WALL, 0, 2 * HALF, 1, 2.6),
    box_points(-bucket_half - WALL, bucket_half + WALL, 0, 2 * HALF, 2.6, 2.6 + WALL),
    box_points(-bucket_half - WALL, -BORE, 0, 2 * HALF, 1 - WALL, 1),
    box_points(BORE, bucket_half + WALL, 0, 2 * HALF, 1 - WALL, 1),
]
meshes["PipeFunnelSide"] = {"shape": "box", "size": [WALL, 2 * HALF, r4(math.hypot(mouth - neck, length))]}
meshes["PipeFunnelFloor"] = {"shape": "box", "size": [2 * (mouth + WALL), WALL, length]}
meshes["PipeBucketFloor"] = {"shape": "box", "size": [2 * (bucket_half + WALL), WALL, 1.6]}
meshes["PipeBucketSide"] = {"shape": "box", "size": [WALL, 2 * HALF, 1.6]}
meshes["PipeBucketBack"] = {"shape": "box", "size": [2 * (bucket_half + WALL), 2 * HALF, WALL]}
meshes["PipeBucketFront"] = {"shape": "box", "size": [bucket_half - BORE + WALL, 2 * HALF, WALL]}
meshes["PipeBucketRoof"] = {"shape": "box", "size": [2 * (bucket_half + WALL), WALL, 1.6]}
meshes["PipeFunnelRoof"] = {"shape": "box", "size": [2 * (mouth + WALL), WALL, length]}
side_angle = math.degrees(math.atan2(mouth - neck, length))
front_x = (BORE + bucket_half + WALL) / 2
funnel_look = [
    drawn("SideLeft", "PipeFunnelSide", "PipeBody", [-(mouth + neck) / 2 - WALL / 2, HALF, 0], [0, r4(side_angle), 0]),
    drawn("SideRight", "PipeFunnelSide", "PipeBody", [(mouth + neck) / 2 + WALL / 2, HALF, 0], [0, r4(-side_angle), 0]),
    drawn("Floor", "PipeFunnelFloor", "PipeBody", [0, WALL / 2, 0]),
    drawn("Roof", "PipeFunnelRoof", "PipeGlass", [0, 2 * HALF - WALL / 2, 0]),
    drawn("BucketFloor", "PipeBucketFloor", "PipeMouth", [0, WALL / 2, 1.8]),
    drawn("BucketLeft", "PipeBucketSide", "PipeBody", [-bucket_half - WALL / 2, HALF, 1.8]),
    drawn("BucketRight", "PipeBucketSide", "PipeBody", [bucket_half + WALL / 2, HALF, 1.8]),
    drawn("BucketBack", "PipeBucketBack", "PipeBody", [0, HALF, 2.6 + WALL / 2]),
    drawn("BucketFrontLeft", "PipeBucketFront", "PipeBody", [-front_x, HALF, 1 - WALL / 2]),
    drawn("BucketFrontRight", "PipeBucketFront", "PipeBody", [front_x, HALF, 1 - WALL / 2]),
    drawn("BucketRoof", "PipeBucketRoof", "PipeGlass", [0, 2 * HALF - WALL / 2, 1.8]),
]
write("prefabs/pipes", "PipeFunnelBucket", static_pipe(
    "PipeFunnelBucket", funnel_pieces + bucket_pieces, funnel_look,
    extra_children=[{
        "name": "Receiver",
        "transform": {"position": [0, HALF, 1.8]},
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 0.6, 1.4]},
                       {"type": "BallReceiverTriggerController", "receiverMode": "Bucket"}],
    }]))


def ray(name, position, yaw):
    return {"name": name, "transform": {"position": [r4(v) for v in position], "rotation": [0, yaw, 0]}}


def movable_piece(name, movable, pieces, look, right, left, extra_controller):
    controller = {"type": "MovablePartController", "movableType": movable, "meshes": ["Pipe"], **extra_controller}
    return {
        "name": name,
        "transform": {"position": [0, 0.4, 0]},
        "components": [controller],
        "children": [{
            "name": "Pipe",
            "layer": 8,
            "components": [
                {"type": "CompoundCollider", "friction": 0, "pieces": [{"points": p} for p in pieces]},
                {"type": "MovablePartMeshController",
                 "rightRaycastPoints": [r["name"] for r in right],
                 "leftRaycastPoints": [l["name"] for l in left]},
            ],
            "children": [*look, *right, *left],
        }],
    }


# Movable pieces, roots at 0.4 like every part, centre line at the root's height. Their ports lie
# 1 from the pivot; static pipes that meet them should stop 1.1 away, clear of the turn.
end = 0.95
write("prefabs/parts", "RotatePipeStraight", movable_piece(
    "RotatePipeStraight", "Rotate", straight_pieces(2, 0), straight_look("MovablePipeStraight", 2, 0),
    right=[ray("Right0", (HALF, 0, end), 90), ray("Right1", (-HALF, 0, -end), -90)],
    left=[ray("Left0", (-HALF, 0, end), -90), ray("Left1", (HALF, 0, -end), 90)],
    extra_controller={"snapFrequency": 90}))
write("prefabs/parts", "RotatePipeBend", movable_piece(
    "RotatePipeBend", "Rotate", arc_pieces(1, -1, 1, 270, 90, 0), arc_look("MovablePipeBend", 1, -1, 1, 270, 90, 0),
    right=[ray("Right0", (-HALF, 0, -end), -90), ray("Right1", (end, 0, -BORE - WALL), 180)],
    left=[ray("Left0", (HALF, 0, -end), 90), ray("Left1", (end, 0, HALF), 0)],
    extra_controller={"snapFrequency": 90}))
# A straight piece 2 long on a rail across it: slid into line it joins two pipe ends.
write("prefabs/parts", "SlidePipe", movable_piece(
    "SlidePipe", "Slide", straight_pieces(2, 0), straight_look("MovablePipeStraight", 2, 0),
    right=[ray("Right0", (HALF, 0, 0.9), 90), ray("Right1", (HALF, 0, -0.9), 90)],
    left=[ray("Left0", (-HALF, 0, 0.9), -90), ray("Left1", (-HALF, 0, -0.9), -90)],
    extra_controller={"snapFrequency": 0.5, "limitMovement": True, "limitLeftMovementAmount": 2,
                      "limitRightMovementAmount": 2}))

with open(os.path.join(ROOT, "assets", "pipes.json"), "w") as f:
    json.dump({
        "materials": {
            "PipeBody": {"color": "#8FA3B8", "smoothness": 0.5},
            "PipeGlass": {"blend": "Transparent", "color": [0.75, 0.85, 0.95, 0.22], "smoothness": 0.8},
            "PipeMouth": {"shading": "Unlit", "color": "#1F2933"},
        },
        "meshes": meshes,
    }, f, indent=1)
    f.write("\n")
