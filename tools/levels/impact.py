#!/usr/bin/python3
"""Builds the "Breakable" levels 12-60 and the "Chrismas" levels 13-60 from pieces.

Every level is a recipe (the pieces it is made of, left to right) laid out by a seeded random
source, so the same recipe and seed always give the same file. A piece is a small arrangement
that brings one mechanic: a shelf of bottles, a pane of glass in front of them, a crate pile, a
plank bridge, a TNT box with or without a guard, a red button with its lid, a chain, a balloon, a
swinging, bobbing or circling shelf, an enemy bottle, the boulder, the big ball, the hovering
(impulse) ball. Bottles break by impact: a hit, a fall, a blast.

    python3 tools/levels/impact.py                      # write every level file
    python3 tools/levels/impact.py --chapter chrismas --only 20 21

A recipe is known by its number in RECIPES (the file number it was first written at); which
recipe each level file holds is impact_order.json ({"chapter": {"file number": recipe number}},
written by tools/levels/curve_order.py, which orders the levels by their grades; a file number
not in it holds its own recipe). The recipe number, not the file number, names the random source,
so a recipe moved to another file is laid out the same. The seed of a recipe is its entry in
impact_seeds.json (default 1): change it to lay the same recipe out again when the solver finds a
layout unwinnable or too easy (`--only N --seed S` tries file N's recipe with seed S without
saving it).
"""
import argparse
import json
import math
import os
import random
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
GROUND = -4.5      # the ground's top
BOTTLE_UP = 0.66   # a bottle's centre above what it stands on (half of 1.28, and a hair)
X_MIN, X_MAX = 5.0, 18.0

CHAPTERS = {
    'breakable': {
        'scene': 'chapter2', 'first': 12, 'platform': 'props/PlatformStone',
        'bottles': ['targets/BreakableBottleGreen', 'targets/BreakableBottleBrown',
                    'targets/BreakableBottleBlue'],
        'sprites': ['bottle_green', 'bottle_brown', 'bottle_blue'],
        'shards': ['targets/ShardsGreen', 'targets/ShardsBrown', 'targets/ShardsBlue'],
        'balloon': 'balloon_red',
    },
    'chrismas': {
        'scene': 'chapter3', 'first': 13, 'platform': 'props/PlatformIce',
        'bottles': ['targets/BottleChrismas'],
        'sprites': ['bottle_chrismas'],
        'shards': ['targets/ShardsBrown'],
        'balloon': 'balloon_blue',
    },
}


def r2(v):
    v = round(v, 2)
    return 0.0 if v == 0 else v


class Level:
    def __init__(self, chapter, number, recipe, seed):
        self.ch = CHAPTERS[chapter]
        self.chapter = chapter
        self.number = number
        self.rng = random.Random('%s-%d-%d' % (chapter, recipe, seed))
        self.children = []
        self.counts = {}
        self.colour = self.rng.randrange(len(self.ch['bottles']))
        self.notes = []

    def name(self, prefix):
        self.counts[prefix] = self.counts.get(prefix, 0) + 1
        return '%s%d' % (prefix, self.counts[prefix])

    def path(self, *names):
        return '/'.join([self.ch['scene'], 'Levels', 'Level%d' % self.number] + list(names))

    def put(self, template, prefix, x, y, rotation=0, scale=None, extra=None):
        o = {'template': template, 'name': self.name(prefix), 'position': [r2(x), r2(y)]}
        if rotation:
            o['rotation'] = rotation
        if scale:
            o['scale'] = [r2(scale[0]), r2(scale[1])]
        if extra:
            o.update(extra)
        self.children.append(o)
        return o

    # --- simple parts -------------------------------------------------------------------------
    def bottle_template(self):
        self.colour = (self.colour + 1) % len(self.ch['bottles'])
        return self.ch['bottles'][self.colour]

    def bottle(self, x, floor):
        return self.put(self.bottle_template(), 'Bottle', x, floor + BOTTLE_UP)

    def enemy(self, x, floor):
        return self.put('targets/EnemyBottle', 'Enemy', x, floor + BOTTLE_UP)

    def platform(self, x, y, width=4.0):
        return self.put(self.ch['platform'], 'Platform', x, y,
                        scale=None if abs(width - 4.0) < 1e-6 else (width / 4.0, 1))

    def pillar(self, x, top):
        h = top - GROUND
        return self.put('props/PillarStone', 'Pillar', x, GROUND + h / 2,
                        scale=None if abs(h - 3.0) < 1e-6 else (1, h / 3.0))

    def shelf(self, x, y, width, on_pillar):
        if on_pillar and y > GROUND + 1.0:
            self.pillar(x, y - 0.2)
        self.platform(x, y, width)
        return y + 0.2

    def row(self, x0, x1, floor, n, enemies=()):
        xs = [x0 + (x1 - x0) * (i + 0.5) / n for i in range(n)]
        for i, x in enumerate(xs):
            (self.enemy if i in enemies else self.bottle)(x, floor)
        return xs

    def coin(self, x, y):
        self.put('targets/Coin', 'Coin', x, y)

    # --- inline objects (bottles that hang or ride need components the templates lack) ---------
    def breakable_bottle_inline(self, name, y, hinge_to):
        i = self.rng.randrange(len(self.ch['sprites']))
        return {
            'name': name, 'tag': 'Bottle', 'position': [0.0, r2(y)],
            'components': [
                {'type': 'Rigidbody2D', 'bodyType': 'Dynamic', 'mass': 1.0, 'angularDrag': 0.1},
                {'type': 'BoxCollider2D', 'size': [0.42, 1.28], 'friction': 0.5, 'bounciness': 0.05},
                {'type': 'AudioSource'},
                {'type': 'SpriteRenderer', 'sprite': self.ch['sprites'][i], 'size': [0.45, 1.3],
                 'sortingOrder': 1},
                {'type': 'ImpactForce', 'breakforce': 6},
                {'type': 'BottleController'},
                {'type': 'BreakableBottleActive'},
                {'type': 'HingeJoint2D', 'connectedBody': hinge_to, 'anchor': [0.0, 0.6]},
            ],
            'children': [{'template': self.ch['shards'][i], 'name': 'Pieces', 'active': False}],
        }

    def links(self, base, first_y, count, holder_path):
        out, prev = [], holder_path
        for k in range(count):
            out.append({
                'name': 'Link%d' % k, 'tag': 'Chain', 'position': [0.0, r2(first_y - 0.42 * k)],
                'components': [
                    {'type': 'Rigidbody2D', 'bodyType': 'Dynamic', 'mass': 0.2, 'angularDrag': 0.5},
                    {'type': 'BoxCollider2D', 'size': [0.14, 0.46], 'friction': 0.4},
                    {'type': 'SpriteRenderer', 'sprite': 'chain_link', 'size': [0.25, 0.5], 'sortingOrder': 1},
                    {'type': 'HingeJoint2D', 'connectedBody': prev, 'anchor': [0.0, 0.21]},
                ]})
            prev = base + '/Link%d' % k
        return out, prev

    def chain(self, x, top, count, load):
        """A holder under a ceiling at `top`, `count` links, and a load: 'bottle' or 'weight'."""
        self.platform(x, top + 0.4, 1.6)
        name = self.name('Chain')
        holder = self.path(name)
        kids, last = self.links(holder, -0.37, count, holder)
        end = -0.37 - 0.42 * (count - 1) - 0.21
        if load == 'bottle':
            kids.append(self.breakable_bottle_inline('Bottle', end - 0.6, last))
            bottom = top + end - 1.2
        else:
            kids.append({
                'name': 'Weight', 'position': [0.0, r2(end - 0.49)],
                'components': [
                    {'type': 'Rigidbody2D', 'bodyType': 'Dynamic', 'mass': 3.0, 'angularDrag': 0.2},
                    {'type': 'BoxCollider2D', 'size': [0.98, 0.98], 'friction': 0.7},
                    {'type': 'SpriteRenderer', 'sprite': 'crate', 'size': [1.0, 1.0], 'sortingOrder': 1},
                    {'type': 'HingeJoint2D', 'connectedBody': last, 'anchor': [0.0, 0.49]},
                ]})
            bottom = top + end - 0.98
        self.children.append({
            'name': name, 'position': [r2(x), r2(top)],
            'components': [
                {'type': 'Rigidbody2D', 'bodyType': 'Static'},
                {'type': 'BoxCollider2D', 'size': [0.56, 0.12], 'offset': [0.0, 0.14]},
                {'type': 'SpriteRenderer', 'sprite': 'chain_holder', 'size': [0.6, 0.4], 'sortingOrder': 2},
                {'type': 'DisableHingJoint'},
            ],
            'children': kids})
        return bottom

    def balloon(self, x, y, speed, rise):
        sprite = self.ch['balloon']
        mover = 'BaloonMovement' if rise else 'BaloonMovement1'
        name = self.name('Balloon')
        base = self.path(name)
        kids, last = self.links(base + '/Chain', -0.86, 3, base)
        kids.append(self.breakable_bottle_inline('Bottle', -0.86 - 0.42 * 2 - 0.21 - 0.6, last))
        self.children.append({
            'name': name, 'position': [r2(x), r2(y)],
            'components': [
                {'type': 'Rigidbody2D', 'bodyType': 'Kinematic'},
                {'type': 'AudioSource', 'playOnAwake': False},
                {'type': mover, 'speed': speed, 'letGoSound': 'balloon_pop'},
            ],
            'children': [
                {'name': 'Look', 'components': [
                    {'type': 'SpriteRenderer', 'sprite': sprite, 'size': [0.9, 1.3], 'sortingOrder': 1}]},
                {'name': 'Chain', 'components': [{'type': 'DisableHingJoint'}], 'children': kids},
            ]})

    def mover(self, prefix, x, y, motion):
        self.children.append({
            'name': self.name(prefix), 'position': [r2(x), r2(y)],
            'components': [
                {'type': 'Rigidbody2D', 'bodyType': 'Kinematic'},
                {'type': 'BoxCollider2D', 'size': [1.2, 0.15], 'friction': 0.8},
                {'type': 'SpriteRenderer', 'sprite': 'plank', 'size': [1.2, 0.15], 'sortingOrder': 0},
                motion,
            ],
            'children': [{'template': self.bottle_template(), 'name': self.name('Bottle'),
                          'position': [0.0, 0.725]}]})


# --- pieces: each lays out one mechanic in [x0, x0 + width) and says what it did ---------------
def u(L, a, b):
    return L.rng.uniform(a, b)


def p_shelf(L, x0, w, hard):
    y = r2(u(L, -1.8, 2.6))
    cx = x0 + w / 2
    floor = L.shelf(cx, y, w - 0.2, on_pillar=L.rng.random() < 0.6)
    n = L.rng.choice([2, 3]) if w > 2.6 else 2
    L.row(cx - (w - 0.6) / 2, cx + (w - 0.6) / 2, floor, n)
    return 'a shelf of %d' % n


def p_ground(L, x0, w, hard):
    n = max(2, min(4, int(w / 0.9)))
    L.row(x0 + 0.2, x0 + w - 0.2, GROUND, n)
    return '%d on the ground' % n


def p_tower(L, x0, w, hard):
    cx = x0 + w / 2
    y1 = r2(u(L, -2.2, -1.2))
    y2 = r2(y1 + u(L, 2.2, 2.8))
    L.shelf(cx, y1, w - 0.2, on_pillar=True)
    L.rng.choice([-1, 1])  # was the side of the inner pillar; on the left it shut the lower deck in
    side = 1
    L.put('props/PillarStone', 'Pillar', cx + side * (w / 2 - 0.5), (y1 + 0.2 + y2 - 0.2) / 2,
          scale=(1, (y2 - y1 - 0.4) / 3.0))
    L.platform(cx, y2, w - 0.2)
    if side > 0:
        L.row(cx - (w - 0.6) / 2, cx + 0.3, y1 + 0.2, 2)
    else:
        L.row(cx - 0.3, cx + (w - 0.6) / 2, y1 + 0.2, 2)
    L.row(cx - (w - 0.6) / 2, cx + (w - 0.6) / 2, y2 + 0.2, 2)
    return 'a two-deck tower'


def p_glass(L, x0, w, hard):
    cx = x0 + w / 2
    y = GROUND + 0.0 if L.rng.random() < 0.4 else r2(u(L, -2.0, 1.5))
    floor = GROUND if y == GROUND else L.shelf(cx, y, w - 0.2, on_pillar=L.rng.random() < 0.5)
    L.put('targets/GlassPane', 'Glass', x0 + 0.35, floor + 1.26)
    if hard and w > 3.0:
        L.put('targets/GlassPane', 'Glass', x0 + w - 0.35, floor + 1.26)
        L.row(x0 + 0.6, x0 + w - 0.6, floor, 2)
        return 'bottles between two panes'
    L.row(x0 + 0.7, x0 + w - 0.2, floor, 2 if w < 3.0 else 3)
    return 'bottles behind glass'


def p_crates(L, x0, w, hard):
    rows = 3 if w > 3.2 else 2
    cx = x0 + w / 2
    for r in range(rows):
        n = rows - r
        for i in range(n):
            x = cx + (i - (n - 1) / 2) * 1.0
            L.put('targets/Crate', 'Crate', x, GROUND + 0.49 + 0.98 * r)
    L.bottle(cx, GROUND + 0.98 * rows)
    if rows > 1 and L.rng.random() < 0.7:
        L.bottle(cx - (rows - 1) / 2 - 0.25, GROUND + 0.98 * (rows - 1))
    L.bottle(cx + (rows - 1) / 2 + 0.25, GROUND + 0.98 * (rows - 1))
    return 'a crate pile of %d rows' % rows


def p_bridge(L, x0, w, hard):
    cx = x0 + w / 2
    top = r2(u(L, -2.0, 0.5))
    L.pillar(cx - 1.3, top)
    L.pillar(cx + 1.3, top)
    L.put('targets/WoodPlank', 'Plank', cx, top + 0.15)
    L.row(cx - 1.0, cx + 1.0, top + 0.29, L.rng.choice([2, 3]))
    return 'a plank bridge'


def p_tnt(L, x0, w, hard, guard=False):
    cx = x0 + w / 2
    y = GROUND if L.rng.random() < 0.5 else r2(u(L, -1.6, 1.2))
    floor = GROUND if y == GROUND else L.shelf(cx, y, w - 0.2, on_pillar=True)
    L.put('targets/Tnt', 'Tnt', cx, floor + 0.49)
    L.bottle(cx - 0.85, floor)
    L.bottle(cx + 0.85, floor)
    if w > 3.4:
        L.bottle(cx + 1.5, floor)
    if guard:
        if L.rng.random() < 0.5:
            L.enemy(min(x0 + 0.35, cx - 1.3), floor)  # never overlapping the bottle beside the box
            return 'TNT with an enemy bottle on guard'
        L.put('targets/GlassPane', 'Glass', x0 + 0.25, floor + 1.26)
        return 'TNT behind glass'
    return 'TNT among bottles'


def p_tnt_guard(L, x0, w, hard):
    return p_tnt(L, x0, w, hard, guard=True)


def p_button(L, x0, w, hard):
    """A room with a gate; the button sits on its roof."""
    cx = x0 + w / 2
    floor_y = r2(u(L, -1.8, 0.0)) if L.rng.random() < 0.6 else None
    floor = GROUND if floor_y is None else L.shelf(cx, floor_y, w - 0.2, on_pillar=L.rng.random() < 0.5)
    roof = floor + 2.5
    L.platform(cx, roof, w - 0.2)
    left = cx - (w - 0.2) / 2
    gate_y = floor + 1.2
    target = gate_y - 3.0 if floor_y is not None else gate_y + 3.0
    L.put('targets/Lid', 'Gate', left - 0.2, gate_y, rotation=90,
          extra={'set': {'MoveLid': {'target': [r2(left - 0.2), r2(target)]}}})
    L.put('targets/RedButton', 'Button', cx + u(L, -0.6, 0.6), roof + 0.38)
    L.row(left + 0.3, left + w - 0.5, floor, 2 if w < 3.2 else 3)
    return 'a room behind a gate, its button on the roof'


def p_chimney(L, x0, w, hard):
    """Bottles in a well of pillars under a lid that slides aside; the button stands on a post."""
    cx = x0 + w / 2
    top = r2(u(L, -2.2, -1.4))
    L.pillar(x0 + 0.3, top)
    L.pillar(x0 + w - 0.3, top)
    L.put('targets/Lid', 'Lid', cx, top + 0.14,
          extra={'set': {'MoveLid': {'target': [r2(cx), r2(top + 3.14)]}}})
    L.row(x0 + 0.6, x0 + w - 0.6, GROUND, 2)
    return 'a well under a lid that lifts'


def p_post_button(L, x0, w, hard):
    cx = x0 + w / 2
    top = r2(u(L, -2.0, 0.0))
    L.pillar(cx, top)
    L.put('targets/RedButton', 'Button', cx, top + 0.18)
    return 'the button on a post'


def p_chain(L, x0, w, hard):
    cx = x0 + w / 2
    if L.rng.random() < 0.5:
        top = r2(u(L, 3.2, 4.6))
        bottom = L.chain(cx, top, 4, 'weight')
        floor = L.shelf(cx, r2(bottom - u(L, 3.6, 4.0)), 2.4, on_pillar=True)
        L.bottle(cx - 0.4, floor)
        L.bottle(cx + 0.4, floor)
        return 'a weight on a chain over two bottles'
    top = r2(u(L, 2.2, 4.4))
    L.chain(cx, top, L.rng.choice([2, 3, 4]), 'bottle')
    return 'a bottle hanging on a chain'


def p_balloon(L, x0, w, hard):
    cx = x0 + w / 2
    rise = L.rng.random() < (0.6 if L.chapter == 'breakable' else 0.4)
    if rise or x0 > 10.0:
        L.balloon(cx, r2(u(L, -1.2, 1.0)), r2(u(L, 0.35, 0.5)), True)
        return 'a balloon lifting a bottle'
    L.balloon(x0, r2(u(L, 1.5, 3.6)), r2(u(L, 0.3, 0.4)), False)
    return 'a balloon drifting off with a bottle'


def p_swing(L, x0, w, hard):
    cx = x0 + w / 2
    L.mover('Swinging', cx, r2(u(L, -1.5, 2.5)),
            {'type': 'BottleMovement', 'delta': r2(min(w / 2 - 0.6, u(L, 0.9, 1.6))),
             'speed': r2(u(L, 1.4, 2.4))})
    return 'a swinging shelf'


def p_bob(L, x0, w, hard):
    cx = x0 + w / 2
    L.mover('Bobbing', cx, r2(u(L, -1.8, 2.0)),
            {'type': 'BottleMovement1', 'delta': r2(u(L, 0.8, 1.4)), 'speed': r2(u(L, 1.4, 2.4))})
    return 'a bobbing shelf'


def p_circle(L, x0, w, hard):
    cx = x0 + w / 2
    radius = r2(min(w / 2 - 0.5, u(L, 1.5, 2.3)))
    seats = 2 if hard else 1
    period = r2(u(L, 5.0, 9.0))
    first = None
    for k in range(seats):
        drawn = u(L, 0, 6.28)  # one draw a seat; the seats after the first sit opposite it
        first = drawn if first is None else first
        L.mover('Seat', cx, 0.0,
                {'type': 'CircularMotion', 'radius': radius, 'currentAngle': r2(first + k * math.pi),
                 'timeToCompleteCircle': period, 'factorToPlus': r2(cx)})
        L.children[-1].pop('position')
    return 'a wheel of %d seat%s' % (seats, 's' if seats > 1 else '')


def p_enemy_row(L, x0, w, hard):
    y = GROUND if L.rng.random() < 0.5 else r2(u(L, -1.5, 2.0))
    cx = x0 + w / 2
    floor = GROUND if y == GROUND else L.shelf(cx, y, w - 0.2, on_pillar=L.rng.random() < 0.5)
    n = 3 if w < 3.4 else 4
    spots = list(range(n))
    L.row(x0 + 0.3, x0 + w - 0.3, floor, n, enemies=(L.rng.choice(spots),))
    return 'bottles with an enemy among them'


def p_boulder(L, x0, w, hard):
    cx = x0 + w / 2
    y = r2(u(L, -0.6, 1.6))
    L.platform(cx, y, w - 0.2)
    left = cx - (w - 0.2) / 2
    L.put('props/BigBall', 'Boulder', left + 0.7, y + 0.8)
    if L.rng.random() < 0.5:
        L.platform(cx + 0.4, y + 1.85, w - 1.0)
    L.row(left + 1.5, left + w - 0.3, y + 0.2, 2)
    L.bottle(left + w + 0.2, GROUND)
    return 'a boulder to roll along a ledge'


def p_bigball(L, x0, w, hard):
    cx = x0 + w / 2
    top = r2(u(L, -1.6, 0.0))
    L.pillar(cx - 1.3, top)
    L.pillar(cx + 1.3, top)
    L.put('targets/WoodPlank', 'Plank', cx, top + 0.15)
    L.put('props/BigBall', 'BigBall', cx + u(L, -0.4, 0.4), top + 0.9)
    L.row(cx - 0.9, cx + 0.9, GROUND, 2)
    return 'the big ball on a plank over two bottles'


def p_impulse_tnt(L, x0, w, hard):
    cx = x0 + w / 2
    L.put('targets/Tnt', 'Tnt', cx, GROUND + 0.49)
    L.put('props/ImpulseBall', 'Hoverer', cx, GROUND + 2.0, rotation=90)
    L.bottle(cx - 0.9, GROUND)
    L.bottle(cx + 0.9, GROUND)
    if w > 3.4:
        L.bottle(cx + 1.6, GROUND)
    return 'a hovering ball over a TNT box'


PIECES = {
    'shelf': (p_shelf, 2.6, 4.2), 'ground': (p_ground, 1.8, 3.6), 'tower': (p_tower, 3.0, 4.2),
    'glass': (p_glass, 2.6, 4.0), 'crates': (p_crates, 2.4, 3.6), 'bridge': (p_bridge, 3.4, 3.6),
    'tnt': (p_tnt, 2.6, 3.8), 'tntguard': (p_tnt_guard, 3.0, 3.8), 'button': (p_button, 2.8, 3.8),
    'chimney': (p_chimney, 2.2, 2.8), 'post': (p_post_button, 1.0, 1.4), 'chain': (p_chain, 1.6, 2.6),
    'balloon': (p_balloon, 1.6, 2.4), 'swing': (p_swing, 2.8, 3.6), 'bob': (p_bob, 1.6, 2.4),
    'circle': (p_circle, 4.0, 5.0), 'enemy': (p_enemy_row, 2.8, 4.0), 'boulder': (p_boulder, 3.6, 4.6),
    'bigball': (p_bigball, 3.4, 3.6), 'impulse': (p_impulse_tnt, 2.6, 3.8),
}

# The recipes (recipe number: pieces left to right, '!' makes a piece harder), as first written:
# each mechanic first alone (with plain shelves), then in pairs, then in threes, with plain piece
# pairs between. The files hold them in the order of impact_order.json.
RECIPES = {
    'breakable': {
        12: 'shelf ground', 13: 'glass shelf', 14: 'crates shelf', 15: 'bridge ground',
        16: 'tnt shelf', 17: 'shelf tower', 18: 'enemy shelf', 19: 'button ground',
        20: 'chain shelf', 21: 'ground shelf', 22: 'swing shelf', 23: 'balloon shelf',
        24: 'bob ground', 25: 'boulder ground', 26: 'tntguard shelf', 27: 'crates glass',
        28: 'shelf ground', 29: 'bigball shelf', 30: 'circle shelf', 31: 'impulse shelf',
        32: 'glass! bridge', 33: 'chain glass', 34: 'enemy tnt', 35: 'ground tower',
        36: 'post chimney shelf', 37: 'swing enemy', 38: 'crates bridge', 39: 'balloon tntguard',
        40: 'shelf ground', 41: 'bob glass! boulder', 42: 'chain enemy bigball', 43: 'boulder crates',
        44: 'circle! tnt', 45: 'bigball glass shelf', 46: 'ground tower', 47: 'button swing',
        48: 'impulse enemy shelf', 49: 'balloon bridge shelf', 50: 'tntguard crates impulse',
        51: 'bigball glass', 52: 'chain bob enemy', 53: 'bigball tntguard circle',
        54: 'swing circle impulse', 55: 'balloon glass! tnt', 56: 'ground crates',
        57: 'boulder enemy chain', 58: 'button bob', 59: 'impulse bridge glass',
        60: 'chain balloon tntguard',
    },
    'chrismas': {
        13: 'shelf ground', 14: 'glass ground', 15: 'crates shelf', 16: 'tnt ground',
        17: 'bridge shelf', 18: 'tower ground', 19: 'enemy shelf', 20: 'post chimney',
        21: 'ground shelf', 22: 'swing shelf', 23: 'chain ground', 24: 'balloon shelf',
        25: 'bob shelf', 26: 'boulder shelf', 27: 'tntguard ground', 28: 'shelf tower',
        29: 'circle ground', 30: 'bigball shelf', 31: 'impulse ground', 32: 'glass! crates',
        33: 'enemy bridge', 34: 'ground tower', 35: 'chain tnt', 36: 'swing glass bob',
        37: 'button shelf', 38: 'balloon enemy', 39: 'shelf ground', 40: 'bob crates bigball',
        41: 'boulder glass', 42: 'circle! enemy', 43: 'post chimney shelf', 44: 'bigball bridge',
        45: 'ground shelf', 46: 'tntguard chain impulse', 47: 'impulse glass shelf',
        48: 'swing bob enemy', 49: 'balloon crates', 50: 'tower ground', 51: 'boulder tntguard shelf',
        52: 'chain glass! enemy', 53: 'button circle', 54: 'bigball balloon shelf', 55: 'bigball glass',
        56: 'impulse chain enemy', 57: 'swing tntguard crates', 58: 'bob boulder enemy',
        59: 'post chimney balloon', 60: 'circle! glass tnt',
    },
}

# Seeds that differ from 1 (tools/levels/impact_seeds.json, {"chapter": {"recipe number": seed}}):
# a layout the solver could not win well with the level's balls was laid out again.
SEEDS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'impact_seeds.json')
ORDER_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'impact_order.json')


def numbered(path):
    """A {"chapter": {"number": value}} file as {chapter: {int: value}}; {} when there is none."""
    if not os.path.exists(path):
        return {}
    return {c: {int(k): v for k, v in d.items()} for c, d in json.load(open(path)).items()}


def seeds():
    return numbered(SEEDS_FILE)


def order():
    return numbered(ORDER_FILE)


def build(chapter, number, seed=None):
    """The level of file `number`: the recipe impact_order.json puts there, laid out with its seed."""
    which = order().get(chapter, {}).get(number, number)
    L = Level(chapter, number, which, seed if seed is not None else seeds().get(chapter, {}).get(which, 1))
    recipe = RECIPES[chapter][which].split()
    parts = [(p.rstrip('!'), p.endswith('!')) for p in recipe]
    mins = [PIECES[k][1] for k, _ in parts]
    maxs = [PIECES[k][2] for k, _ in parts]
    gaps = len(parts) - 1
    room = X_MAX - X_MIN - sum(mins) - 0.8 * gaps
    widths = []
    for lo, hi in zip(mins, maxs):
        extra = min(hi - lo, max(0.0, room) * L.rng.uniform(0.3, 1.0) / len(parts))
        widths.append(lo + extra)
    slack = max(0.0, X_MAX - X_MIN - sum(widths) - 0.8 * gaps)
    x = X_MIN + slack * L.rng.uniform(0.0, 0.5)
    spare = (X_MAX - X_MIN - sum(widths) - 0.8 * gaps) - (x - X_MIN)
    for (kind, hard), w in zip(parts, widths):
        L.notes.append(PIECES[kind][0](L, x, w, hard))
        x += w + 0.8 + max(0.0, spare) * L.rng.uniform(0.0, 0.5) / max(1, gaps)
    if L.rng.random() < 0.6:
        L.coin(r2(u(L, 1.0, 4.0)), r2(u(L, 0.5, 4.0)))
    if chapter == 'chrismas':
        extra = []
        if L.rng.random() < 0.35:
            extra.append({'template': 'props/Fog', 'name': 'Fog'})
        if L.rng.random() < 0.3:
            extra.append({'template': 'props/IceRiver', 'name': 'IceRiver'})
        L.children = extra + L.children
    return L


def fmt(v, indent):
    """One template instance on a line; objects with components and children spread out."""
    if isinstance(v, dict) and ('components' in v or 'children' in v) and indent < 8:
        pad = ' ' * (indent + 2)
        items = []
        for k, val in v.items():
            if k in ('components', 'children'):
                inner = ',\n'.join(pad + '  ' + fmt(c, indent + 4) for c in val)
                items.append('%s"%s": [\n%s\n%s]' % (pad, k, inner, pad))
            else:
                items.append('%s"%s": %s' % (pad, k, json.dumps(val)))
        return '{\n' + ',\n'.join(items) + '\n' + ' ' * indent + '}'
    return json.dumps(v, separators=(', ', ': '))


def emit(L):
    """The level file's text: the one place that knows the file format."""
    head = '// %s: %s.\n// Made by tools/levels/impact.py; edit the recipe there, not this file.\n' % (
        'Breakable' if L.chapter == 'breakable' else 'Chrismas', '; '.join(L.notes))
    body = ',\n'.join('    ' + fmt(c, 4) for c in L.children)
    return head + '{\n  "name": "Level%d",\n  "active": false,\n  "children": [\n%s\n  ]\n}\n' % (
        L.number, body)


def upgrade(paths):
    """Bring the written files to the content format of the day (its version key, the templates)."""
    if paths:
        subprocess.run([sys.executable, os.path.join(ROOT, 'tools', 'content', 'upgrade_content.py')] + paths,
                       check=True, stdout=subprocess.DEVNULL)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--chapter', choices=sorted(CHAPTERS))
    ap.add_argument('--only', type=int, nargs='*')
    ap.add_argument('--seed', type=int, help='lay the --only levels out with this seed (not saved)')
    a = ap.parse_args()
    written = []
    for chapter, placed in order().items():
        files = sorted(RECIPES[chapter])
        held = [placed.get(n, n) for n in files]
        if sorted(held) != files:
            sys.exit('impact: %s puts the %s recipes %s in its files, not each once' % (
                os.path.basename(ORDER_FILE), chapter, held))
    for chapter in ([a.chapter] if a.chapter else sorted(CHAPTERS)):
        for number in sorted(RECIPES[chapter]):
            if a.only and number not in a.only:
                continue
            L = build(chapter, number, a.seed if a.only else None)
            path = os.path.join(ROOT, 'content', 'levels', chapter, '%02d.json' % number)
            with open(path, 'w') as f:
                f.write(emit(L))
            written.append(path)
    upgrade(written)


if __name__ == '__main__':
    sys.exit(main())
