#!/usr/bin/python3
"""The levels' grade table: docs/levels.md and a chart of each chapter's difficulty curve.

  python3 tools/levels/grade_table.py                   write docs/levels.md from the saved grades
  python3 tools/levels/grade_table.py --run [WHAT ...]  grade with topple-solver first: every level,
                                                        or each chapter / chapter/NN named, or
                                                        `stale`: each stored play without a grade or
                                                        with another number of shots; then write
  python3 tools/levels/grade_table.py --check           docs/levels.md is in step with the saved
                                                        grades and with the stored plays

The saved grades are docs/levels/grades.txt: the GRADE lines of `topple-solver --grade` (its
README says what each field means), one per level, in chapter and level order, with the times the
runs took. --run merges the new lines into it, so one level can be graded again on its own.
Options: --solver PATH (default build/tools/solver/topple-solver), --jobs N (the solver's, 6).
"""
import argparse
import math
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHAPTERS = [("jungle", "Main chapter"), ("breakable", "Breakable"), ("chrismas", "Chrismas")]
GRADES = "docs/levels/grades.txt"
DOC = "docs/levels.md"
# The split ball's touch (tools/solver/Shot.h): a press there is no shot of its own.
SPLIT_PRESS = ("640", "200")
# The weight of a first shot that goes nowhere, against one shot more.
AIM_WEIGHT = 3.0


def parse_grade(line):
    """A GRADE line as a dict: chapter, number and every key=value field (numbers as numbers)."""
    words = line.split()
    if len(words) < 3 or words[0] != "GRADE" or not words[2].isdigit():
        return None
    g = {"chapter": words[1], "number": int(words[2])}
    for w in words[3:]:
        key, _, value = w.partition("=")
        g[key] = float(value) if re.fullmatch(r"\d+\.\d+", value) else int(value) if value.isdigit() else value
    return g


def read_grades(path):
    """{(chapter, number): grade} and the comment lines (the runs' times) of a grades file."""
    grades, notes = {}, []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                line = line.rstrip("\n")
                g = parse_grade(line)
                if g:
                    grades[(g["chapter"], g["number"])] = (g, line)
                elif line.startswith("# ") and "graded in" in line:
                    notes.append(line)
    return grades, notes


def write_grades(path, grades, notes):
    order = {c: i for i, (c, _) in enumerate(CHAPTERS)}
    keys = sorted(grades, key=lambda k: (order.get(k[0], 99), k[1]))
    with open(path, "w") as f:
        f.write("# topple-solver --grade, one line per level (tools/levels/grade_table.py keeps it)\n")
        for k in keys:
            f.write(grades[k][1] + "\n")
        for n in notes:
            f.write(n + "\n")


def stale(grades):
    """chapter/NN of every stored play whose level has no grade or one with another shot count."""
    out = []
    for chapter, _ in CHAPTERS:
        folder = os.path.join(ROOT, "tests/levels", chapter)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            m = re.fullmatch(r"(\d+)\.txt", name)
            if not m:
                continue
            g = grades.get((chapter, int(m.group(1))), (None,))[0]
            if not g or g.get("won") != "yes" or g["shots"] != stored_shots(os.path.join(folder, name)):
                out.append(f"{chapter}/{int(m.group(1))}")
    return out


def run_solver(solver, jobs, what):
    """Runs the solver's grade over `what` (empty: the whole game); its GRADE and time lines."""
    runs = []
    if not what:
        runs.append([])
    for w in what:
        chapter, _, number = w.partition("/")
        if chapter not in dict(CHAPTERS) or (number and not number.isdigit()):
            sys.exit(f"grade_table: say a chapter (jungle, breakable, chrismas) or chapter/NN, not '{w}'")
        if number:
            runs.append(["--file", os.path.join(ROOT, "content/levels", chapter, "%02d.json" % int(number))])
        else:
            runs.append(["--chapter", chapter])
    lines = []
    for args in runs:
        cmd = [solver, "--grade", "--jobs", str(jobs), "--content", os.path.join(ROOT, "content")] + args
        print("running", " ".join(cmd), flush=True)
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, text=True)
        for line in proc.stdout:
            print(line, end="", flush=True)
            lines.append(line.rstrip("\n"))
        proc.wait()
    return lines


def difficulty(g):
    """One number for how hard a level is: the shots it takes, plus AIM_WEIGHT times the share of
    the first-shot grid that makes no progress. A level not won counts every ball and the weight."""
    if g.get("won") != "yes":
        return g.get("balls", 0) + AIM_WEIGHT
    return g["shots"] + AIM_WEIGHT * (1.0 - g["progress"])


def won_by_most(g):
    return g.get("firstwins", 0.0) > 0.5


def stored_shots(path):
    """The shots of a stored play: its presses, less the split ball's touches."""
    shots = 0
    with open(path) as f:
        for line in f:
            w = line.split()
            if len(w) >= 4 and w[1] == "press" and (w[2], w[3]) != SPLIT_PRESS:
                shots += 1
    return shots


def curve_svg(chapter, title, grades):
    """The chapter's difficulty by level number: the levels as dots on a line, a running mean of
    five, the levels won by most of the first-shot grid ringed, those not won crossed."""
    width, height, left, right, top, bottom = 960, 320, 48, 16, 28, 40
    numbers = [g["number"] for g in grades]
    last = max(numbers) if numbers else 1
    peak = max([difficulty(g) for g in grades] + [4.0])
    peak = math.ceil(peak)

    def x(n):
        return left + (width - left - right) * ((n - 1) / max(1, last - 1))

    def y(d):
        return top + (height - top - bottom) * (1.0 - d / peak)

    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="DejaVu Sans, sans-serif" font-size="11">',
        f'<rect width="{width}" height="{height}" fill="#ffffff"/>',
        f'<text x="{left}" y="18" font-size="13" font-weight="bold">{title}: difficulty by level</text>',
    ]
    for d in range(0, peak + 1):
        out.append(f'<line x1="{left}" y1="{y(d):.1f}" x2="{width - right}" y2="{y(d):.1f}" stroke="#e4e4e4"/>')
        out.append(f'<text x="{left - 6}" y="{y(d) + 4:.1f}" text-anchor="end" fill="#555">{d}</text>')
    step = 10 if last > 40 else 5
    for n in [1] + list(range(step, last + 1, step)):
        out.append(f'<text x="{x(n):.1f}" y="{height - bottom + 16}" text-anchor="middle" fill="#555">{n}</text>')
    out.append(f'<text x="{(left + width - right) / 2:.0f}" y="{height - 6}" text-anchor="middle" fill="#555">'
               'level (file number)</text>')
    points = " ".join(f"{x(g['number']):.1f},{y(difficulty(g)):.1f}" for g in grades)
    out.append(f'<polyline points="{points}" fill="none" stroke="#7aa6d8" stroke-width="1.5"/>')
    mean = []
    for i in range(len(grades)):
        window = grades[max(0, i - 2):i + 3]
        mean.append(sum(difficulty(g) for g in window) / len(window))
    points = " ".join(f"{x(g['number']):.1f},{y(m):.1f}" for g, m in zip(grades, mean))
    out.append(f'<polyline points="{points}" fill="none" stroke="#d08a2c" stroke-width="2" stroke-dasharray="5 3"/>')
    for g in grades:
        cx, cy = x(g["number"]), y(difficulty(g))
        if g.get("won") != "yes":
            out.append(f'<path d="M{cx - 4:.1f},{cy - 4:.1f}l8,8m0,-8l-8,8" stroke="#c0392b" stroke-width="2"/>')
            continue
        out.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="3" fill="#2e6db4"><title>level {g["number"]}: '
                   f'{difficulty(g):.2f}</title></circle>')
        if won_by_most(g):
            out.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="6.5" fill="none" stroke="#c0392b" stroke-width="1.5"/>')
    lx = width - right - 430
    out += [
        f'<circle cx="{lx}" cy="14" r="3" fill="#2e6db4"/><text x="{lx + 8}" y="18">a level</text>',
        f'<line x1="{lx + 60}" y1="14" x2="{lx + 84}" y2="14" stroke="#d08a2c" stroke-width="2" stroke-dasharray="5 3"/>',
        f'<text x="{lx + 90}" y="18">mean of five</text>',
        f'<circle cx="{lx + 182}" cy="14" r="6.5" fill="none" stroke="#c0392b" stroke-width="1.5"/>',
        f'<text x="{lx + 193}" y="18">won by most first shots</text>',
        f'<path d="M{lx + 338},10l8,8m0,-8l-8,8" stroke="#c0392b" stroke-width="2"/>',
        f'<text x="{lx + 352}" y="18">not won</text>',
        "</svg>",
    ]
    return "\n".join(out) + "\n"


def share(v):
    return "%.2f" % v


def document(grades, notes):
    """docs/levels.md and the charts, {relative path: text}."""
    files = {}
    doc = [
        "# Levels: grades and difficulty",
        "",
        "Written by `tools/levels/grade_table.py` from the saved grades in",
        "[levels/grades.txt](levels/grades.txt), the output of `topple-solver --grade`",
        "(tools/solver/README.md); do not edit it by hand. `python3 tools/levels/grade_table.py --run`",
        "grades every level again (`--run jungle/57` one level, `--run breakable` a chapter, `--run stale`",
        "each stored play that has no grade or another number of shots) and writes this page; `--check`",
        "(CTest `smoke.levels_table`) holds it to the saved grades and to the stored winning plays under",
        "tests/levels/.",
        "",
        "The grade of a level, as the solver measures it:",
        "",
        "- **Shots**: the shots of the winning play the solver found (its stored play has as many).",
        "- **Progress**: the share of the solver's grid of first shots (every 2.5 degrees, nine pull",
        "  lengths; on the split-ball levels each also split twice) that does not lose and wins,",
        "  brings a bottle down or takes an obstacle away.",
        "- **Wins**: the share of that grid that wins the level with the first shot.",
        "- **Stars**: what the winning play earns, as the game saves it (three while no more than",
        "  half the balls given have been taken out of play at the win panel).",
        "- **Balls**: the balls the level gives.",
        "",
        "**Difficulty** = shots + %g x (1 - progress): each shot the level takes counts one, and a" % AIM_WEIGHT,
        "level that only a narrow aim moves on counts up to %g more than one where every first shot" % AIM_WEIGHT,
        "does something. A level the solver does not win counts its balls + %g. The charts plot it by" % AIM_WEIGHT,
        "level number with the running mean of five levels; a ringed level is won by most of the",
        "first-shot grid (wins above 0.5), which past a chapter's tenth level it should not be.",
        "",
        "The generated levels of Breakable (12-60) and Chrismas (13-60) stand in the order of these",
        "grades: `python3 tools/levels/curve_order.py breakable|chrismas [--apply]` sorts them into a",
        "rising curve with a breather at every fifth level and moves them (DEVELOPERS.md); so do the",
        "main chapter's 13-30 and, as one pool, 31-85 with 101-120, by",
        "`python3 tools/levels/jungle_curve.py [--apply]` (1-12 are made by hand, 86-100 are the split",
        "ball's).",
        "",
    ]
    if notes:
        doc += ["Grading time: " + "; ".join(n[2:] for n in notes) + ".", ""]
    for chapter, title in CHAPTERS:
        rows = sorted((g for (c, _), (g, _) in grades.items() if c == chapter), key=lambda g: g["number"])
        if not rows:
            continue
        svg = f"levels/{chapter}-curve.svg"
        files["docs/" + svg] = curve_svg(chapter, title, rows)
        doc += [f"## {title} ({chapter})", "", f"![{title}: difficulty by level]({svg})", ""]
        if os.path.exists(os.path.join(ROOT, "docs/levels", chapter + ".png")):
            doc += [f"Contact sheet: [levels/{chapter}.png](levels/{chapter}.png).", ""]
        late = [g["number"] for g in rows if g["number"] > 10 and won_by_most(g)]
        lost = [g["number"] for g in rows if g.get("won") != "yes"]
        no3 = [g["number"] for g in rows if g.get("won") == "yes" and g.get("threestars") != "yes"]
        won = len(rows) - len(lost)
        doc.append(f"{len(rows)} levels, {won} won by the solver. "
                   f"Past level 10 won by most first shots: {', '.join(map(str, late)) or 'none'}. "
                   f"Without three stars: {', '.join(map(str, no3)) or 'none'}. "
                   f"Not won: {', '.join(map(str, lost)) or 'none'}.")
        doc += ["", "| Level | Shots | Balls | Progress | Wins | Stars | Difficulty | |",
                "|---:|---:|---:|---:|---:|---:|---:|---|"]
        for g in rows:
            marks = []
            if won_by_most(g):
                marks.append("won by most first shots")
            if g.get("won") != "yes":
                marks.append("not won")
            elif g.get("threestars") != "yes":
                marks.append("no three stars")
            shots = g["shots"] if g.get("won") == "yes" else "-"
            doc.append(f"| {g['number']} | {shots} | {g.get('balls', '')} | {share(g.get('progress', 0.0))} | "
                       f"{share(g.get('firstwins', 0.0))} | {g.get('stars', 0)} | {difficulty(g):.2f} | "
                       f"{'; '.join(marks)} |")
        doc.append("")
    files[DOC] = "\n".join(doc)
    return files


TABLE_ROW = re.compile(r"^\| (\d+) \| (\d+|-) \|")


def check(grades, notes):
    """Problems: the page out of step with the saved grades, a level listed without a stored play or
    with another number of shots, a stored play whose level is not listed."""
    problems = []
    for path, text in document(grades, notes).items():
        full = os.path.join(ROOT, path)
        if not os.path.exists(full) or open(full).read() != text:
            problems.append(f"{path} is out of step with {GRADES}: run python3 tools/levels/grade_table.py")
    listed = set()
    chapter = None
    doc = os.path.join(ROOT, DOC)
    for line in open(doc).read().splitlines() if os.path.exists(doc) else []:
        m = re.match(r"^## .* \((\w+)\)$", line)
        if m:
            chapter = m.group(1)
            continue
        m = TABLE_ROW.match(line)
        if not m or not chapter:
            continue
        number, shots = int(m.group(1)), m.group(2)
        listed.add((chapter, number))
        play = os.path.join(ROOT, "tests/levels", chapter, "%02d.txt" % number)
        if not os.path.exists(play):
            problems.append(f"{DOC}: {chapter} level {number} has no stored play (tests/levels/{chapter}/%02d.txt)"
                            % number)
        elif shots == "-":
            problems.append(f"{DOC}: {chapter} level {number} is not won by the solver, but has a stored play")
        elif stored_shots(play) != int(shots):
            problems.append(f"{DOC}: {chapter} level {number} takes {shots} shots, its stored play "
                            f"{stored_shots(play)}: grade it again (--run stale)")
    for chapter, _ in CHAPTERS:
        folder = os.path.join(ROOT, "tests/levels", chapter)
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            m = re.fullmatch(r"(\d+)\.txt", name)
            if m and (chapter, int(m.group(1))) not in listed:
                problems.append(f"tests/levels/{chapter}/{name} has no grade in {DOC}: "
                                "run python3 tools/levels/grade_table.py --run stale")
    return problems


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--run", nargs="*", metavar="WHAT", help="grade first: chapters or chapter/NN (none: all)")
    p.add_argument("--check", action="store_true", help="check docs/levels.md, write nothing")
    p.add_argument("--solver", default=os.path.join(ROOT, "build/tools/solver/topple-solver"))
    p.add_argument("--jobs", type=int, default=6)
    a = p.parse_args()
    grades, notes = read_grades(os.path.join(ROOT, GRADES))
    if a.check:
        problems = check(grades, notes)
        for line in problems:
            print(line)
        if not problems:
            print(f"{DOC} is in step with {GRADES} and the stored plays ({len(grades)} levels)")
        return 1 if problems else 0
    if a.run is not None:
        what = [w for w in a.run if w != "stale"] + (stale(grades) if "stale" in a.run else [])
        if "stale" in a.run and not what:
            print("no stale grades")
        for line in run_solver(a.solver, a.jobs, what) if what or not a.run else []:
            g = parse_grade(line)
            if g:
                grades[(g["chapter"], g["number"])] = (g, line)
            elif line.startswith("# ") and "graded in" in line:
                # A newer time for the same set of levels replaces the older one.
                what = line.split(":")[0]
                notes = [n for n in notes if n.split(":")[0] != what] + [line]
        os.makedirs(os.path.join(ROOT, "docs/levels"), exist_ok=True)
        write_grades(os.path.join(ROOT, GRADES), grades, notes)
    for path, text in document(grades, notes).items():
        os.makedirs(os.path.dirname(os.path.join(ROOT, path)), exist_ok=True)
        with open(os.path.join(ROOT, path), "w") as f:
            f.write(text)
    print(f"wrote {DOC} ({len(grades)} levels)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
