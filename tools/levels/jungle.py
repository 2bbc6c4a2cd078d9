#!/usr/bin/python3
"""Writes the main chapter's levels 13 to 120 (content/levels/jungle/13.json ... 120.json).

Each level is put together from pieces (a shelf, a perch, a glass case, a crate pile, a plank
bridge, a TNT shelf, a button vault, a chain, a balloon, the moving shelves, the boulder, the
split ball's ladders and spread shelves, bare or guarded ...), placed side by side between
x = 5 and x = 18 with parameters drawn from a random generator seeded by the level number, so
the same script always writes the same files. The plan below says which pieces each level gets: a mechanic comes first alone, then with the others, and the
pieces grow harder (higher, farther, guarded) through the chapter, easier after a hard run.
A piece may carry a difficulty of its own ("glass@0.4"), drawn easier than the rest of its level
where the level would otherwise be out of three stars' reach.

    python3 tools/levels/jungle.py            # writes every level of the plan
    python3 tools/levels/jungle.py 57 58      # only those level numbers
    python3 tools/levels/jungle.py --seed 57=3   # another draw for level 57 (kept in SEEDS)

A plan is known by its number (the file number it was first written at); which plan each level
file holds is jungle-order.json ({"file number": plan number}, written by
tools/levels/jungle_curve.py, which orders the levels by their grades; a file number not in it
holds its own plan). The plan number, not the file number, seeds the draw and keys SEEDS, so a
plan moved to another file is laid out the same.

Emission is in one place (`emit`), so a change of the file format is a change there.
"""
import json
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "levels", "jungle")

# World numbers of the main chapter (DEVELOPERS.md, "Content").
GROUND = -4.5
X_MIN, X_MAX = 5.0, 18.0
BOTTLE_H = 0.64 + 0.02     # a bottle's centre above the surface it stands on
PLATFORM_T = 0.2           # half a platform's thickness
PILLAR_H = 3.0

# Redraws chosen after a solve (tools/levels/redraw_jungle.py writes it): level number -> extra
# seed, for a level whose first draw was not won, or not within three stars' reach.
SEEDS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "jungle-seeds.json")
SEEDS = {int(k): v for k, v in json.load(open(SEEDS_FILE)).items()} if os.path.exists(SEEDS_FILE) else {}
ORDER_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "jungle-order.json")


def order():
    """{file number: plan number} for the files that hold another plan than their own."""
    if not os.path.exists(ORDER_FILE):
        return {}
    return {int(k): v for k, v in json.load(open(ORDER_FILE)).items()}


def r2(v):
    return round(v + 0.0, 2)


class Level:
    """The objects of one level, with names numbered per kind."""

    def __init__(self, number, rng):
        self.number = number
        self.rng = rng
        self.children = []
        self.counts = {}
        self.notes = []
        self.mechanics = set()

    def add(self, template, kind, x, y, rotation=None, extra=None):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        o = {"template": template, "name": "%s%d" % (kind, self.counts[kind])}
        if x is not None:
            o["position"] = [r2(x), r2(y)]
        if rotation is not None:
            o["rotation"] = rotation
        if extra:
            o.update(extra)
        self.children.append(o)
        return o

    def bottle(self, x, surface, colour=None):
        colour = colour or self.rng.choice(["Green", "Green", "Brown", "Blue"])
        self.add("targets/Bottle" + colour, "Bottle", x, surface + BOTTLE_H)

    def enemy(self, x, surface):
        self.mechanics.add("enemy")
        self.add("targets/EnemyBottle", "Enemy", x, surface + BOTTLE_H)

    def platform(self, x, y):
        self.add("props/PlatformWood", "Platform", x, y)
        return y + PLATFORM_T

    def pillar_to(self, x, top):
        """Pillars stacked from the ground up to `top` (a multiple of 3 above the ground)."""
        y = GROUND + PILLAR_H / 2
        while y + PILLAR_H / 2 <= top + 1e-6:
            self.add("props/PillarWood", "Pillar", x, y)
            y += PILLAR_H

    def bottle_count(self):
        return sum(1 for c in self.children if c["template"].startswith("targets/Bottle")) + sum(
            1 for c in self.children if c["template"] in MOVING_WITH_BOTTLE)


MOVING_WITH_BOTTLE = {"targets/SwingingBottle", "targets/BobbingBottle", "targets/CirclingBottle",
                      "targets/ChainHolder", "targets/Balloon", "targets/BalloonDrift"}

# Pillar tops stand on the ground: one pillar reaches -1.5, two reach 1.5.
PILLAR_TOPS = [-1.5, 1.5]


# ---- pieces: each takes the level, its left edge and a difficulty d in 0..1, returns its width ----

def shelf(L, x0, d, width=4.0):
    """A plain shelf with two or three bottles; higher with d; a tower under it when low."""
    x = x0 + 2.0
    rng = L.rng
    if rng.random() < 0.35:
        top = -1.5
        L.pillar_to(x, top)
        s = L.platform(x, top + PLATFORM_T)
    else:
        s = L.platform(x, r2(rng.uniform(-2.4, -0.6) + d * rng.uniform(0.5, 3.5)))
    offs = rng.choice([[-1.2, 1.2], [-0.8, 0.8], [-1.3, 0.0, 1.3], [0.4, 1.4], [-1.4, 1.4]])
    for o in offs:
        L.bottle(x + o, s)
    return 4.0


def perch(L, x0, d):
    """A bottle alone on a pillar's top, or two pillars well apart, the far one as high or
    higher (a low one behind a high one would be out of reach); a small target."""
    rng = L.rng
    L.mechanics.add("perch")
    n = 1 if rng.random() < 0.6 else 2
    top = PILLAR_TOPS[1] if rng.random() < 0.3 + 0.5 * d else PILLAR_TOPS[0]
    for i in range(n):
        x = x0 + 0.4 + 2.2 * i
        t = top if i == 0 else (PILLAR_TOPS[1] if rng.random() < 0.5 else top)
        L.pillar_to(x, t)
        L.bottle(x, t)
    return 0.8 + 2.2 * (n - 1)


def high_perch(L, x0, d):
    """A short shelf floating high, one bottle at its far end."""
    x = x0 + 2.0
    s = L.platform(x, r2(L.rng.uniform(1.5, 3.2)))
    L.bottle(x + 1.5, s)
    if L.rng.random() < 0.5:
        L.bottle(x - 1.5, s)
    return 4.0


def glass_case(L, x0, d):
    """Bottles on a shelf behind a pane on the sling's side; harder: a roof, a second pane."""
    rng = L.rng
    L.mechanics.add("glass")
    x = x0 + 2.2
    y = r2(rng.uniform(-2.2, 0.5) + d * 1.5)
    s = L.platform(x, y)
    L.add("targets/GlassPane", "Glass", x - 1.8, s + 1.25)
    n = 2 if d < 0.5 else 3
    for o in ([0.2, 1.4] if n == 2 else [-0.5, 0.5, 1.5]):
        L.bottle(x + o, s)
    if d > 0.45 and rng.random() < 0.6:
        L.platform(x, s + 2.7)
    if d > 0.6 and rng.random() < 0.5:
        L.add("targets/GlassPane", "Glass", x, s + 1.25)
    return 4.4


def crate_pile(L, x0, d):
    """Bottles on crates on a shelf: a pyramid, a column or a row."""
    rng = L.rng
    L.mechanics.add("crates")
    x = x0 + 2.0
    s = L.platform(x, r2(rng.uniform(-2.6, -1.0) + d * 1.2))
    kind = rng.choice(["pyramid", "column", "row", "step"])
    if kind == "pyramid":
        for o in (-0.55, 0.55):
            L.add("targets/Crate", "Crate", x + o, s + 0.5)
        L.add("targets/Crate", "Crate", x, s + 1.5)
        L.bottle(x, s + 2.0)
        L.bottle(x - 1.4, s)
        L.bottle(x + 1.4, s)
    elif kind == "column":
        h = 2 if d < 0.5 else 3
        for i in range(h):
            L.add("targets/Crate", "Crate", x + 0.6, s + 0.5 + i)
        L.bottle(x + 0.6, s + h)
        L.bottle(x - 0.9, s)
    elif kind == "row":
        for o in (-1.05, 0.0, 1.05):
            L.add("targets/Crate", "Crate", x + o, s + 0.5)
        for o in (-1.05, 1.05):
            L.bottle(x + o, s + 1.0)
    else:
        L.add("targets/Crate", "Crate", x - 0.9, s + 0.5)
        L.add("targets/Crate", "Crate", x + 0.1, s + 0.5)
        L.add("targets/Crate", "Crate", x + 0.1, s + 1.5)
        L.bottle(x - 0.9, s + 1.0)
        L.bottle(x + 0.1, s + 2.0)
        L.bottle(x + 1.4, s)
    return 4.0


def plank_bridge(L, x0, d):
    """Bottles on a loose plank laid across two pillars: touch the plank and it goes."""
    rng = L.rng
    L.mechanics.add("planks")
    x = x0 + 1.6
    top = PILLAR_TOPS[1] if d > 0.5 and rng.random() < 0.5 else PILLAR_TOPS[0]
    for o in (-1.4, 1.4):
        L.pillar_to(x + o, top)
    L.add("targets/WoodPlank", "Plank", x, top + 0.15)
    n = rng.choice([2, 3])
    for o in ([-0.6, 0.6] if n == 2 else [-0.8, 0.0, 0.8]):
        L.bottle(x + o, top + 0.29)
    return 3.4


def tnt_shelf(L, x0, d, guard=False):
    """A TNT box among bottles on a shelf; with a guard, an enemy bottle stands before it."""
    rng = L.rng
    L.mechanics.add("tnt_guard" if guard else "tnt")
    x = x0 + 2.0
    s = L.platform(x, r2(rng.uniform(-2.0, 0.0) + d * 1.5))
    tx = x + rng.choice([-0.2, 0.3, 0.6])
    L.add("targets/Tnt", "Tnt", tx, s + 0.49)
    L.bottle(tx - 1.0, s)
    L.bottle(tx + 1.0, s)
    if guard:
        L.enemy(x - 1.7, s)
    elif rng.random() < 0.5:
        # a second shelf above, in the blast's reach
        s2 = L.platform(x + 0.8, s + 2.4)
        L.bottle(x + 1.6, s2)
        return 4.8
    return 4.0


def button_vault(L, x0, d):
    """Bottles between a floor and a roof behind a gate; the button on the roof opens it."""
    rng = L.rng
    L.mechanics.add("button")
    x = x0 + 2.2
    y = r2(rng.uniform(-2.0, -0.8) + d * 1.0)
    s = L.platform(x, y)
    roof = y + 2.7
    L.platform(x, roof)
    L.add("targets/Lid", "Gate", x - 2.2, s + 1.25, rotation=90,
          extra={"set": {"MoveLid": {"target": [r2(x - 2.2), r2(s + 1.25 - 3.0)]}}})
    bx = x + rng.choice([-1.0, 0.0, 1.2])
    L.add("targets/RedButton", "Button", bx, roof + 0.38)
    for o in ([-0.8, 0.0, 0.8] if d > 0.4 else [-0.6, 0.6]):
        L.bottle(x + o, s)
    return 4.4


def trapdoor(L, x0, d):
    """Bottles on a lid held between two pillars; a button elsewhere drops the lid away."""
    rng = L.rng
    L.mechanics.add("button")
    x = x0 + 1.4
    top = PILLAR_TOPS[1] if d > 0.55 and rng.random() < 0.5 else PILLAR_TOPS[0]
    for o in (-1.2, 1.2):
        L.pillar_to(x + o, top)
    L.add("targets/Lid", "Lid", x, top - 0.14,
          extra={"set": {"MoveLid": {"target": [r2(x), r2(top - 0.14 - 3.0)]}}})
    for o in (-0.5, 0.5):
        L.bottle(x + o, top)
    return 2.8


def button_perch(L, x0, d):
    """The red button on a pillar of its own (for the trapdoor)."""
    top = PILLAR_TOPS[1] if d > 0.5 else PILLAR_TOPS[0]
    L.pillar_to(x0 + 0.4, top)
    L.add("targets/RedButton", "Button", x0 + 0.4, top + 0.18)
    return 0.8


def chain(L, x0, d):
    """A bottle hanging on a chain under a roof, more bottles on the roof."""
    rng = L.rng
    L.mechanics.add("chain")
    x = x0 + 2.0
    roof = r2(rng.uniform(2.6, 3.8))
    s = L.platform(x, roof)
    L.add("targets/ChainHolder", "Chain", x + rng.choice([-0.8, 0.0, 0.8]), roof - 0.4)
    for o in rng.choice([[-1.4, 1.4], [1.3], [-1.3]]):
        L.bottle(x + o, s)
    return 4.0


def balloon(L, x0, d, drift=False):
    """A bottle carried up by a balloon: hit its chain before the balloon gets away."""
    rng = L.rng
    L.mechanics.add("balloon")
    x = x0 + 0.5
    if drift:
        L.add("targets/BalloonDrift", "Balloon", x, r2(rng.uniform(1.5, 3.0)))
    else:
        L.add("targets/Balloon", "Balloon", x, r2(rng.uniform(-0.6, 0.5)))
    return 1.0


def swinging(L, x0, d):
    L.mechanics.add("swing")
    L.add("targets/SwingingBottle", "Swinging", x0 + 2.1, r2(L.rng.uniform(-1.5, 1.5) + d))
    return 4.2


def bobbing(L, x0, d):
    L.mechanics.add("bob")
    L.add("targets/BobbingBottle", "Bobbing", x0 + 0.6, r2(L.rng.uniform(-1.5, 1.0) + d))
    return 1.2


def circling(L, x0, d):
    L.mechanics.add("circle")
    cx = x0 + 2.6
    L.add("targets/CirclingBottle", "Circling", cx + 2.0, 0.0,
          extra={"set": {"CircularMotion": {"factorToPlus": r2(cx),
                                            "currentAngle": r2(L.rng.uniform(0.0, 6.28))}}})
    return 5.2


def boulder(L, x0, d):
    """The heavy ball on a high shelf at the sling's end; knocked along, it sweeps the bottles."""
    rng = L.rng
    L.mechanics.add("boulder")
    x = x0 + 2.0
    s = L.platform(x, r2(rng.uniform(0.2, 2.2)))
    L.add("props/BigBall", "Boulder", x - 1.4, s + 0.6)
    L.bottle(x + 0.2, s)
    L.bottle(x + 1.4, s)
    return 4.0


def big_ball_drop(L, x0, d):
    """The big ball on a high ledge over a low shelf: nudge it off and it lands on the bottles."""
    rng = L.rng
    L.mechanics.add("bigball")
    x = x0 + 3.6
    low = r2(rng.uniform(-2.6, -1.6))
    s = L.platform(x + 0.6, low)
    for o in (-0.2, 0.7, 1.6):
        L.bottle(x + o, s)
    ledge = low + rng.uniform(3.4, 4.4)
    L.platform(x - 1.6, r2(ledge))
    L.add("props/BigBall", "BigBall", x - 0.1, r2(ledge + 0.8))
    return 6.2


def impulse_tnt(L, x0, d):
    """A hovering ball sways over a TNT shelf: knock it down onto the box."""
    L.mechanics.add("impulse")
    L.mechanics.add("tnt")
    x = x0 + 2.0
    s = L.platform(x, r2(L.rng.uniform(-2.2, -1.0)))
    L.add("targets/Tnt", "Tnt", x, s + 0.49)
    L.enemy(x - 1.6, s)
    L.bottle(x - 0.9, s)
    L.bottle(x + 1.0, s)
    L.add("props/ImpulseBall", "Hoverer", x - 1.2, r2(s + 3.6))
    return 4.0


def impulse_button(L, x0, d):
    """A hovering ball sways over a vault's roof: knock it down onto the button."""
    L.mechanics.add("impulse")
    w = button_vault(L, x0, d)
    roof = [c for c in L.children if c["template"] == "props/PlatformWood"][-1]["position"]
    L.add("props/ImpulseBall", "Hoverer", roof[0] - 1.8, r2(roof[1] + 2.6))
    return w


def enemy_shelf(L, x0, d):
    """Bottles with an enemy bottle between them: hit the bottles, not the enemy."""
    rng = L.rng
    x = x0 + 2.0
    s = L.platform(x, r2(rng.uniform(-2.0, 0.5) + d))
    layout = rng.choice(["front", "middle", "top"])
    if layout == "front":
        L.enemy(x - 1.5, s)
        L.bottle(x + 0.2, s)
        L.bottle(x + 1.4, s)
    elif layout == "middle":
        L.bottle(x - 1.3, s)
        L.enemy(x, s)
        L.bottle(x + 1.3, s)
    else:
        L.bottle(x - 1.2, s)
        L.bottle(x + 1.4, s)
        s2 = L.platform(x + 0.4, s + 2.2)
        L.enemy(x - 1.0, s2)
        L.bottle(x + 1.8, s2)
    return 4.0


def split_ladder(L, x0, d):
    """Three bottles on three shelves one above the other, a little apart: one split ball's
    three pieces can take them all, one ball takes one."""
    rng = L.rng
    L.mechanics.add("split")
    x = x0 + 2.8
    base = r2(rng.uniform(-2.8, -1.8))
    gap = rng.uniform(2.2, 2.7)
    lean = rng.uniform(-0.8, 0.8)
    for i in range(3):
        px = x + lean * (i - 1)
        s = L.platform(px, r2(base + gap * i))
        L.bottle(px + 1.5, s)
    return 4.0 + abs(lean) * 2


def split_fan(L, x0, d):
    """Three bottles at three heights over one spot of ground: a pillar's top, two stacked
    pillars' top and a high shelf; the split's three pieces reach all three."""
    rng = L.rng
    L.mechanics.add("split")
    x = x0 + 0.4
    L.pillar_to(x, PILLAR_TOPS[0])
    L.bottle(x, PILLAR_TOPS[0])
    x2 = x + rng.uniform(1.2, 2.0)
    L.pillar_to(x2, PILLAR_TOPS[1])
    L.bottle(x2, PILLAR_TOPS[1])
    s = L.platform(x2 + 1.4 + rng.uniform(0.0, 0.8), r2(rng.uniform(3.6, 4.2)))
    L.bottle(L.children[-1]["position"][0] + 1.5, s)
    return 5.6


def split_gallery(L, x0, d):
    """Three shelves one above the other, leaning the other way from the ladder's, two bottles at
    the far end of each: the split's pieces sweep the three shelves at once."""
    rng = L.rng
    L.mechanics.add("split")
    x = x0 + 2.5
    base = r2(rng.uniform(-2.8, -2.2))
    gap = rng.uniform(2.45, 2.75)
    lean = rng.choice([-1, 1]) * rng.uniform(0.3, 0.5)
    for i in range(3):
        px = x + lean * (i - 1)
        s = L.platform(px, r2(base + gap * i))
        L.bottle(px + 0.7, s)
        L.bottle(px + 1.6, s)
    return 5.0


def split_crates(L, x0, d):
    """Three tiers, each bottle standing on a crate: knock the crates or the bottles."""
    rng = L.rng
    L.mechanics.add("split")
    L.mechanics.add("crates")
    x = x0 + 2.0
    base = r2(rng.uniform(-2.8, -2.2))
    gap = rng.uniform(2.9, 3.1)
    for i in range(3):
        px = x + rng.uniform(-0.4, 0.4)
        s = L.platform(px, r2(base + gap * i))
        L.add("targets/Crate", "Crate", px + 1.3, s + 0.5)
        L.bottle(px + 1.3, s + 1.0)
    return 4.8


# The split throws (tools/levels/split_throws.json): grid shots of the solver's first turn, split
# `split` frames after the release, with the paths their three pieces took in the game (lowest
# first) and the marks along each path where a bottle at the far end of a shelf, hit by that
# piece alone, came down ([x, y, h]: the piece's centre h above the shelf). They were read off a
# trace of the pieces' positions in every physics step, taken once with the game of the day.
SPLIT_THROWS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "split_throws.json")
SHELF_LEFT, SHELF_RIGHT = 3.5, 0.5  # a shelf's reach from its bottle: 1.5 off its centre


def spread_boxes(mark):
    """The shelf and the bottle a mark stands for, as boxes (x0, y0, x1, y1)."""
    x, y, h = mark
    s = y - h
    return [(x - SHELF_LEFT, s - 2 * PLATFORM_T, x + SHELF_RIGHT, s), (x - 0.22, s, x + 0.22, s + 1.3)]


def boxes_meet(a, b, margin=0.4):
    return not (a[2] + margin < b[0] or b[2] + margin < a[0] or a[3] + margin < b[1] or b[3] + margin < a[1])


def path_blocked(path, to_x, boxes):
    """Whether a piece on `path` meets one of `boxes` before it gets to x = to_x."""
    for x, y in path:
        if x >= to_x - 0.25:
            return False
        if any(b[0] - 0.3 <= x <= b[2] + 0.3 and b[1] - 0.3 <= y <= b[3] + 0.3 for b in boxes):
            return True
    return True


ROOF_WIDTH = 4.0     # a roof is a platform
ROOF_REACH = 2.5     # how far a roof reaches back from its bottle towards the sling
ROOF_ROOM = 0.45     # from a piece's centre to the roof it flies under: its radius and a little
GUARD_BACK = 3.0     # an enemy bottle's distance before the bottle it guards
GUARD_ROOM = 0.35    # from a piece's centre down to the guard it flies over
GROUND_GUARD = 0.6   # an enemy bottle on the ground this far before the low shelf's left end


def roof_box(path, mark):
    """A roof over a mark's bottle: its underside clear of the bottle, and of the piece's path all
    the way in under it, so the piece still gets there while a ball that comes down steeply from
    above meets the roof."""
    x, y, h = mark
    under = y - h + 1.3 + 0.25
    for px, py in path:
        if x - ROOF_REACH - 0.3 <= px <= x:
            under = max(under, py + ROOF_ROOM)
    return (x - ROOF_REACH, under, x - ROOF_REACH + ROOF_WIDTH, under + 2 * PLATFORM_T)


def guard_box(path, mark):
    """An enemy bottle on the shelf before a mark's bottle, if the piece flies over it (a ball that
    comes in flat meets it and loses the level), or None."""
    x, y, h = mark
    s, gx = y - h, x - GUARD_BACK
    box = (gx - 0.22, s, gx + 0.22, s + 1.3)
    for px, py in path:
        if abs(px - gx) <= 0.22 + GUARD_ROOM and py - GUARD_ROOM <= box[3]:
            return None
    return box


def ground_guard_box(mark):
    """An enemy bottle on the ground before the low shelf (a ball that falls short and rolls on
    meets it), which the pieces must fly over."""
    gx = mark[0] - SHELF_LEFT - GROUND_GUARD
    return (gx - 0.22, GROUND, gx + 0.22, GROUND + 1.3)


def layout_fits(paths, picked, boxes):
    """Whether shelves (with what stands on and over them) keep apart, each piece flies clear of the
    others' to its own bottle, and each bottle falls clear of what stands below."""
    if any(boxes_meet(p, q) for i in range(3) for j in range(i) for p in boxes[i] for q in boxes[j]):
        return False
    for i in range(3):
        others = [box for j in range(3) if j != i for box in boxes[j]]
        x, s = picked[i][0], picked[i][1] - picked[i][2]
        below = [box for j in range(3) if j != i for box in (boxes[j][:1] + boxes[j][2:])]
        if path_blocked(paths[i], x, others) or any(
                b[3] < s and b[2] > x + 0.2 and b[0] < x + 1.8 for b in below):
            return False
    return True


def guard_choices(path, mark, low):
    """A guarded shelf's guards, strongest first, as [roof, enemy on the shelf, enemy on the ground]
    (a box or None each): a roof over the bottle, an enemy bottle before it where the piece flies
    over it, and before the low shelf an enemy bottle on the ground."""
    roof, guard = roof_box(path, mark), guard_box(path, mark)
    ground = ground_guard_box(mark) if low else None
    out = [[r, g, e] for r in (roof, None) for g in ((guard, None) if guard else (None,))
           for e in ((ground, None) if ground else (None,))]
    return sorted(out, key=lambda c: -sum(box is not None for box in c))


def spread_layouts(throw, guarded=False):
    """Every choice of one mark per piece that fits (layout_fits), as [mark, ...]. `guarded`: each
    shelf guarded as strongly as fits (guard_choices), the low one by two enemy bottles and the
    others by a roof at the least, as [(mark, roof, guard, ground guard), ...]."""
    paths, marks = throw["paths"], throw["marks"]
    out = []
    for a in marks[0]:
        for b in marks[1]:
            for c in marks[2]:
                picked = [a, b, c]
                shelves = [spread_boxes(m) for m in picked]
                if not layout_fits(paths, picked, shelves):
                    continue
                if not guarded:
                    out.append(picked)
                    continue
                choices = [guard_choices(paths[i], m, i == 0) for i, m in enumerate(picked)]
                sets = sorted(([p, q, r] for p in choices[0] for q in choices[1] for r in choices[2]),
                              key=lambda g: -sum(box is not None for c in g for box in c))
                for g in sets:  # guards only add to what stands in the way: the plain layout fits
                    extra = [[box for box in g[i] if box is not None] for i in range(3)]
                    if layout_fits(paths, picked, [shelves[i] + extra[i] for i in range(3)]):
                        # At the least the low shelf's two enemy bottles and the others' roofs.
                        if g[0][1] and g[0][2] and g[1][0] and g[2][0]:
                            out.append([(picked[i],) + tuple(g[i]) for i in range(3)])
                        break
    return out


FAR_PERCH_X = (14.5, 17.6)  # where a lone bottle on a pillar may stand beyond a guarded spread
PERCHES_APART = 1.6


def far_perches(throw, layout):
    """Where a lone bottle on a pillar may stand beyond a guarded spread's shelves, out of the
    pieces' ways and of what falls from the shelves: [(x, pillar top), ...]."""
    paths = throw["paths"]
    shelves = [spread_boxes(m[0]) + [b for b in m[1:] if b] for m in layout]
    out = []
    for i in range(int((FAR_PERCH_X[1] - FAR_PERCH_X[0]) / 0.2 + 1e-6) + 1):
        x = r2(FAR_PERCH_X[0] + 0.2 * i)
        for top in PILLAR_TOPS:
            boxes = [(x - 0.2, GROUND, x + 0.2, top), (x - 0.22, top, x + 0.22, top + 1.3)]
            if any(boxes_meet(p, q) for p in boxes for sh in shelves for q in sh):
                continue
            if any(path_blocked(paths[j], layout[j][0][0], boxes) for j in range(3)):
                continue
            if any(m[0][0] + 0.2 < x + 0.22 and x - 0.22 < m[0][0] + 1.8 for m in layout):
                continue  # under a shelf's bottle as it falls
            out.append((x, top))
    return out


THROWS = json.load(open(SPLIT_THROWS))
LAYOUTS = {}  # {guarded: {throw: its layouts}}


def apart(spots):
    """Whether two of the spots stand PERCHES_APART apart."""
    return bool(spots) and max(p[0] for p in spots) - min(p[0] for p in spots) >= PERCHES_APART


def throw_layouts(guarded):
    """{throw: its spread layouts}, worked out once a run."""
    if guarded not in LAYOUTS:
        LAYOUTS[guarded] = {k: spread_layouts(THROWS[k], guarded) for k in THROWS}
    return LAYOUTS[guarded]


def split_spread(L, x0, d, guarded=False, perch=False):
    """Three shelves set far apart, low and near, in the middle, high and far, one bottle at the far
    end of each, on the paths of one split throw: its three pieces take a shelf each, where a
    single ball takes one. The low shelf may stand nearer than x = 5: the lowest piece comes down
    soon. `guarded` (the guarded spread): a roof hangs low over a bottle, an enemy bottle stands
    before it and on the ground before the low shelf, where they leave the pieces their way in, so
    that only a piece on the throw's own path gets there. `perch`: two lone bottles on pillars
    beyond, for a shot of their own."""
    rng = L.rng
    L.mechanics.add("split")
    layouts = throw_layouts(guarded)
    # (Not every throw has room for guarded shelves.)
    throw = rng.choice([k for k in sorted(layouts) if layouts[k]])
    layout = rng.choice(layouts[throw])
    if perch:
        L.mechanics.add("perch")
        while not apart(far_perches(THROWS[throw], layout)):
            layout = rng.choice(layouts[throw])
    for m in layout:
        (x, y, h), roof, guard, ground = m if guarded else (m, None, None, None)
        if ground:
            L.enemy((ground[0] + ground[2]) / 2, GROUND)
        s = L.platform(x - 1.5, r2(y - h - PLATFORM_T))
        if guard:
            L.enemy(x - GUARD_BACK, s)
        L.bottle(x, s)
        if roof:
            L.platform((roof[0] + roof[2]) / 2, r2(roof[1] + PLATFORM_T))
    if perch:
        # Two of them, apart: one ball seldom takes both, so without the split the level takes
        # more shots than with it.
        spots = far_perches(THROWS[throw], layout)
        x, top = rng.choice(spots)
        while not [p for p in spots if abs(p[0] - x) >= PERCHES_APART]:
            x, top = rng.choice(spots)
        x2, top2 = rng.choice([p for p in spots if abs(p[0] - x) >= PERCHES_APART])
        L.pillar_to(x, top)
        L.bottle(x, top)
        L.pillar_to(x2, top2)
        L.bottle(x2, top2)
    return X_MAX - X_MIN


PIECES = {
    "shelf": shelf, "perch": perch, "high": high_perch, "glass": glass_case, "crates": crate_pile,
    "planks": plank_bridge, "tnt": tnt_shelf, "tntg": lambda L, x, d: tnt_shelf(L, x, d, True),
    "vault": button_vault, "trap": trapdoor, "bperch": button_perch, "chain": chain,
    "balloon": balloon, "drift": lambda L, x, d: balloon(L, x, d, True), "swing": swinging,
    "bob": bobbing, "circle": circling, "boulder": boulder, "bigball": big_ball_drop,
    "impulse": impulse_tnt, "enemy": enemy_shelf, "ladder": split_ladder, "fan": split_fan,
    "gallery": split_gallery, "stack": split_crates, "impulseb": impulse_button,
    "spread": split_spread, "spreadg": lambda L, x, d: split_spread(L, x, d, True),
    "spreadp": lambda L, x, d: split_spread(L, x, d, True, True),
}

# The room each piece takes along x (its widest draw).
WIDTH = {
    "shelf": 4.0, "perch": 3.0, "high": 4.0, "glass": 4.4, "crates": 4.0, "planks": 3.4, "tnt": 4.8,
    "tntg": 4.0, "vault": 4.4, "trap": 2.8, "bperch": 0.8, "chain": 4.0, "balloon": 1.0, "drift": 1.0,
    "swing": 4.2, "bob": 1.2, "circle": 5.2, "boulder": 4.0, "bigball": 6.2, "impulse": 4.0,
    "enemy": 4.0, "ladder": 5.6, "fan": 6.4, "gallery": 5.0, "stack": 4.8, "impulseb": 4.4,
    "spread": X_MAX - X_MIN, "spreadg": X_MAX - X_MIN, "spreadp": X_MAX - X_MIN,
}

# Scenery that a level may add: the river under the bridges, fog drifting over the jungle.
DECOR = {"river": ("props/Waves", "Waves"), "fog": ("props/Fog", "Fog")}

# The plan: level number -> (pieces left to right, difficulty, scenery, what the level is about).
PLAN = {}


def plan(number, pieces, d, decor=(), note="", gap=0.0):
    """`gap`: the least room between two pieces, where what falls from one must not land on the next."""
    PLAN[number] = (pieces, d, decor, note, gap)


def build_plan():
    # 13-30: each mechanic again, first alone beside plain shelves, five balls.
    plan(13, ["perch", "shelf"], 0.1, (), "Two lone bottles on pillars, a shelf behind them.")
    plan(14, ["glass", "high"], 0.15, (), "A glass case low, a high shelf beyond it.")
    plan(15, ["crates", "perch"], 0.2, (), "A crate pile and a bottle on a pillar.")
    plan(16, ["planks", "shelf"], 0.2, ("river",), "A plank bridge over the river and a shelf.")
    plan(17, ["tnt", "perch"], 0.25, (), "A TNT shelf: one good hit clears it.")
    plan(18, ["shelf", "shelf"], 0.1, (), "A breather: two shelves at two heights.")
    plan(19, ["enemy", "perch"], 0.3, (), "An enemy bottle among the bottles: hit around it.")
    plan(20, ["tntg"], 0.3, (), "TNT behind a guard: lob the ball over the enemy bottle.")
    plan(21, ["vault", "perch"], 0.3, (), "A gated vault with its button on the roof.")
    plan(22, ["chain", "shelf"], 0.3, (), "A hanging bottle under a roof, a shelf below.")
    plan(23, ["shelf", "balloon", "perch"], 0.3, (), "A balloon lifts a bottle away.")
    plan(24, ["swing", "perch"], 0.3, (), "A swinging shelf and a pillar.")
    plan(25, ["bob", "shelf"], 0.25, (), "A bobbing shelf in front of a high shelf.")
    plan(26, ["circle", "perch"], 0.3, (), "A bottle going round, another on a pillar.")
    plan(27, ["boulder", "shelf"], 0.3, (), "The boulder on a high shelf.")
    plan(28, ["impulse", "perch"], 0.35, (), "A hovering ball over a guarded TNT.")
    plan(29, ["bigball"], 0.35, (), "The big ball on a ledge over a low shelf.")
    plan(30, ["shelf", "high"], 0.15, ("fog",), "A breather in the fog.")
    # 31-40: six balls, two mechanics together.
    plan(31, ["glass", "crates"], 0.35, (), "Glass and crates.")
    plan(32, ["planks", "perch", "glass"], 0.4, ("river",), "A bridge, a pillar, a glass case.")
    plan(33, ["tnt", "enemy"], 0.4, (), "TNT and an enemy shelf.")
    plan(34, ["perch", "perch", "shelf"], 0.2, (), "A breather: pillars and a shelf.")
    plan(35, ["glass", "vault"], 0.38, (), "A glass case and a vault.", gap=2.0)
    plan(36, ["bperch", "trap", "perch"], 0.4, (), "A trapdoor opened by a button on a pillar.")
    plan(37, ["chain", "crates"], 0.45, (), "A chain over a crate pile.")
    plan(38, ["swing", "bob", "high"], 0.45, (), "A swinging and a bobbing shelf.")
    plan(39, ["shelf", "circle"], 0.3, ("fog",), "A shelf and a circling bottle in the fog.")
    plan(40, ["boulder", "planks"], 0.5, ("river",), "The boulder over a plank bridge.")
    # 41-60: seven balls, three pieces, harder.
    plan(41, ["glass", "tntg"], 0.5, (), "A glass case and a guarded TNT.")
    plan(42, ["crates", "crates"], 0.45, (), "Two crate piles.")
    plan(43, ["perch", "balloon", "glass"], 0.5, (), "A balloon between a pillar and glass.")
    plan(44, ["shelf", "perch"], 0.2, (), "A breather.")
    plan(45, ["enemy", "vault"], 0.55, (), "An enemy shelf and a vault.")
    plan(46, ["planks", "chain"], 0.5, ("river",), "A bridge and a chain over the river.")
    plan(47, ["swing", "crates"], 0.55, (), "A swinging shelf before a crate pile.")
    plan(48, ["impulseb", "glass"], 0.55, (), "A hovering ball over the button of a vault, and glass.")
    plan(49, ["bigball", "perch"], 0.5, (), "The big ball and a pillar.")
    plan(50, ["perch", "high"], 0.25, ("fog",), "A breather in the fog.")
    plan(51, ["bob", "tnt", "perch"], 0.55, (), "A bobbing shelf and a TNT shelf.")
    plan(52, ["glass", "glass"], 0.6, (), "Two glass cases.")
    plan(53, ["circle", "enemy"], 0.6, (), "A circling bottle and an enemy shelf.")
    plan(54, ["bperch", "trap", "crates"], 0.6, (), "A trapdoor and crates.")
    plan(55, ["perch", "shelf"], 0.3, (), "A breather.")
    plan(56, ["drift", "chain"], 0.55, (), "A drifting balloon and a chain.")
    plan(57, ["boulder", "glass"], 0.6, (), "The boulder and glass.")
    plan(58, ["planks", "tntg"], 0.65, ("river",), "A bridge and a guarded TNT.")
    plan(59, ["vault", "swing"], 0.65, (), "A vault and a swinging shelf.")
    plan(60, ["shelf", "crates"], 0.3, ("fog",), "A breather.")
    # 61-70: six balls.
    plan(61, ["enemy", "glass", "perch"], 0.6, (), "Enemy, glass and a pillar.", gap=1.2)
    plan(62, ["bob", "circle"], 0.6, (), "Bobbing and circling.")
    plan(63, ["impulse", "crates"], 0.65, (), "A hovering ball and crates.")
    plan(64, ["perch", "shelf"], 0.3, (), "A breather.")
    plan(65, ["chain", "glass"], 0.7, (), "A chain and a glass case.")
    plan(66, ["bigball", "enemy"], 0.7, (), "The big ball and an enemy shelf.")
    plan(67, ["planks", "planks"], 0.6, ("river",), "Two bridges over the river.")
    plan(68, ["tnt", "balloon", "high"], 0.7, (), "TNT, a balloon and a high shelf.")
    plan(69, ["shelf", "perch"], 0.35, ("fog",), "A breather.")
    plan(70, ["vault", "crates"], 0.7, (), "A vault and crates.")
    # 71-80: seven balls, three pieces.
    plan(71, ["swing", "glass", "perch"], 0.7, (), "Swinging shelf, glass and a pillar.")
    plan(72, ["boulder", "enemy"], 0.75, (), "The boulder and an enemy shelf.")
    plan(73, ["bperch", "trap", "glass@0.4"], 0.75, (), "A trapdoor and glass.")
    plan(74, ["high", "perch"], 0.35, (), "A breather.")
    plan(75, ["circle", "tntg"], 0.75, (), "A circling bottle and a guarded TNT.")
    plan(76, ["chain", "planks"], 0.75, ("river",), "A chain over a bridge.")
    plan(77, ["crates", "enemy", "perch"], 0.8, (), "Crates, enemy and a pillar.")
    plan(78, ["drift", "glass"], 0.75, (), "A drifting balloon and glass.")
    plan(79, ["shelf", "high"], 0.4, ("fog",), "A breather.")
    plan(80, ["impulse", "bob"], 0.8, (), "A hovering ball and a bobbing shelf.")
    # 81-85: five balls.
    plan(81, ["bigball", "glass@0.4"], 0.8, (), "The big ball and glass.")
    plan(82, ["vault@0.4", "enemy"], 0.8, (), "A vault and an enemy shelf.")
    plan(83, ["perch", "shelf"], 0.4, (), "A breather.")
    plan(84, ["swing", "tnt"], 0.8, (), "A swinging shelf and TNT.")
    plan(85, ["planks", "crates"], 0.8, ("river",), "A bridge and crates.")
    # 86-100: the split ball (level index 85 to 99): ladders of three bottles.
    split_levels = {
        86: (["ladder"], ""), 87: (["ladder", "perch"], ""), 88: (["gallery"], ""),
        89: (["stack"], "fog"), 90: (["gallery"], ""), 91: (["ladder"], ""),
        92: (["gallery", "perch"], ""), 93: (["stack"], ""), 94: (["ladder"], "fog"),
        95: (["gallery"], ""), 96: (["ladder", "fan"], ""), 97: (["stack", "gallery"], ""),
        98: (["fan", "ladder"], ""), 99: (["gallery", "stack"], ""), 100: (["ladder", "stack"], "fog"),
    }
    for n, (pieces, fog) in split_levels.items():
        plan(n, pieces, 0.6, (fog,) if fog else (), "Shelves one above the other: split the ball.")
    # Of those, the ones that give two or three balls (won within three stars by one shot only):
    # three shelves far apart, one for each piece of the split, guarded (a roof low over a bottle,
    # enemy bottles before it and on the ground), so that only a well-aimed, well-timed split
    # takes all three.
    for n, fog in ((86, ""), (88, ""), (89, "fog"), (90, ""), (91, ""), (93, ""), (94, "fog"), (95, "")):
        plan(n, ["spreadg"], 0.6, (fog,) if fog else (),
             "Three guarded shelves far apart: split the ball, a piece for each.")
    # And the last four, which give four or five balls, and 87 and 96, whose stacked shelves many
    # first shots moved on: won within three stars in two shots, the guarded shelves and two
    # bottles on pillars beyond, for a shot of their own (without the split: three shots or more).
    for n, fog in ((87, ""), (96, ""), (97, ""), (98, "fog"), (99, ""), (100, "fog")):
        plan(n, ["spreadp"], 0.7, (fog,) if fog else (),
             "Three guarded shelves far apart and two pillars beyond: split the ball, a piece for each.")
    # 101-120: the mechanics together, the hardest, with breathers. (Each plan keeps its number;
    # jungle-order.json says which file holds it, by its grade, and so the balls it gets.)
    plan(101, ["glass@0.4", "chain"], 0.8, (), "Glass and a chain.")
    plan(102, ["tntg", "perch"], 0.8, (), "A guarded TNT and a pillar.")
    plan(103, ["shelf", "high"], 0.4, (), "A breather.")
    plan(104, ["boulder", "crates"], 0.85, (), "The boulder and crates.")
    plan(105, ["circle", "glass"], 0.85, (), "A circling bottle and glass.")
    plan(106, ["bperch@0.4", "trap@0.4", "enemy"], 0.85, (), "A trapdoor and an enemy shelf.")
    plan(107, ["perch", "perch"], 0.45, ("fog",), "A breather.")
    plan(108, ["impulse", "planks"], 0.85, ("river",), "A hovering ball and a bridge.")
    plan(109, ["drift", "crates"], 0.85, (), "A drifting balloon and crates.")
    plan(110, ["vault", "bob"], 0.9, (), "A vault and a bobbing shelf.")
    plan(111, ["shelf", "perch"], 0.45, (), "A breather.")
    plan(112, ["bigball", "tnt"], 0.9, (), "The big ball and TNT.")
    plan(113, ["swing", "enemy@0.4"], 0.9, (), "A swinging shelf and an enemy shelf.")
    plan(114, ["chain", "perch"], 0.9, ("fog",), "A chain and a pillar in the fog.")
    plan(115, ["high", "shelf"], 0.5, (), "A breather.")
    plan(116, ["glass@0.4", "boulder"], 0.95, (), "Glass and the boulder.")
    plan(117, ["balloon", "enemy"], 0.95, (), "A balloon and an enemy shelf.")
    plan(118, ["planks", "glass@0.4"], 0.95, ("river",), "A bridge and glass.")
    plan(119, ["crates@0.4", "tntg"], 0.95, (), "Crates and a guarded TNT.")
    plan(120, ["vault", "circle"], 1.0, (), "A vault and a circling bottle.")


def make(number, extra_seed=0, recipe=None):
    """File `number`'s level: plan `recipe` (its own by default), drawn from the plan's seed."""
    recipe = number if recipe is None else recipe
    pieces, d, decor, note, least = PLAN[recipe]
    rng = random.Random(recipe * 7919 + extra_seed * 104729)
    L = Level(number, rng)
    for name in decor:
        template, kind = DECOR[name]
        L.add(template, kind, None, None)
        L.mechanics.add(name)
    # "glass@0.4": that piece drawn at another difficulty than the level's (a level kept within
    # three stars' reach without taking the level's other pieces down with it).
    drawn = [(p.partition("@")[0], float(p.partition("@")[2] or d)) for p in pieces]
    widths = [WIDTH[p] for p, _ in drawn]
    # Lay the pieces out left to right with gaps drawn to fill 5..18.
    room = (X_MAX - X_MIN) - sum(widths) - least * (len(pieces) - 1)
    gaps = [rng.random() for _ in range(len(pieces) + 1)]
    scale = max(0.0, room) / sum(gaps)
    x = X_MIN + gaps[0] * scale
    for (p, pd), w, g in zip(drawn, widths, gaps[1:]):
        PIECES[p](L, x, pd)
        x += w + g * scale + least
    if rng.random() < 0.6:
        L.add("targets/Coin", "Coin", r2(rng.uniform(2.0, 6.0)), r2(rng.uniform(0.0, 3.0)))
    L.notes.append(note)
    return L


CATCHING_BODY = """    {
      "name": "CatchingBody",
      "position": [12.0, -4.4],
      "components": [
        {"type": "Rigidbody2D", "bodyType": "Static"},
        {"type": "BoxCollider2D", "size": [22.0, 0.2], "friction": 0.8},
        {
          "type": "BottleCounter",
          "bottlesLeft": "Canvas/BottlesLeft",
          "shards": ["targets/ShardsGreen", "targets/ShardsBrown", "targets/ShardsBlue"]
        }
      ]
    }"""


def emit(level):
    """The level file's text, in the format of content/levels/jungle/01.json."""
    lines = ["// Written by tools/levels/jungle.py (level %d): %s" % (level.number, " ".join(level.notes)),
             "{", '  "name": "Level%d",' % level.number, '  "active": false,', '  "children": [']
    for c in level.children:
        lines.append("    " + json.dumps(c, separators=(", ", ": ")) + ",")
    lines.append(CATCHING_BODY)
    lines += ["  ]", "}", ""]
    return "\n".join(lines)


def main(argv):
    build_plan()
    placed = order()
    held = [placed.get(n, n) for n in sorted(PLAN)]
    if sorted(held) != sorted(PLAN):
        sys.exit("jungle: %s puts the plans %s in the files, not each once" % (os.path.basename(ORDER_FILE), held))
    numbers = []
    for a in argv:
        if a.startswith("--seed"):
            continue
        if "=" in a:
            n, s = a.split("=")
            SEEDS[placed.get(int(n), int(n))] = int(s)
            numbers.append(int(n))
        else:
            numbers.append(int(a))
    numbers = numbers or sorted(PLAN)
    uses = {}
    written = []
    for n in numbers:
        recipe = placed.get(n, n)
        L = make(n, SEEDS.get(recipe, 0), recipe)
        written.append(os.path.join(OUT, "%02d.json" % n))
        with open(written[-1], "w") as f:
            f.write(emit(L))
        print("%3d %-40s %s" % (n, ",".join(PLAN[recipe][0]), " ".join(sorted(L.mechanics))))
        for m in L.mechanics:
            uses.setdefault(m, []).append(n)
    for m in sorted(uses):
        print("%-10s %3d levels: %s" % (m, len(uses[m]), " ".join(map(str, uses[m]))))
    # The files in the content format of the day: its version key, the catching body's template.
    subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content",
                                                 "upgrade_content.py")] + written, check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main(sys.argv[1:])
