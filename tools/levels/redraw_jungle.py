#!/usr/bin/python3
"""Solves main-chapter levels and draws a level again (another seed of tools/levels/jungle.py)
until the solver wins it within three stars' reach, a few draws at most; the seeds that won are
kept in tools/levels/jungle-seeds.json and the plays written to tests/levels/jungle/.

    python3 tools/levels/redraw_jungle.py RESULTS N [N ...]    # level numbers
    OUT=tests/levels DRAWS=6 FROM=1 python3 tools/levels/redraw_jungle.py ...  # write the plays;
                                                 # six new draws after the kept seed, which
                                                 # stays unless one of them is within reach
"""
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jungle  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SEEDS = os.path.join(HERE, "jungle-seeds.json")
DRAWS = int(os.environ.get("DRAWS", "4"))
FROM = int(os.environ.get("FROM", "0"))  # 1: begin with the seed after the kept one


def scene_balls():
    """The game scene's own ball count (GameManager's howManyBallsAreGiven in Main.json), which
    the game gives from level index 103 on."""
    with open(os.path.join(ROOT, "content", "scenes", "Main.json")) as f:
        return int(re.search(r'"howManyBallsAreGiven":\s*(\d+)', f.read()).group(1))


def balls(index):
    """Balls given at a level index: GameManager::BallsForLevel, the scene's value from 103."""
    table = {85: 3, 86: 4, 87: 2, 88: 3, 89: 3, 90: 3, 91: 4, 92: 3, 93: 2, 94: 3, 95: 4, 96: 5,
             97: 4, 98: 5, 99: 5, 100: 5, 101: 5, 102: 5}
    if index in table:
        return table[index]
    for top, n in ((10, 6), (30, 5), (40, 6), (60, 7), (70, 6), (80, 7), (85, 5)):
        if index < top:
            return n
    return scene_balls()


def solve(n):
    out = subprocess.run(["bash", os.path.join(HERE, "solve_jungle.sh"), "/dev/null", str(n)],
                         capture_output=True, text=True, env=dict(os.environ, BRANCHES="1"),
                         cwd=ROOT).stdout.strip()
    m = re.search(r"WIN (\d+) shots", out)
    return (int(m.group(1)) if m else None), out


def main(argv):
    results = argv[0]
    seeds = json.load(open(SEEDS)) if os.path.exists(SEEDS) else {}
    placed = jungle.order()  # the seeds are the plans', not the files'
    for n in map(int, argv[1:]):
        recipe = placed.get(n, n)
        limit = balls(n - 1) // 2  # three stars: no more than half the balls used at the win
        best = None
        first = int(seeds.get(str(recipe), 0))
        for k in range(FROM, FROM + DRAWS):
            seed = first + k
            subprocess.run([sys.executable, os.path.join(HERE, "jungle.py"), "%d=%d" % (n, seed)],
                           cwd=ROOT, capture_output=True, check=True)
            shots, line = solve(n)
            with open(results, "a") as f:
                f.write("%s seed %d\n" % (line, seed))
            print(line, "seed", seed, flush=True)
            if shots is not None and (best is None or shots < best[0]):
                best = (shots, seed)
            if shots is not None and shots <= limit:
                break
        if FROM > 0 and (best is None or best[0] > limit):
            # No new draw is within three stars' reach: the kept seed, never tried here, stays.
            best = (None, first)
        if best is None:
            continue
        seeds[str(recipe)] = best[1]
        with open(SEEDS, "w") as f:
            json.dump(dict(sorted(seeds.items(), key=lambda kv: int(kv[0]))), f, indent=1)
        if best[1] != seed:  # the best draw was an earlier one: write it and its play again
            subprocess.run([sys.executable, os.path.join(HERE, "jungle.py"), "%d=%d" % (n, best[1])],
                           cwd=ROOT, capture_output=True, check=True)
            solve(n)


if __name__ == "__main__":
    main(sys.argv[1:])
