#!/usr/bin/python3
"""Orders the generated levels of a chapter (tools/levels/impact.py) by their grades into a rising
difficulty curve with breathers, and moves them there.

  python3 tools/levels/curve_order.py breakable           the plan: the new order, the curve per
                                                          block of ten levels before and after
  python3 tools/levels/curve_order.py breakable --apply   write it: impact_order.json, the level
                                                          files, the stored plays, the grades

The curve: the levels sorted by their difficulty (docs/levels.md: shots + 3 x (1 - progress)).
Every fifth file number (15, 20, ... 55) is a breather; the breathers are taken first, evenly
spread over the easiest BREATHER_SHARE of the levels and in that order, so a late breather is
still clearly easier than the levels it follows; the other files take the rest, easiest first.
Then, walking the files in order, a level that does not fit its file
is swapped with the nearest later one that does: three stars must stay within reach with the balls
the file gives (shots <= balls // 2), and a level that some first shots win at once (wins above 0)
goes only to a breather or among the chapter's first generated files (up to EARLY).

Applying it: a level keeps its stored play and its grade when the balls of its new file are those
of the old (only its number changes, and the play's level key); one whose balls change is graded
again by topple-solver (`--grade --out tests/levels`, which writes its play too). Then
docs/levels.md is written (tools/levels/grade_table.py). Options: --solver PATH, --jobs N.
"""
import argparse
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import grade_table  # noqa: E402
import impact  # noqa: E402

ROOT = grade_table.ROOT
LAST = 60
EARLY = 20
BREATHER_EVERY = 5
BREATHER_SHARE = 0.35
KEYS = {"breakable": "BreakableLevel", "chrismas": "ChrismasLevel"}


def balls(number):
    """The balls level file `number` gives in these chapters: GameManager::BallsForLevel of its
    index (number - 1)."""
    index = number - 1
    return 6 if index < 10 else 5 if index < 30 else 6 if index < 40 else 7


def three_stars(shots, number):
    return shots <= balls(number) // 2


def is_breather(number):
    return number % BREATHER_EVERY == 0 and number < LAST


def fits(g, number):
    return three_stars(g["shots"], number) and (g["firstwins"] == 0 or is_breather(number) or number <= EARLY)


def first_order(levels, files, breather, share):
    """{file: level} before the swaps: `levels` (easiest first) in `files`, each breather file taking
    one of the easiest `share` of them, spread evenly and in order, the other files the rest."""
    breathers = [n for n in files if breather(n)]
    spots = []
    for k in range(len(breathers)):
        # One level per breather, even where the share is too narrow to spread them.
        spots.append(max(int(k * share * len(levels) / len(breathers)), spots[-1] + 1 if spots else 0))
    picked = [levels[i] for i in spots]
    rest = iter(r for r in levels if r not in picked)
    easier = iter(picked)
    return {n: next(easier) if breather(n) else next(rest) for n in files}


def report_regraded(chapter, numbers, seeds_file):
    """After --apply: the levels graded again that lost the win or three stars."""
    grades, _ = grade_table.read_grades(os.path.join(ROOT, grade_table.GRADES))
    for n in numbers:
        g = grades.get((chapter, n), ({},))[0]
        if g.get("won") != "yes" or g.get("threestars") != "yes":
            print(f"{chapter} {n}: won={g.get('won')} threestars={g.get('threestars')}: place it elsewhere "
                  f"or lay it out again ({seeds_file})")


def plan(chapter, grades, placed):
    """{file number: recipe number}: the chapter's generated levels in their new order."""
    first = impact.CHAPTERS[chapter]["first"]
    files = list(range(first, LAST + 1))
    by_recipe = {placed.get(n, n): grades[(chapter, n)][0] for n in files}
    levels = sorted(by_recipe, key=lambda r: (grade_table.difficulty(by_recipe[r]), r))
    new = first_order(levels, files, is_breather, BREATHER_SHARE)
    for i, n in enumerate(files):
        if fits(by_recipe[new[n]], n):
            continue
        for m in files[i + 1:]:
            if fits(by_recipe[new[m]], n) and fits(by_recipe[new[n]], m):
                new[n], new[m] = new[m], new[n]
                break
        else:
            sys.exit(f"curve_order: no file after {chapter} {n} takes recipe {new[n]} "
                     f"({by_recipe[new[n]]['shots']} shots) in a swap")
    return new, by_recipe


def blocks(chapter, diff):
    """Mean difficulty of each block of ten file numbers: 'd1 d2 ...'."""
    out = []
    for b in range(0, LAST, 10):
        ds = [diff[n] for n in range(b + 1, b + 11) if n in diff]
        out.append("%.2f" % (sum(ds) / len(ds)) if ds else "-")
    return " ".join(out)


def rekey(text, index):
    """A stored play with the level key's index set to `index`."""
    return re.sub(r"^(# key \S+) \d+$", lambda m: f"{m.group(1)} {index}", text, count=1, flags=re.M)


def move(chapter, new, where, texts, old, balls_of, grades):
    """Puts each moved level's stored play and grade under its new number (`new`: file -> recipe,
    `where`: recipe -> the file it was in). A level whose balls change there loses both instead,
    to be graded again: the numbers of those are returned."""
    plays = os.path.join(ROOT, "tests/levels", chapter)
    again = []
    for n, recipe in sorted(new.items()):
        was = where[recipe]
        path = os.path.join(plays, "%02d.txt" % n)
        if balls_of(was) != balls_of(n):
            again.append(n)
            os.remove(path)
            continue
        g, line = old[was]
        grades[(chapter, n)] = (dict(g, number=n), re.sub(r"^GRADE (\S+) \d+ ", rf"GRADE \1 {n} ", line))
        with open(path, "w") as f:
            f.write(rekey(texts[was], n - 1))
    return again


def apply(chapter, new, placed, grades, notes, solver, jobs):
    first = impact.CHAPTERS[chapter]["first"]
    where = {placed.get(n, n): n for n in range(first, LAST + 1)}  # recipe -> its file now
    plays = os.path.join(ROOT, "tests/levels", chapter)
    texts = {n: open(os.path.join(plays, "%02d.txt" % n)).read() for n in where.values()}
    old = {n: grades.pop((chapter, n)) for n in where.values()}
    again = move(chapter, new, where, texts, old, balls, grades)
    table = impact.order()
    table[chapter] = {n: r for n, r in new.items() if n != r}
    with open(impact.ORDER_FILE, "w") as f:
        json.dump({c: {str(n): r for n, r in sorted(d.items())} for c, d in sorted(table.items()) if d},
                  f, indent=1)
        f.write("\n")
    subprocess.run([sys.executable, os.path.join(ROOT, "tools/levels/impact.py"), "--chapter", chapter], check=True)
    regrade(chapter, again, grades, notes, solver, jobs)
    return again


def regrade(chapter, numbers, grades, notes, solver, jobs):
    """Grades the levels `numbers` of a chapter again (writing their plays), saves every grade and
    writes docs/levels.md."""
    for n in numbers:
        cmd = [solver, "--grade", "--out", os.path.join(ROOT, "tests/levels"), "--jobs", str(jobs),
               "--content", os.path.join(ROOT, "content"),
               "--file", os.path.join(ROOT, "content/levels", chapter, "%02d.json" % n)]
        print("grading", chapter, n, flush=True)
        out = subprocess.run(cmd, stdout=subprocess.PIPE, text=True).stdout
        for line in out.splitlines():
            g = grade_table.parse_grade(line)
            if g:
                print(line, flush=True)
                grades[(chapter, n)] = (g, line)
    grade_table.write_grades(os.path.join(ROOT, grade_table.GRADES), grades, notes)
    subprocess.run([sys.executable, os.path.join(ROOT, "tools/levels/grade_table.py")], check=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("chapter", choices=sorted(KEYS))
    p.add_argument("--apply", action="store_true", help="move the levels and grade the ones whose balls change")
    p.add_argument("--solver", default=os.path.join(ROOT, "build/tools/solver/topple-solver"))
    p.add_argument("--jobs", type=int, default=2)
    a = p.parse_args()
    grades, notes = grade_table.read_grades(os.path.join(ROOT, grade_table.GRADES))
    for (c, n), (g, _) in grades.items():
        if c == a.chapter and g.get("balls") != balls(n):
            sys.exit(f"curve_order: {c} {n} gives {g.get('balls')} balls by its grade, {balls(n)} by this "
                     "script: has GameManager::BallsForLevel changed?")
    placed = impact.order().get(a.chapter, {})
    new, by_recipe = plan(a.chapter, grades, placed)
    first = impact.CHAPTERS[a.chapter]["first"]
    diff = {n: grade_table.difficulty(g) for (c, n), (g, _) in grades.items() if c == a.chapter}
    after = dict(diff)
    after.update({n: grade_table.difficulty(by_recipe[r]) for n, r in new.items()})
    where = {placed.get(n, n): n for n in range(first, LAST + 1)}
    print("file  recipe  was  shots  difficulty  balls")
    for n, r in sorted(new.items()):
        g, was = by_recipe[r], where[r]
        change = "" if balls(was) == balls(n) else f"  {balls(was)} -> {balls(n)}: graded again"
        mark = "  breather" if is_breather(n) else ""
        print(f"{n:4}  {r:6}  {was:3}  {g['shots']:5}  {grade_table.difficulty(g):10.2f}  {balls(n):5}{mark}{change}")
    print("mean difficulty per block of ten, before:", blocks(a.chapter, diff))
    print("                                   after:", blocks(a.chapter, after))
    moved = [n for n, r in new.items() if where[r] != n]
    changed = [n for n, r in new.items() if balls(where[r]) != balls(n)]
    print(f"{len(moved)} levels move, {len(changed)} of them to other balls")
    if a.apply:
        again = apply(a.chapter, new, placed, grades, notes, a.solver, a.jobs)
        report_regraded(a.chapter, again, "impact_seeds.json")
    return 0


if __name__ == "__main__":
    sys.exit(main())
