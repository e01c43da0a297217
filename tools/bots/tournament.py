#!/usr/bin/env python3
"""The opponent-strength benchmark: the computer against the scripted players of tools/bots.

Plays every campaign, difficulty, side of the computer and scripted player for a number of
seeds (spread over the random table as `kelmoria-cli tournament` spreads them), each a
`kelmoria-cli play --until-end` of its own, several at once, and prints for each player and
side of the computer its wins, draws and losses and the mean victory points of both.

    tools/bots/tournament.py --campaigns 1-3 --difficulties 2-3 --seeds 2 -j 2
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PLAYERS = ["town_grabber", "hunter", "defender", "passive"]
SIDES = ["hungary", "austria"]
# The outcome captions by row (game/turn/victory.cpp): 1-2 Hungary wins, 3 a draw, 4-5 Austria wins.
CAPTIONS = {"Totális magyar gyözelem!": 1, "Magyar gyözelem!": 2, "Döntetlen": 3,
            "Osztrák gyözelem!": 4, "Totális osztrák gyözelem!": 5}
RANDOM_TABLE = 10000


def numbers(text):
    """"1-3", "2", "1,3,5" -> a list of ints."""
    out = []
    for part in text.split(","):
        low, _, high = part.partition("-")
        out.extend(range(int(low), int(high or low) + 1))
    return out


def seed(i):
    """The i-th seed (from 0) as `kelmoria-cli tournament` spreads them."""
    return "%d:%d" % (1 + (i * 7919) % RANDOM_TABLE, 1 + i % 15)


def play(cli, data, campaign, difficulty, computer, player, seed_text, timeout):
    bot_side = "austria" if computer == "hungary" else "hungary"
    # The outcome captions are read in Hungarian, whatever language the catalogues give.
    command = [cli, "play", "--campaign", str(campaign), "--difficulty", str(difficulty), "--until-end", "--quiet",
               "--lang", "hu",
               "--seed", seed_text, "--bot-timeout", str(timeout),
               "--" + bot_side, "ext:python3 " + os.path.join(HERE, player + ".py")]
    if data:
        command += ["--data", data]
    run = subprocess.run(command, capture_output=True, text=True)
    points = re.search(r"^victory points (\d+) : (\d+)$", run.stdout, re.M)
    outcome = re.search(r"^outcome: (.*)$", run.stdout, re.M)
    problem = None
    if run.returncode != 0 or not points or not outcome or outcome.group(1) not in CAPTIONS:
        problem = "exit %d: %s" % (run.returncode, (run.stderr or run.stdout).strip()[-300:])
    elif "stopped" in run.stderr or "turn failed" in run.stderr:
        problem = run.stderr.strip()[-300:]
    if problem:
        return {"problem": problem}
    row = CAPTIONS[outcome.group(1)]
    mine = 1 if computer == "hungary" else 2
    won = (row <= 2) if mine == 1 else (row >= 4)
    lost = (row >= 4) if mine == 1 else (row <= 2)
    p1, p2 = int(points.group(1)), int(points.group(2))
    return {"result": "win" if won else "loss" if lost else "draw",
            "computer": p1 if mine == 1 else p2, "player": p2 if mine == 1 else p1}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--campaigns", default="1-6", help="campaigns, e.g. 1-3 or 1,4 (default 1-6)")
    parser.add_argument("--difficulties", default="1-3", help="difficulties (default 1-3)")
    parser.add_argument("--seeds", type=int, default=2, help="seeds a match (default 2)")
    parser.add_argument("--players", default=",".join(PLAYERS), help="scripted players (default all)")
    parser.add_argument("--computer", default=",".join(SIDES), help="the computer's sides (default both)")
    parser.add_argument("-j", "--jobs", type=int, default=2, help="games at once (default 2)")
    parser.add_argument("--cli", default=os.path.join(ROOT, "build/game/app/kelmoria-cli"))
    parser.add_argument("--data", default=os.path.join(ROOT, "build/data-root"))
    parser.add_argument("--bot-timeout", type=int, default=30)
    parser.add_argument("-v", "--verbose", action="store_true", help="print each game")
    args = parser.parse_args()

    players = args.players.split(",")
    sides = args.computer.split(",")
    games = [(c, d, s, p, seed(i)) for c in numbers(args.campaigns) for d in numbers(args.difficulties)
             for s in sides for p in players for i in range(args.seeds)]
    data = args.data if os.path.isdir(args.data) else None
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {g: pool.submit(play, args.cli, data, *g, args.bot_timeout) for g in games}
        for g in games:
            results[g] = futures[g].result()
            if args.verbose or "problem" in results[g]:
                print("campaign %d difficulty %d computer %s vs %s seed %s: %s" % (g + (results[g],)), file=sys.stderr)

    print("computer wins, draws and losses, mean victory points of the computer and of the player")
    print("%-9s %-13s %-10s %5s %5s %5s %10s %10s" % ("computer", "player", "campaigns", "win", "draw", "loss",
                                                     "computer", "player"))
    problems = sum(1 for r in results.values() if "problem" in r)
    for s in sides:
        for p in players:
            rows = [(c, [results[g] for g in games if g[2] == s and g[3] == p and g[0] == c])
                    for c in numbers(args.campaigns)] + [("all", [results[g] for g in games if g[2] == s and g[3] == p])]
            for c, got in rows:
                ok = [r for r in got if "problem" not in r]
                if not ok:
                    continue
                count = {k: sum(1 for r in ok if r["result"] == k) for k in ("win", "draw", "loss")}
                print("%-9s %-13s %-10s %5d %5d %5d %10.0f %10.0f" % (
                    s, p, c, count["win"], count["draw"], count["loss"],
                    sum(r["computer"] for r in ok) / len(ok), sum(r["player"] for r in ok) / len(ok)))
    if problems:
        print("%d games failed (see above)" % problems, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
