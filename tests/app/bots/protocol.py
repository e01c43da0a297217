#!/usr/bin/env python3
# Exercises the protocol over real pipes on its first turn and writes what the game answered
# to the file named by its argument; ends every later turn at once.
import json
import sys

answers = {}

def ask(name, line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()
    answers[name] = json.loads(sys.stdin.readline())

first = True
for line in sys.stdin:
    message = json.loads(line)
    if "end" in message:
        answers["end"] = message["end"]
        break
    if "ok" in message or "state" not in message:
        continue
    if first:
        first = False
        state = message["state"]
        answers["first_state"] = {"SorosOldal": state["SorosOldal"], "has_random": "VeletlenMutato" in state,
                                  "parancsok": "Parancsok" in state["Oldal"][0]["Hadtestek"][0]}
        corps = state["Oldal"][0]["Hadtestek"][0]
        ask("path", json.dumps({"query": "path", "Oldal": 1, "Hadtest": 1, "X": corps["X"], "Y": corps["Y"] + 3}))
        ask("odds", json.dumps({"query": "odds", "Oldal": 1, "Hadtest": 1, "X": 0, "Y": 0}))
        ask("illegal", json.dumps({"Kod": 5, "X": 1, "Y": 1, "Oldal": 2, "Hadtest": 1}))
        ask("garbage", "this is not JSON")
        reach = [h for h in answers["path"]["path"][1:] if h[2] <= corps["Mozgaspont"]]
        answers["target"] = reach[-1]
        ask("move", json.dumps({"Kod": 5, "X": reach[-1][0], "Y": reach[-1][1], "Oldal": 1, "Hadtest": 1}))
        answers["moved_to"] = [answers["move"]["state"]["Oldal"][0]["Hadtestek"][0][k] for k in ("X", "Y")]
        answers["move"].pop("state")
    ask("turn_end", json.dumps({"Kod": 30, "Oldal": 1}))

with open(sys.argv[1], "w") as out:
    json.dump(answers, out)
