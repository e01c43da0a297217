#!/usr/bin/env python3
# Takes towns: every field corps attacks a neighbouring enemy when the odds are good, else
# marches on the nearest town its side does not hold. Garrisons stay where they are.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import botlib  # noqa: E402

ODDS = 60


def turn(bot):
    for number in [c["Sorszam"] for c in bot.own_corps()]:
        corps = bot.corps(number)
        if corps is None or bot.attack_adjacent(corps, ODDS):
            continue
        towns = [t for t in bot.cities() if t["Tulajdonos"] != bot.me]
        town = bot.nearest(corps, towns)
        if town is not None:
            bot.march(corps, botlib.place(town))


if __name__ == "__main__":
    botlib.Bot(name="town_grabber").run(turn)
