#!/usr/bin/env python3
"""Writes the project files of the reader and writer tests, one per file version, straight from the
file layout: one value per line, Windows-1252, CR LF, and the checksum over lines 1 to 12. Kept apart
from the program's own code so that the tests compare it with an independent rendering.

Run from any folder: python3 tests/data/make_project_files.py
"""
import os
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def crc(text):
    # Reflected CRC-32 with initial value 0 and no final inversion; zlib's adds both inversions.
    low = bytes(ord(c) & 0xFF for c in text)
    return "%08x" % (zlib.crc32(low, 0xFFFFFFFF) ^ 0xFFFFFFFF)


def real(x):
    return "%.8f" % x


def area(naam, soort, id_, index, personen, shape, text, opp, nivo, zone, opvang, topp_b, topp_t,
         tbreed, tbreed_corr, treden, deleted, moved, bijeenkomst, vultijd, hellend, uopv, vr, vvr):
    return dict(naam=naam, soort=soort, id=id_, index=index, personen=personen, shape=shape, text=text,
                opp=opp, nivo=nivo, zone=zone, opvang=opvang, topp_b=topp_b, topp_t=topp_t,
                tbreed=tbreed, tbreed_corr=tbreed_corr, treden=treden, deleted=deleted, moved=moved,
                bijeenkomst=bijeenkomst, vultijd=vultijd, hellend=hellend, uopv=uopv, vr=vr, vvr=vvr)


AREAS = [
    area("Kantoor 1,2", "gebied", 11, 1, 120, ("poly", [(0, 0), (0, 10), (20, 10), (20, 0)]),
         (0.5, -0.25, 0.0), 200.0, 0.0, "1", 400.0, 0, 0, 0, 0, 0, 0, 1, "NEE", 90, "NEE", 4, "NEE", "NEE"),
    area("Trap A°", "trappenhuis", 12, 2, 0,
         ("poly", [(20.125, 0), (24.87654321, 0), (24.87654321, 10.5), (22.5, 12.75), (20.125, 10.5)]),
         (-1.5, 0.0, 1.57079633), 55.12345678, 3.5, "0", 0.0, 4.5, 2.25, 1.2, 1.1, 18, 0, 0, "NEE", 60,
         "", 2, "JA", "JA"),
    area("Oud gebied", "gebied", 0, 3, 5, ("poly", []), (0, 0, 0), 0, -2.75, "-1", 10, 0, 0, 0, 0, 0,
         1, 0, "JA", 210, "JA", 4, "EXTRA", "NEE"),
]


def connection(naam, viewid, index, van, naar, line, text, breed, dc, brandwh, typeheen, typeterug,
               uitvoering, deleted, moved, uitgang):
    return dict(naam=naam, viewid=viewid, index=index, van=van, naar=naar, line=line, text=text,
                breed=breed, dc=dc, brandwh=brandwh, typeheen=typeheen, typeterug=typeterug,
                uitvoering=uitvoering, deleted=deleted, moved=moved, uitgang=uitgang)


CONNECTIONS = [
    connection("Deur 1", 21, 1, 1, 2, (20, 20, 4, 6), (0.1, 0.2, 1.57079633), (0.85, 0.85), (1.2, 1.2),
               "B30", "enkele deur (< 135°)", "deur tegen vluchtri.(37/min)", "", 0, 0, 0),
    connection("Uitgang €", 22, 2, 2, 0, (22.5, 22.5, 12.75, 15), (0, 0, 0), (1.8, 0), (2.7, 0),
               "geen", "doorgang (90 p/m.min)", "doorgang (45 p/m.min)", "glazen pui", 0, 1, 1),
    connection("Weg", 0, 3, 1, 3, (1, 2, 3, 4), (0, 0, 0), (1, 1), (1, 1), "B60", "ruimte / gang",
               "vide (open verbinding)", "", 1, 0, 0),
    connection("Trap 1-2", 24, 4, 2, 1, (21, 21, 9, 11), (-0.5, 0, 0), (1.1, 1.1), (0.9, 0.9), "B20",
               "trap (aantrede > 0.17m)", "opentrap", "", 0, 0, 0),
]

PROJECT = ("Kantoorgebouw Zuid", "Variant B é", ["Eerste regel", "", "Derde regel: 20°C"])

LABELS = [("Trappenhuis A", "255,0,0", 5.5, 6.5, 10, 1.25, 0, 4),
          ("Ingang", "0,0,255", -3, 2, 4, 0.5, 1.5707963, 1)]

IMAGES = [("/home/ir/plattegrond 1e verdieping.png", 0, 0, 100, 50, 0)]


def lower(a, b):
    return a < b  # plain character order, as the reader compares versions


def render(version, areas, connections, project, labels, images, with_images=True):
    checked = ["versie:" + version, "gebieden", str(len(areas))]
    for a in areas:
        checked += [a["naam"], a["soort"], str(a["id"]), str(a["index"]), str(a["personen"])]
        kind, data = a["shape"]
        checked.append(kind)
        if kind == "rect":
            checked += [real(v) for v in data]
        else:
            checked.append(str(len(data)))
            for x, y in data:
                checked += [real(x), real(y)]
        if not lower(version, "2.0zz"):
            checked += [real(v) for v in a["text"]]
        checked += [real(a["opp"]), real(a["nivo"]), a["zone"], real(a["opvang"]), real(a["topp_b"]),
                    real(a["topp_t"]), real(a["tbreed"]), real(a["tbreed_corr"]), str(a["treden"]),
                    str(a["deleted"]), str(a["moved"]), a["bijeenkomst"]]
        if not lower(version, "X3.3zz"):
            checked += [str(a["vultijd"]), a["hellend"]]
        if not lower(version, "2.2zz"):
            checked.append(str(a["uopv"]))
        checked += [a["vr"], a["vvr"]]
        if not lower(version, "1.9"):
            checked.append("NEE")
    checked += ["verbindingen", str(len(connections))]
    for c in connections:
        checked += [c["naam"], "verbinding", str(c["viewid"]), str(c["index"]), str(c["van"]),
                    str(c["naar"])] + [real(v) for v in c["line"]]
        if not lower(version, "X3.5"):
            checked += [real(v) for v in c["text"]]
        checked += [real(v) for v in c["breed"] + c["dc"]]
        checked += ["9999", "9999", c["brandwh"], c["typeheen"], c["typeterug"], c["uitvoering"],
                    str(c["deleted"]), str(c["moved"]), str(c["uitgang"])]
    checked += ["ja", project[0], project[1], str(len(project[2]))] + project[2]

    running = ""
    for line in checked:
        running += line
        if len(running) > 500:
            running = crc(running)
    lines = checked + [crc(running)]

    if lower("3.0g", version):
        lines.append(str(len(labels)))
        for t in labels:
            lines += [t[0], t[1]] + [real(v) for v in t[2:7]]
            if lower("X3.4a", version):
                lines.append(str(t[7]))
    if with_images:
        lines.append(str(len(images)))
        for p in images:
            lines += [p[0]] + [real(v) if v != "" else "" for v in p[1:]]
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    write("project_x36a.zbr", render("X3.6a", AREAS, CONNECTIONS, PROJECT, LABELS, IMAGES))
    write("project_x34.zbr", render("X3.4", AREAS, CONNECTIONS, PROJECT, LABELS, IMAGES))
    write("project_x34b.zbr", render("X3.4b", AREAS, CONNECTIONS, PROJECT, LABELS, IMAGES))
    write("project_30g.zbr", render("3.0g", AREAS, CONNECTIONS, PROJECT, LABELS, IMAGES))
    write("project_20.zbr", render("2.0", AREAS, CONNECTIONS, PROJECT, LABELS, IMAGES, with_images=False))

    # The oldest layout, with what old files hold: a rectangle, passage types in older wordings and
    # one nobody recognises, and an image line left empty.
    old_areas = [dict(AREAS[0], shape=("rect", [10, 5, 20, 10, 10]))] + AREAS[1:]
    old_connections = [
        dict(CONNECTIONS[0], typeheen="enkele deur (ohoek < 135°)", typeterug="deur tegen vluchtri."),
        dict(CONNECTIONS[1], typeheen="schuifdeur", typeterug="Trap"),
    ] + CONNECTIONS[2:]
    old_images = [("plattegrond.png", 1.5, "", 100, 50, 0)]
    write("project_18.zbr", render("1.8", old_areas, old_connections, PROJECT, LABELS, old_images))

    # Damaged: a sound file but for a negative count of persons, which the calculation cannot use.
    write("negative_persons.zbr", render("X3.6a", [dict(AREAS[0], personen=-40)], [], PROJECT, [], []))


if __name__ == "__main__":
    main()
