#!/usr/bin/env python3
"""Writes the fuzz targets' seeds into corpus/: a few tiny catalogues made by msgfmt from
catalogues of the game's shape (a plural rule of their language, a plain and a plural message),
in both byte orders, and highscore files of whole and cut-short records. Run it again only to
change the seeds; the fuzzers never write here."""

import pathlib
import struct
import subprocess
import tempfile

HERE = pathlib.Path(__file__).resolve().parent

RULES = {
    "en": ("nplurals=2; plural=(n != 1);", ["Punkte", "Punkte"], ["point", "points"]),
    "fr": ("nplurals=2; plural=(n > 1);", ["Partie", "Parties"], ["partie", "parties"]),
    "pl": ("nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
           ["%s Punkte", "%s Punkte"], ["%s punkt", "%s punkty", "%s punktów"]),
    "ga": ("nplurals=5; plural=n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 :(n>6 && n<11) ? 3 : 4;",
           ["%s Punkte", "%s Punkte"], ["a", "b", "c", "d", "e"]),
}


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def catalogue(rule, german, forms):
    lines = [
        'msgid ""',
        'msgstr ""',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        f'"Plural-Forms: {rule}\\n"',
        "",
        'msgid "&Spiel"',
        'msgstr "&Game"',
        "",
        f"msgid {quoted(german[0])}",
        f"msgid_plural {quoted(german[1])}",
    ]
    lines += [f"msgstr[{i}] {quoted(form)}" for i, form in enumerate(forms)]
    return "\n".join(lines) + "\n"


def write_catalogues():
    folder = HERE / "corpus" / "catalogue_fuzz"
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for language, (rule, german, forms) in RULES.items():
            po = pathlib.Path(scratch) / f"{language}.po"
            po.write_text(catalogue(rule, german, forms), encoding="utf-8")
            for order in ("little", "big"):
                subprocess.run(["msgfmt", "--no-hash", f"--endianness={order}", "-o",
                                str(folder / f"{language}-{order}.mo"), str(po)], check=True)


def record(name, points):
    raw = name.encode("cp1252")
    return bytes([len(raw)]) + raw.ljust(255, b"\0") + struct.pack("<i", points)


def write_records():
    folder = HERE / "corpus" / "highscore_fuzz"
    folder.mkdir(parents=True, exist_ok=True)
    table = [("Anna", 5120), ("Bernd", 2048), ("Šárka", 900), ("leer", 0), ("€ ‰ ÿ", 1)]
    whole = b"".join(record(name, points) for name, points in table)
    (folder / "five-places").write_bytes(whole)
    (folder / "one-place").write_bytes(record("x" * 255, -1))
    (folder / "cut-short").write_bytes(whole[: 2 * 260 + 100])


if __name__ == "__main__":
    write_catalogues()
    write_records()
