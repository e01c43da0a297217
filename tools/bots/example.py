#!/usr/bin/env python3
# Marches every corps towards the nearest city the enemy holds, as far as its movement points reach.
import json
import sys

def ask(record):
    print(json.dumps(record), flush=True)
    return json.loads(sys.stdin.readline())

for line in sys.stdin:
    message = json.loads(line)
    if "end" in message:
        break
    if "ok" in message or "state" not in message:
        continue
    state = message["state"]
    me = state["SorosOldal"]
    targets = [c for c in state["Varosok"] if c["Tulajdonos"] == 3 - me]
    for corps in state["Oldal"][me - 1]["Hadtestek"]:
        if corps["EzredSzam"] == 0 or corps["Helyorseg"] or not targets:
            continue
        city = min(targets, key=lambda c: abs(c["X"] - corps["X"]) + abs(c["Y"] - corps["Y"]))
        path = ask({"query": "path", "Oldal": me, "Hadtest": corps["Sorszam"], "X": city["X"], "Y": city["Y"]})["path"]
        reach = [hex for hex in path[1:] if hex[2] <= corps["Mozgaspont"]]
        if reach:
            ask({"Kod": 5, "X": reach[-1][0], "Y": reach[-1][1], "Oldal": me, "Hadtest": corps["Sorszam"]})
    ask({"Kod": 30, "Oldal": me})
