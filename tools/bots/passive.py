#!/usr/bin/env python3
# Plays its side by ending every turn: the smallest program the bot protocol accepts.
import json
import sys

for line in sys.stdin:
    message = json.loads(line)
    if "end" in message:
        break
    if "state" in message and "ok" not in message:
        print(json.dumps({"Kod": 30}), flush=True)
