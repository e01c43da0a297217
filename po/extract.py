#!/usr/bin/env python3
"""List the translatable msgids of Kelmoria: data texts and program string literals.

Usage: po/extract.py [--all-literals]   (run from the repository root)
Prints one line per msgid: <reference>\t<msgid as Python repr>.
Program literals are kept when they look Hungarian (accented letters or a Hungarian
word list); --all-literals prints every literal of game/**/*.cpp for review.
"""
import os, re, sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Program literals in Hungarian without accented letters, shown to players.
PLAIN = {'Elfogyott a tabornok', ' gyalogos:', 'Magyar', '; talaj: ', '; Duna: ', 'parancs ',
         ') oldal ', ' hadtest ', '  Jelenlegi szint: ', ' elfoglalja ', '  csata: ',
         'Hiba! Beteltek a tabornok helyek!', 'Hiba! Beteltek az ezred helyek!', ' Lovas: ',
         ' Gyalogos: ', ' megfutamodik! ', ' megrohamozza ', 'Csata', ' feloszlik.', 
         'HIBA '}
# Hungarian literals that are not shown to players: headings of the layouts of data files
# (game/state/core_data.cpp, game/battle/formations.cpp); translating them would break the files.
EXCLUDE = {'Térképnevek', 'Sáncok', 'Időjárás', 'Talaj', 'Hőmérséklet', 'Folyók', 'Duna', 'Taktikák',
           'Formációk', 'Méretek', 'Egyéb', 'Képességek', 'Képességek leírása', 'Ezredtípusok',
           'Nemzetiségek', 'Gépi ellenfél morálbónusza', '[honvéd]', '[tábornok]', 'Parancsok'}
ACC = re.compile(r'[áéíóöőúüűÁÉÍÓÖŐÚÜŰõôÕÔ]')

def strip_comment(line):
    out, q = [], False
    for c in line:
        if q:
            if c == '"': q = False
            out.append(c); continue
        if c == '#': break
        if c == '"': q = True
        out.append(c)
    return ''.join(out)

def words(line):
    ws, w, has, q = [], '', False, False
    for c in line:
        if q:
            if c == '"': q = False
            else: w += c
            continue
        if c == '#': break
        if c == '"': q = True; has = True
        elif c in ' \t\r':
            if has: ws.append(w)
            w, has = '', False
        else: w += c; has = True
    if has: ws.append(w)
    return ws

def data_lines(rel):
    with open(os.path.join(ROOT, rel), encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if words(line):
                yield n, line, strip_comment(line)

def data_entries():
    e = []
    for n, raw, s in data_lines('data/text/tables.txt'):
        w = words(raw)
        e.append(('data/text/tables.txt:%d' % n, w[2]))
    for n, raw, s in data_lines('data/army/regiment_types.txt'):
        w = words(raw)
        if w[0] == 'class': e.append(('data/army/regiment_types.txt:%d' % n, ' '.join(w[2:])))
        else: e.append(('data/army/regiment_types.txt:%d' % n, ' '.join(w[15:])))
    for n, raw, s in data_lines('data/text/chronicle.txt'):
        m = re.match(r'\s*\S+\s+\S+\s+\S+\s+(.*)$', s)
        e.append(('data/text/chronicle.txt:%d' % n, m.group(1).rstrip(' \r')))
    for n, raw, s in data_lines('data/text/tutorial.txt'):
        t = s.strip(' \t').rstrip(' \r')
        if t != 'xxx': e.append(('data/text/tutorial.txt:%d' % n, t))
    for d in ('campaigns', 'endings'):
        for fn in sorted(os.listdir(os.path.join(ROOT, 'data/text', d))):
            rel = 'data/text/%s/%s' % (d, fn)
            for n, raw, s in data_lines(rel):
                e.append(('%s:%d' % (rel, n), s.lstrip(' \t').rstrip('\r')))
    # The generals' biographies: every line below a 'general <side> <index>' line.
    for n, raw, s in data_lines('data/text/biographies.txt'):
        if words(raw)[0] != 'general':
            e.append(('data/text/biographies.txt:%d' % n, s.strip(' \t').rstrip('\r')))
    return e

LIT = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
def code_literals():
    e = []
    for dp, dn, fns in os.walk(os.path.join(ROOT, 'game')):
        for fn in sorted(fns):
            if not fn.endswith(('.cpp', '.h')) or 'test' in fn: continue
            p = os.path.join(dp, fn); rel = os.path.relpath(p, ROOT)
            with open(p, encoding='utf-8') as f:
                for n, line in enumerate(f, 1):
                    if line.lstrip().startswith(('//', '#include')): continue
                    for m in LIT.finditer(line):
                        e.append(('%s:%d' % (rel, n), m.group(1)))
    return e

if __name__ == '__main__':
    allx = '--all-literals' in sys.argv
    for ref, s in data_entries():
        if not allx: print('%s\t%r' % (ref, s))
    for ref, s in code_literals():
        if allx or ((ACC.search(s) or s in PLAIN) and s not in EXCLUDE): print('%s\t%r' % (ref, s))
