#!/usr/bin/python3
"""Orders the main chapter's generated levels (tools/levels/jungle.py) by their grades into a
rising difficulty curve with breathers, and moves them there: curve_order.py's way for the main
chapter.

  python3 tools/levels/jungle_curve.py            the plan: the new order, the curve per block of
                                                  ten levels before and after
  python3 tools/levels/jungle_curve.py --apply    write it: jungle-order.json, the level files,
                                                  the stored plays, the grades

The levels move only within their pool (POOLS): 13-30, where each mechanic comes in alone, and
31-85 with 101-120, the mechanics together; 1-12 are made by hand and 86-100 are the split ball's,
whose balls the game gives by level index. In a pool, the levels sorted by difficulty
(docs/levels.md: shots + 3 x (1 - progress)); every fifth file number but the pool's last is a
breather, taken first, evenly spread over the easiest BREATHER_SHARE of the pool and in that
order; the other files take the rest, easiest first. Then, walking the files in order, a level
that does not fit its file is swapped with the nearest one that does (of its kind, breather or
not, where it can): three stars within reach
with the balls the file gives (shots <= balls // 2, or the balls the level has now, whose grade
holds), and a level that some first shots win at once (wins above 0) goes only to a breather or
to 13-30.

Applying it: a level keeps its stored play and grade when its new file gives the balls of its old
one (only its number changes, and the play's level key); one whose balls change is graded again by
topple-solver (`--grade --out tests/levels`, which writes its play too). Then docs/levels.md is
written (tools/levels/grade_table.py). Options: --solver PATH, --jobs N.
"""
import argparse
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import curve_order  # noqa: E402
import grade_table  # noqa: E402
import jungle  # noqa: E402
import redraw_jungle  # noqa: E402

ROOT = grade_table.ROOT
CHAPTER = "jungle"
POOLS = [list(range(13, 31)), list(range(31, 86)) + list(range(101, 121))]
EARLY = 30
BREATHER_EVERY = 5
BREATHER_SHARE = 0.15


def balls(number):
    """The balls file `number` gives: GameManager::BallsForLevel of its index (number - 1)."""
    return redraw_jungle.balls(number - 1)


def is_breather(number, pool):
    return number % BREATHER_EVERY == 0 and number != pool[-1]


def fits(g, number, was, pool):
    stars = g["shots"] <= balls(number) // 2 or balls(number) == balls(was)
    return stars and (g["firstwins"] == 0 or is_breather(number, pool) or number <= EARLY)


def plan_pool(pool, by_recipe, where):
    """{file number: recipe number} for one pool."""
    levels = sorted((where_r for where_r in by_recipe if where[where_r] in pool),
                    key=lambda r: (grade_table.difficulty(by_recipe[r]), r))
    new = curve_order.first_order(levels, pool, lambda n: is_breather(n, pool), BREATHER_SHARE)

    def ok(r, n):
        return fits(by_recipe[r], n, where[r], pool)

    for i, n in enumerate(pool):
        if ok(new[n], n):
            continue
        # A breather swaps with a breather, another file with another file, where it can.
        for m in sorted(pool, key=lambda m: (is_breather(m, pool) != is_breather(n, pool), abs(pool.index(m) - i), -m)):
            if m != n and ok(new[m], n) and ok(new[n], m):
                new[n], new[m] = new[m], new[n]
                break
        else:
            sys.exit(f"jungle_curve: no file takes recipe {new[n]} ({by_recipe[new[n]]['shots']} shots) "
                     f"from {n} in a swap")
    return new


def blocks(diff):
    out = []
    for b in range(0, 120, 10):
        ds = [diff[n] for n in range(b + 1, b + 11) if n in diff]
        out.append("%.2f" % (sum(ds) / len(ds)) if ds else "-")
    return " ".join(out)


def apply(new, where, grades, notes, solver, jobs):
    plays = os.path.join(ROOT, "tests/levels", CHAPTER)
    files = sorted(new)
    texts = {n: open(os.path.join(plays, "%02d.txt" % n)).read() for n in files}
    old = {n: grades.pop((CHAPTER, n)) for n in files}
    again = curve_order.move(CHAPTER, new, where, texts, old, balls, grades)
    with open(jungle.ORDER_FILE, "w") as f:
        json.dump({str(n): r for n, r in sorted(new.items()) if n != r}, f, indent=1)
        f.write("\n")
    subprocess.run([sys.executable, os.path.join(ROOT, "tools/levels/jungle.py")] + [str(n) for n in files],
                   check=True, stdout=subprocess.DEVNULL)
    curve_order.regrade(CHAPTER, again, grades, notes, solver, jobs)
    return again


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--apply", action="store_true", help="move the levels and grade the ones whose balls change")
    p.add_argument("--solver", default=os.path.join(ROOT, "build/tools/solver/topple-solver"))
    p.add_argument("--jobs", type=int, default=2)
    a = p.parse_args()
    grades, notes = grade_table.read_grades(os.path.join(ROOT, grade_table.GRADES))
    for (c, n), (g, _) in grades.items():
        if c == CHAPTER and g.get("balls") != balls(n):
            sys.exit(f"jungle_curve: {c} {n} gives {g.get('balls')} balls by its grade, {balls(n)} by "
                     "redraw_jungle.balls: has GameManager::BallsForLevel changed?")
    placed = jungle.order()
    files = [n for pool in POOLS for n in pool]
    by_recipe = {placed.get(n, n): grades[(CHAPTER, n)][0] for n in files}
    where = {placed.get(n, n): n for n in files}  # recipe -> its file now
    new = {}
    for pool in POOLS:
        new.update(plan_pool(pool, by_recipe, where))
    diff = {n: grade_table.difficulty(g) for (c, n), (g, _) in grades.items() if c == CHAPTER}
    after = dict(diff)
    after.update({n: grade_table.difficulty(by_recipe[r]) for n, r in new.items()})
    print("file  recipe  was  shots  difficulty  balls")
    for n, r in sorted(new.items()):
        g, was = by_recipe[r], where[r]
        change = "" if balls(was) == balls(n) else f"  {balls(was)} -> {balls(n)}: graded again"
        mark = "  breather" if any(n in pool and is_breather(n, pool) for pool in POOLS) else ""
        print(f"{n:4}  {r:6}  {was:3}  {g['shots']:5}  {grade_table.difficulty(g):10.2f}  {balls(n):5}{mark}{change}")
    print("mean difficulty per block of ten, before:", blocks(diff))
    print("                                   after:", blocks(after))
    moved = [n for n, r in new.items() if where[r] != n]
    changed = [n for n, r in new.items() if balls(where[r]) != balls(n)]
    print(f"{len(moved)} levels move, {len(changed)} of them to other balls")
    if a.apply:
        again = apply(new, where, grades, notes, a.solver, a.jobs)
        curve_order.report_regraded(CHAPTER, again, "jungle-seeds.json")
    return 0


if __name__ == "__main__":
    sys.exit(main())
