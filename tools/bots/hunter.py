#!/usr/bin/env python3
# Hunts the enemy's field corps: each corps attacks a neighbouring enemy when the odds are
# good, else closes in on the weakest enemy field corps it knows near it (by the estimates
# for one found in part), else on the nearest one, else on the nearest town it lacks.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import botlib  # noqa: E402

ODDS = 60
REACH = 8  # hexes within which a weaker prey is worth the walk


def prey(bot, corps):
    here = botlib.place(corps)
    field = [e for e in bot.enemy_corps() if not bot.enemy_garrison(e)]
    near = [e for e in field if botlib.distance(here, botlib.place(e)) <= REACH]
    if near:
        return min(near, key=lambda e: (botlib.strength(e), botlib.distance(here, botlib.place(e)), botlib.place(e)))
    return bot.nearest(corps, field)


def turn(bot):
    for number in [c["Sorszam"] for c in bot.own_corps()]:
        corps = bot.corps(number)
        if corps is None or bot.attack_adjacent(corps, ODDS):
            continue
        target = prey(bot, corps)
        if target is not None:
            if botlib.distance(botlib.place(corps), botlib.place(target)) > 1:
                bot.march(corps, botlib.place(target), stop_short=True)
            continue
        town = bot.nearest(corps, [t for t in bot.cities() if t["Tulajdonos"] != bot.me])
        if town is not None:
            bot.march(corps, botlib.place(town))


if __name__ == "__main__":
    botlib.Bot(name="hunter").run(turn)
