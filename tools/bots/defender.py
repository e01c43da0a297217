#!/usr/bin/env python3
# Holds its towns: each corps attacks a neighbouring enemy only at good odds, goes to the
# nearest own town an enemy threatens that no corps guards yet, takes an enemy town near
# it (one it lost, mostly), and otherwise stays by its nearest own town.
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import botlib  # noqa: E402

ODDS = 65
THREAT = 3  # an enemy this near an own town threatens it
HELP = 6  # how far a corps goes to guard a town or retake one
HOME = 2  # how near its town a corps waits


def turn(bot):
    enemies = [botlib.place(e) for e in bot.enemy_corps()]
    own = bot.cities(bot.me)
    threatened = [t for t in own if any(botlib.distance(botlib.place(t), e) <= THREAT for e in enemies)]
    guarded = set()
    for number in [c["Sorszam"] for c in bot.own_corps()]:
        corps = bot.corps(number)
        if corps is None or bot.attack_adjacent(corps, ODDS):
            continue
        here = botlib.place(corps)
        near = lambda t: botlib.distance(here, botlib.place(t)) <= HELP  # noqa: E731
        guard = bot.nearest(corps, [t for t in threatened if near(t) and botlib.place(t) not in guarded])
        if guard is not None:
            guarded.add(botlib.place(guard))
            if here != botlib.place(guard):
                bot.march(corps, botlib.place(guard))
            continue
        lost = bot.nearest(corps, [t for t in bot.cities(bot.enemy) if near(t)])
        if lost is not None:
            bot.march(corps, botlib.place(lost))
            continue
        home = bot.nearest(corps, own)
        if home is not None and botlib.distance(here, botlib.place(home)) > HOME:
            bot.march(corps, botlib.place(home))


if __name__ == "__main__":
    botlib.Bot(name="defender").run(turn)
