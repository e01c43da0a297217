"""What the scripted opponents of tools/bots share: the JSON-lines protocol of
`--hungary ext:` / `--austria ext:` (README.md, "Playing with a program"), the map's hex
geometry and the questions every player asks about the state.

A player is a function turn(bot) called once a turn; Bot.run ends each turn with code 30
whatever the function did, and a turn that raises is reported on standard error and
ended, so a player never loses the game's patience. Nothing here draws a random number:
the same state gives the same commands.
"""
import json
import os
import sys

END_TURN = 30
ATTACK = 1
MOVE = 5
FORMATION = 8
MARCH_FORMATION = 1  # moves; cannot attack
BATTLE_FORMATION = 2  # one of the formations an attack starts from (game/army/corps.cpp)
ATTACK_FORMATIONS = (2, 4, 5)
STORM = 3  # the Ertek of an odds query for a storm


class ProtocolEnd(Exception):
    """The game closed the pipe or sent the campaign's end."""


# ---- the hex map: columns x, odd columns half a hex lower (game/core/hex.h)

def neighbours(x, y):
    p = x & 1
    return [(x, y - 1), (x + 1, y - 1 + p), (x + 1, y + p), (x, y + 1), (x - 1, y + p), (x - 1, y - 1 + p)]


def distance(a, b):
    """Hexes between (x, y) a and b."""
    def cube(x, y):
        return x, y - (x - (x & 1)) // 2
    q1, r1 = cube(*a)
    q2, r2 = cube(*b)
    dq, dr = q2 - q1, r2 - r1
    return (abs(dq) + abs(dr) + abs(dq + dr)) // 2


def place(record):
    return record["X"], record["Y"]


# ---- strength

def strength(corps):
    """Men of an own or fully known enemy corps, else of its estimate; guns count as 20 men."""
    if "Lovassag" in corps:
        return corps["Lovassag"] + corps["Gyalogsag"] + 20 * corps["Agyu"]
    return corps.get("BecsultLovas", 0) + corps.get("BecsultGyalogos", 0) + 20 * corps.get("BecsultAgyu", 0)


class Bot:
    def __init__(self, reader=sys.stdin, writer=sys.stdout, name="bot"):
        self.reader = reader
        self.writer = writer
        self.name = name
        self.state = None
        self.me = 0
        self.refused = 0
        # BOTLIB_TRACE=FILE writes each command and its answer's message there, for debugging.
        trace = os.environ.get("BOTLIB_TRACE")
        self.trace = open(trace, "a") if trace else None

    # ---- the protocol

    def _read(self):
        line = self.reader.readline()
        if not line:
            raise ProtocolEnd()
        message = json.loads(line)
        if "end" in message:
            raise ProtocolEnd()
        return message

    def ask(self, record):
        """Sends a command or a query; keeps the state an answer carries."""
        self.writer.write(json.dumps(record) + "\n")
        self.writer.flush()
        answer = self._read()
        if answer.get("ok") is False:
            self.refused += 1
        if self.trace:
            self.trace.write("%s -> %s %s\n" % (json.dumps(record), answer.get("ok"), answer.get("message", "")))
            self.trace.flush()
        if "state" in answer:
            self.state = answer["state"]
        return answer

    def command(self, kod, corps=0, x=0, y=0, ertek=0):
        answer = self.ask({"Kod": kod, "Oldal": self.me, "Hadtest": corps, "X": x, "Y": y, "Ertek": ertek})
        return answer.get("ok") is True

    def path(self, corps, target):
        """The cheapest path [[x, y, cost so far], ...] of the corps to the hex, [] when none."""
        answer = self.ask({"query": "path", "Oldal": self.me, "Hadtest": corps["Sorszam"],
                           "X": target[0], "Y": target[1]})
        return answer.get("path") or []

    def odds(self, corps, target, storm=False):
        """The chance test of an attack on the hex, 0..99, -1 when it cannot be made."""
        record = {"query": "odds", "Oldal": self.me, "Hadtest": corps["Sorszam"], "X": target[0], "Y": target[1]}
        if storm:
            record["Ertek"] = STORM
        answer = self.ask(record)
        odds = answer.get("odds")
        return odds if isinstance(odds, int) else -1

    def run(self, turn):
        """Plays every turn with turn(bot) until the campaign ends."""
        try:
            while True:
                message = self._read()
                if "state" not in message or "ok" in message:
                    continue
                self.state = message["state"]
                self.me = self.state["SorosOldal"]
                self.refused = 0
                try:
                    turn(self)
                except ProtocolEnd:
                    raise
                except Exception as error:  # a player's mistake costs its turn, never the game
                    sys.stderr.write("%s: turn failed: %r\n" % (self.name, error))
                self.ask({"Kod": END_TURN, "Oldal": self.me})
        except (ProtocolEnd, BrokenPipeError, ValueError):
            pass

    # ---- the state

    @property
    def enemy(self):
        return 3 - self.me

    def own_corps(self, field=True):
        """Own corps with regiments, field corps only unless field is False."""
        side = self.state["Oldal"][self.me - 1]
        return [c for c in side["Hadtestek"] if c["EzredSzam"] > 0 and not (field and c["Helyorseg"])]

    def corps(self, number):
        """Own corps by number as the last state shows it, None when gone."""
        for c in self.state["Oldal"][self.me - 1]["Hadtestek"]:
            if c["Sorszam"] == number:
                return c if c["EzredSzam"] > 0 else None
        return None

    def cities(self, owner=None):
        return [c for c in self.state["Varosok"] if owner is None or c["Tulajdonos"] == owner]

    def city_at(self, hex):
        for c in self.state["Varosok"]:
            if place(c) == hex:
                return c
        return None

    def enemy_corps(self):
        """Enemy corps as far as found; fully known empty ones left out."""
        side = self.state["Oldal"][self.enemy - 1]
        return [c for c in side["Hadtestek"] if c.get("EzredSzam", 1) > 0]

    def enemy_garrison(self, corps):
        """Whether an enemy corps holds a city: by its record, or by the city's garrison number."""
        if "Helyorseg" in corps:
            return bool(corps["Helyorseg"])
        city = self.city_at(place(corps))
        return bool(city and city["Tulajdonos"] == self.enemy and city["HelyorsegHadtest"] == corps["Sorszam"])

    def enemy_hexes(self):
        """Hex -> the enemy corps found there."""
        hexes = {}
        for c in self.enemy_corps():
            hexes.setdefault(place(c), []).append(c)
        return hexes

    # ---- actions

    def adjacent_enemies(self, corps, targets=None):
        hexes = self.enemy_hexes()
        return [h for h in neighbours(*place(corps)) if h in hexes and (targets is None or h in targets)]

    def set_formation(self, corps, formation):
        """Changes the formation when it differs and the corps may; returns the corps as it is then."""
        if corps["Formacio"] == formation or not corps["Parancsok"].get("Alakzat"):
            return corps
        self.command(FORMATION, corps["Sorszam"], ertek=formation)
        return self.corps(corps["Sorszam"]) or corps

    def deploy(self, corps):
        """Takes a formation an attack can start from, when beside an enemy."""
        if corps["Formacio"] in ATTACK_FORMATIONS or not self.adjacent_enemies(corps):
            return corps
        return self.set_formation(corps, BATTLE_FORMATION)

    def best_attack(self, corps, threshold, targets=None):
        """The adjacent enemy hex with the best odds at least threshold: (odds, hex) or None."""
        hexes = self.enemy_hexes()
        best = None
        for hex in neighbours(*place(corps)):
            if hex not in hexes or (targets is not None and hex not in targets):
                continue
            odds = self.odds(corps, hex)
            if odds >= threshold and (best is None or odds > best[0]):
                best = (odds, hex)
        return best

    def attack_adjacent(self, corps, threshold, targets=None):
        """Attacks the best adjacent enemy hex when its odds reach threshold; True when it did."""
        if not self.adjacent_enemies(corps, targets):
            return False
        corps = self.deploy(corps)
        best = self.best_attack(corps, threshold, targets)
        return best is not None and self.command(ATTACK, corps["Sorszam"], *best[1])

    def march(self, corps, target, stop_short=False):
        """Moves the corps along its path towards target as far as its movement points reach,
        never onto a hex with an enemy corps; stop_short keeps it one hex before the target.
        It marches in column and deploys when it ends beside an enemy. True when it moved."""
        path = self.path(corps, target)
        if len(path) < 2:
            return False
        occupied = self.enemy_hexes()
        steps = path[1:-1] if stop_short else path[1:]
        if not steps or (steps[0][0], steps[0][1]) in occupied:
            return False
        if not self.adjacent_enemies(corps):
            corps = self.set_formation(corps, MARCH_FORMATION)
            path = self.path(corps, target)
            steps = path[1:-1] if stop_short else path[1:]
        reach = None
        for x, y, cost in steps:
            if cost > corps["Mozgaspont"] or (x, y) in occupied:
                break
            reach = (x, y)
        if reach is None or not self.command(MOVE, corps["Sorszam"], *reach):
            return False
        moved = self.corps(corps["Sorszam"])
        if moved is not None:
            self.deploy(moved)
        return True

    def nearest(self, corps, places):
        """The nearest of the records by hex distance, ties by place: deterministic."""
        if not places:
            return None
        here = place(corps)
        return min(places, key=lambda r: (distance(here, place(r)), place(r)))
