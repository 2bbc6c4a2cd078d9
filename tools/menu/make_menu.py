#!/usr/bin/env python3
"""Writes the repetitive parts of the menu scene "MainMenu" into content/scenes/menu/:

  level_pages.json  the level pages of the page strip: each chapter ("Jungle", "Breakable",
                    "Chrismas") on pages of 20 buttons (a chapter that fits on one page keeps a
                    page of its own shape, unnumbered); every button shows
                    its number, has its three stars as its first three children and a lock beside it
  levels/<page>.json  each level page's buttons and locks, which the page includes later
                    ("includeLater": built after the menu's first frame, so that it comes sooner)
  ball_slots.json   the seven balls of the shop panel: picture, choice ring, weight and bounce bars
                    (from the ball templates' mass and bounciness), lock with price, buy and its
                    "Not enough coins" notice
  managers.json     MenuManager, BallLockManager, BallChoiceMark and MenuPages with every list

How many levels each chapter has comes from the level files present (content/levels/<chapter>/,
the folders the game scene includes whole), so a level file added there gets its button here on
the next run:

  python3 tools/menu/make_menu.py            # writes into the source tree's content/
  python3 tools/menu/make_menu.py --out DIR  # writes DIR/scenes/menu/*.json (the tests compare)

The rest of the menu (home page, top bar, shop panel frame, sandbox panel, loading screen) is
written by hand in content/scenes/MainMenu.json and content/scenes/menu/*.json; of the home page
the script sets only the page each chapter card turns to (its chapter's first page).
"""
import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
from upgrade_content import strip_comments  # noqa: E402  the content files' JSON with comments

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HEADER = "// Made by tools/menu/make_menu.py; edit the script and run it again, not this file.\n"

FORMAT = 1  # the content format's version (docs/content.md)
SCREEN_W = 1280  # one strip page per logical screen
PAGES = "Canvas/Strip/Pages"
LEVELS = "scenes/menu/levels"  # the level pages' buttons and locks, one file a page
SHOP = "Overlays/ShopPanel"

# Chapters in the order the menu's lists use: folder of level files, page and object names, the
# title a player reads, buttons per page, grid (columns per row) and row pitch; "single" is the
# grid of a chapter whose levels fit on one page.
PER_PAGE = 20
PAGED = {"columns": 5, "pitch": [140, 116], "top": 130}
CHAPTERS = [
    {"folder": "jungle", "page": "Jungle", "title": "Jungle", "op": "SelectLevel", "gated": False,
     "single": None},
    {"folder": "breakable", "page": "Breakable", "title": "Breakable", "op": "SelectBreakableLevel",
     "gated": True, "single": {"columns": 5, "pitch": [140, 116], "top": 66}},
    {"folder": "chrismas", "page": "Chrismas", "title": "Chrismas", "op": "SelectChrismasLevel",
     "gated": True, "single": {"columns": 4, "pitch": [140, 116], "top": 66}},
]

BALLS = ["Stone", "Steel", "Football", "Basketball", "Tennis", "Magic", "Bowling"]
BALL_PRICE = 100  # ball k costs 100 x k coins
BALL_PITCH = 128
BALL_ROW_Y = -70
STAT_BAR = [54, 10]  # the weight and bounce bars under each ball's name


def level_counts(content):
    """The number of levels of each chapter: the .json files of its folder, as the game scene's
    folder includes take them."""
    counts = []
    for chapter in CHAPTERS:
        folder = os.path.join(content, "levels", chapter["folder"])
        counts.append(sum(1 for n in os.listdir(folder) if n.endswith(".json") and not n.startswith(".")))
    return counts


def component(obj, kind):
    return next((c for c in obj.get("components", []) if c.get("type") == kind), {})


def ball_physics(content):
    """(mass, bounciness) of each ball template balls/Ball<k>: how heavy it hits, how high it bounces."""
    out = []
    for k in range(len(BALLS)):
        with open(os.path.join(content, "templates", "balls", "Ball%d.json" % k), encoding="utf-8") as f:
            ball = json.loads(strip_comments(f.read()))
        out.append((component(ball, "Rigidbody2D").get("mass", 1.0),
                    component(ball, "CircleCollider2D").get("bounciness", 0.0)))
    return out


def image(sprite, size, **extra):
    """An Image of `sprite`, or a plain rectangle in its colour when `sprite` is empty."""
    c = {"type": "Image", "sprite": sprite, "size": size} if sprite else {"type": "Image", "size": size}
    c.update(extra)
    return c


def text(value, size, font, **extra):
    c = {"type": "Text", "text": value, "fontSize": font, "color": "#ffffff", "size": size}
    c.update(extra)
    return c


def click(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


UI_CLICK = click("UiSound", "AudioSource", "Play")


def grid_places(count, columns, pitch, top):
    """Centres of `count` tiles in rows of `columns`; a shorter last row is centred."""
    places = []
    for i in range(count):
        row, col = divmod(i, columns)
        in_row = min(columns, count - row * columns)
        x = (col - (in_row - 1) / 2) * pitch[0]
        places.append([round(x), top - row * pitch[1]])
    return places


def level_tile(chapter, index, place):
    """Button `index` (0-based) of a chapter and its lock, as two sibling entries from the
    templates ui/LevelButton and ui/LevelLock."""
    number = index + 1
    button = {
        "template": "ui/LevelButton",
        "name": "Level%d" % number,
        "position": place,
        "set": {"Button": {"onClick": [click("MenuManager", "MenuManager", chapter["op"], index)]},
                "Text": {"text": str(number)}},
    }
    lock = {"template": "ui/LevelLock", "name": "Lock%d" % number, "position": place}
    return [button, lock]


def page_frame(name, index, title):
    """A strip page with its board and title ribbon. Pages after the first start small: the strip
    grows the page it turns to."""
    return {
        "name": name,
        "position": [index * SCREEN_W, 0],
        "scale": [0.2, 0.2],
        "children": [
            {"name": "Board", "position": [0, -50], "components": [image("panel_wide", [840, 540])]},
            {"name": "Ribbon", "position": [0, 238], "components": [image("ribbon", [480, 96], raycastTarget=False)]},
            {"name": "Title", "position": [0, 244],
             "components": [text(title, [360, 60], 38, raycastTarget=False)]},
        ],
    }


def locked_card(chapter_title, lines):
    """The placeholder shown on a chapter's page while the chapter is closed."""
    return {
        "name": "Locked",
        "children": [
            {"name": "Icon", "position": [0, 40], "components": [image("icon_lock", [130, 130])]},
            {"name": "Line1", "position": [0, -70], "components": [text(lines[0], [700, 56], 36)]},
            {"name": "Line2", "position": [0, -118],
             "components": [text(lines[1], [700, 44], 28, color="#d8e8ff")]},
        ],
    }


def chapter_pages(counts):
    """Every level page, the page numbers of each chapter and the paths of its buttons and locks,
    and each page's buttons and locks by the page's name (the file its Levels includes later)."""
    pages, layout, tiles_of, index = [], [], {}, 1  # page 0 is the home page
    for chapter, count in zip(CHAPTERS, counts):
        paged = chapter["single"] is None or count > PER_PAGE
        per_page = PER_PAGE if paged else count
        grid = PAGED if paged else chapter["single"]
        first = index
        buttons, locks = [], []
        for start in range(0, count, per_page):
            n = min(per_page, count - start)
            name = chapter["page"] + (str(index - first + 1) if paged else "")
            title = chapter["title"] + (" %d-%d" % (start + 1, start + n) if paged else "")
            page = page_frame(name, index, title)
            tiles = []
            for i, place in enumerate(grid_places(n, grid["columns"], grid["pitch"], grid["top"])):
                tiles += level_tile(chapter, start + i, place)
                buttons.append("%s/%s/Levels/Level%d" % (PAGES, name, start + i + 1))
                locks.append("%s/%s/Levels/Lock%d" % (PAGES, name, start + i + 1))
            tiles_of[name] = tiles
            levels = {"name": "Levels", "children": [{"includeLater": "%s/%s.json" % (LEVELS, name)}]}
            if chapter["gated"] and start == 0:
                # The chapter's button (its levels) and its locked placeholder; the menu switches
                # them. The second chapter opens after six main levels, the third is always open.
                second = chapter["page"] == "Breakable"
                levels["active"] = not second
                card = locked_card(chapter["title"], ["Clear 6 Jungle levels", "to open this chapter"]
                                   if second else ["Locked", "Come back soon"])
                card["active"] = second
                page["children"] += [levels, card]
            else:
                page["children"].append(levels)
            pages.append(page)
            index += 1
        layout.append({"first": first, "last": index - 1, "per_page": per_page, "buttons": buttons,
                       "locks": locks, "page": chapter["page"] + ("1" if paged else "")})
    return pages, layout, tiles_of


def stat_row(name, label, value, colour, x, y):
    """A label and a bar filled to `value` (0..1) in `colour`."""
    left = x - BALL_PITCH // 2 + 4
    bar_x = x + BALL_PITCH // 2 - 4 - STAT_BAR[0] // 2
    return [
        {"name": name + "Label", "position": [left + 26, y],
         "components": [text(label, [52, 20], 15, alignment="Left", color="#e4eeff", raycastTarget=False)]},
        {"name": name + "Back", "position": [bar_x, y],
         "components": [image("", STAT_BAR, color="#0d2447", raycastTarget=False)]},
        {"name": name, "position": [bar_x, y],
         "components": [image("", STAT_BAR, color=colour, fillAmount=round(value, 3), raycastTarget=False)]},
    ]


def ball_slots(physics):
    """The seven balls: ball 0 is the player's from the start, 1 to 6 are for sale. Each shows its
    weight and bounce as bars, full for the heaviest and the bounciest ball."""
    entries = []
    heaviest = max(m for m, _ in physics)
    bounciest = max(b for _, b in physics) or 1.0
    for k, label in enumerate(BALLS):
        x = round((k - (len(BALLS) - 1) / 2) * BALL_PITCH)
        entries.append({
            "name": "Slot%d" % k,
            "position": [x, BALL_ROW_Y],
            "components": [
                image("level_button", [104, 104]),
                {"type": "Button", "size": [104, 104],
                 "onClick": [click("MenuManager", "MenuManager", "SelectBall", k),
                             click("BallChoiceMark", "BallChoiceMark", "Choose", k), UI_CLICK]},
            ],
            "children": [
                # Ball 0's picture is switched on by the menu at start (its first ball entry).
                {"name": "Ball", "active": k != 0, "position": [0, 4],
                 "components": [image("ball_%d" % k, [70, 70], raycastTarget=False)]},
                {"name": "Ring", "active": False, "position": [0, 4],
                 "components": [image("ball_ring", [92, 92], raycastTarget=False)]},
            ],
        })
        entries.append({"name": "Name%d" % k, "position": [x, BALL_ROW_Y - 68],
                        "components": [text(label, [126, 30], 20, raycastTarget=False)]})
        mass, bounce = physics[k]
        entries += stat_row("Weight%d" % k, "Weight", mass / heaviest, "#ffc531", x, BALL_ROW_Y - 94)
        entries += stat_row("Bounce%d" % k, "Bounce", bounce / bounciest, "#9cec6a", x, BALL_ROW_Y - 114)
        if k == 0:
            continue
        entries.append({
            "name": "Lock%d" % k,
            "position": [x, BALL_ROW_Y],
            "components": [image("level_button", [104, 104], color="#8e98a8")],
            "children": [
                {"name": "Icon", "position": [0, 4],
                 "components": [image("icon_lock", [50, 50], raycastTarget=False)]},
                {"name": "Coin", "position": [-32, -142],
                 "components": [image("icon_coin", [30, 30], raycastTarget=False)]},
                {"name": "Price", "position": [20, -142],
                 "components": [text(str(BALL_PRICE * k), [70, 34], 26, alignment="Left",
                                     color="#ffe9a8", raycastTarget=False)]},
                {"name": "BuyButton", "position": [0, -182],
                 "components": [image("button_wide", [112, 50]),
                                {"type": "Button", "size": [112, 50],
                                 "onClick": [click("BallLockManager", "BallLockManager", "UnlockBall", k),
                                             UI_CLICK]}],
                 "children": [{"name": "Label", "position": [0, 2],
                               "components": [text("Buy", [100, 40], 26, raycastTarget=False)]}]},
                # Over the price, just above Buy, for a moment after a press the balance cannot pay.
                {"name": "ShortOfCoins", "active": False, "position": [0, -142],
                 "components": [image("", [124, 40], color="#0d2447", raycastTarget=False),
                                {"type": "Notice", "seconds": 1.6}],
                 "children": [{"name": "Label",
                               "components": [text("Not enough\ncoins", [116, 36], 15, raycastTarget=False)]}]},
            ],
        })
    return {"name": "Balls", "children": entries}


def managers(layout):
    jungle, breakable, chrismas = layout
    balls = "%s/Balls" % SHOP
    menu = {
        "type": "MenuManager",
        "buttonsList": jungle["buttons"],
        "BreakablebuttonsList": breakable["buttons"],
        "ChrismasbuttonsList": chrismas["buttons"],
        "levelLocks": jungle["locks"],
        "BreakablelevelLocks": breakable["locks"],
        "ChrismaslevelLocks": chrismas["locks"],
        "balls": ["%s/Slot%d/Ball" % (balls, k) for k in range(len(BALLS))],
        "chapter2button": "%s/%s/Levels" % (PAGES, breakable["page"]),
        "chapter2unactive": "%s/%s/Locked" % (PAGES, breakable["page"]),
        "chapter3button": "%s/%s/Levels" % (PAGES, chrismas["page"]),
        "chapter3unactive": "%s/%s/Locked" % (PAGES, chrismas["page"]),
        "upgradeButton": "%s/Upgrade/UpgradeButton" % SHOP,
        "coinText": "Canvas/Hud/CoinText",
        "JungleLevelesPassed": "%s/Home/Cards/Jungle/Done" % PAGES,
        "BreakableLevelesPassed": "%s/Home/Cards/Breakable/Done" % PAGES,
        "ChrismasLevelsPassed": "%s/Home/Cards/Chrismas/Done" % PAGES,
        "slingShotPrice": "%s/Upgrade/Price" % SHOP,
        "upGradeSound": "upgrade",
        "fillImage": "%s/Upgrade/Fill" % SHOP,
        "Loading": "Loading",
        "MusicOn": "SettingsPanel/Sound/On",
        "MusicOff": "SettingsPanel/Sound/Off",
        "Music": "Music",
        "upgradeShortOfCoins": "%s/Upgrade/ShortOfCoins" % SHOP,
        "notSavedNotice": "Canvas/Hud/NotSaved",
    }
    return {"objects": [
        {"name": "MenuManager", "components": [menu, {"type": "AudioSource"}]},
        {"name": "BallLockManager", "components": [{
            "type": "BallLockManager",
            "ballLock": [None] + ["%s/Lock%d" % (balls, k) for k in range(1, len(BALLS))],
            "coinTextInstance": "MenuManager",
            "selectButtons": ["%s/Slot%d" % (balls, k) for k in range(len(BALLS))],
            "shortOfCoins": [None] + ["%s/Lock%d/ShortOfCoins" % (balls, k) for k in range(1, len(BALLS))],
        }]},
        {"name": "BallChoiceMark", "components": [{
            "type": "BallChoiceMark", "marks": ["%s/Slot%d/Ring" % (balls, k) for k in range(len(BALLS))]}]},
        {"name": "MenuPages", "components": [{
            "type": "MenuPages",
            "strip": PAGES,
            "previousArrow": "Canvas/Hud/PreviousPage",
            "nextArrow": "Canvas/Hud/NextPage",
            "firstPages": [c["first"] for c in layout],
            "lastPages": [c["last"] for c in layout],
            "levelsPerPage": [c["per_page"] for c in layout],
        }]},
    ]}


def dump(value, indent=0, width=200):
    """JSON with short parts on one line and long ones broken up, so that diffs stay readable."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + dump(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dump(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def home_page(content, layout):
    """The hand-written home page with each chapter card's page turn set to its chapter's first page."""
    with open(os.path.join(content, "scenes", "menu", "home_page.json"), encoding="utf-8") as f:
        text = f.read()
    for chapter, place in zip(CHAPTERS, layout):
        card = text.find('"chapter_card_%s"' % chapter["folder"])
        if card < 0:
            continue  # the main chapter's card opens its first page, which never moves
        turn = re.compile(r'("op": "ShowPage", "arg": )\d+')
        found = turn.search(text, card)
        text = text[:found.start()] + found.group(1) + str(place["first"]) + text[found.end():]
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", help="content folder to write into (default: the source tree's)")
    args = parser.parse_args()
    content = os.path.join(ROOT, "content")
    out = os.path.join(args.out or content, "scenes", "menu")
    os.makedirs(out, exist_ok=True)
    pages, layout, tiles_of = chapter_pages(level_counts(content))
    # Every content file says first which version of the content format it is written in.
    files = {
        "level_pages.json": {"format": FORMAT, "objects": pages},
        "ball_slots.json": {"format": FORMAT, **ball_slots(ball_physics(content))},
        "managers.json": {"format": FORMAT, **managers(layout)},
    }
    for name, tiles in tiles_of.items():
        files["levels/%s.json" % name] = {"format": FORMAT, "objects": tiles}
    os.makedirs(os.path.join(out, "levels"), exist_ok=True)
    home = home_page(content, layout)
    for name, value in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(HEADER + dump(value) + "\n")
    with open(os.path.join(out, "home_page.json"), "w", encoding="utf-8") as f:
        f.write(home)
    print("make_menu: %d level pages (%s) into %s" %
          (len(pages), ", ".join("%s %d" % (c["page"], n) for c, n in zip(CHAPTERS, level_counts(content))), out))


if __name__ == "__main__":
    main()
