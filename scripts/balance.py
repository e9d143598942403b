#!/usr/bin/env python3
"""The balance report: every level of the first pass played N times by the autoplay bot at each skill.

    scripts/balance.py 50                      plays, then writes docs/balance.md and docs/balance.png
    scripts/balance.py 50 --quarro build/release/quarro --jobs 4 --out /tmp/report

Each play is its own headless launch of the game, started at the level through a save file that points
there, with the bot's skill and its own seed; the outcome and duration come from the save file the game
wrote, the items picked and the kills from its analytics log. The picture is drawn here (a PNG needs only
zlib), so the report needs nothing beyond Python 3 and the game.
"""
import argparse
import json
import statistics
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SKILLS = ["careful", "average", "careless"]
FRAME_LIMIT = 60 * 120  # a run that has not ended in two minutes of game time is counted as not won


def layouts():
    order = json.loads((ROOT / "assets/levels/sequence.json").read_text())
    return [json.loads((ROOT / f"assets/levels/{name}.layout.json").read_text()) for name in order["levels"]]


def mechanics(layout):
    kinds = set()
    for row in layout["rows"]:
        for text in row[1:]:
            kinds.add(text.split("@")[0].rstrip("0123456789"))
    names = [("items", kinds & {"weapon", "helmet", "armor"}), ("enemies", "enemy" in kinds),
             ("shooters", "shooter" in kinds), ("spikes", "spikes" in kinds), ("ramps", "ramp" in kinds),
             ("sneak", "sneak" in kinds)]
    return ", ".join([name for name, present in names if present] + [layout["finish"]["kind"] + " finish"])


def play(quarro, index, skill, seed, data):
    data.mkdir(parents=True, exist_ok=True)
    save = {"m_firstTime": False, "m_coins": 0, "m_levels": [], "m_realLevelIndex": index,
            "m_fakeLevelIndex": index + 1, "m_roundIndex": index + 1}
    (data / "QuarroSave.save").write_text(json.dumps(save))
    subprocess.run([str(quarro), "--headless", "--autoplay", "--runs", "1", "--frames", str(FRAME_LIMIT),
                    "--data-dir", str(data), "--bot-skill", skill, "--bot-seed", str(seed)],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False, timeout=600)
    record = json.loads((data / "QuarroSave.save").read_text())
    runs = [run for level in record.get("m_levels", []) for run in level["m_runs"]]
    won = bool(runs) and runs[-1]["status"] == 1
    duration = runs[-1]["duration"] if runs else None
    items = kills = 0
    log = data / "analytics.jsonl"
    if log.exists():
        for line in log.read_text().splitlines():
            event = json.loads(line).get("id", "")
            items += event.startswith("custom_item:")
            kills += event.startswith("custom_enemy_kill:")
    return {"won": won, "duration": duration, "items": items, "kills": kills}


def measure(quarro, runs, jobs):
    levels = layouts()
    tasks = [(i, skill, trial) for i in range(len(levels)) for skill in SKILLS for trial in range(runs)]
    results = {}
    with tempfile.TemporaryDirectory(prefix="quarro-balance-") as scratch, ThreadPoolExecutor(jobs) as pool:
        def one(task):
            i, skill, trial = task
            seed = 1000 * (i + 1) + 100 * SKILLS.index(skill) + trial
            return task, play(quarro, i, skill, seed, Path(scratch) / f"{i}-{skill}-{trial}")
        for done, (task, result) in enumerate(pool.map(one, tasks), start=1):
            results[task] = result
            if done % 100 == 0:
                print(f"balance: {done}/{len(tasks)} runs", file=sys.stderr)
    table = []
    for i, layout in enumerate(levels):
        row = {"level": i + 1, "name": layout["name"], "mechanics": mechanics(layout), "about": layout.get("about", "")}
        for skill in SKILLS:
            plays = [results[(i, skill, t)] for t in range(runs)]
            row[skill] = sum(p["won"] for p in plays) / runs
            if skill == "average":
                won = [p for p in plays if p["won"]]
                row["duration"] = statistics.median([p["duration"] for p in won]) if won else None
                row["items"] = statistics.median([p["items"] for p in plays])
                row["kills"] = statistics.median([p["kills"] for p in plays])
        table.append(row)
    return table


# --- the picture ------------------------------------------------------------------------------------------

DIGITS = {  # 3 x 5
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111", "%": "101001010100101",
}
COLOURS = {"careful": (46, 134, 222), "average": (243, 156, 18), "careless": (214, 48, 49)}


def png(width, height, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def chart(table):
    bar, gap, left, bottom, top, scale = 14, 18, 60, 40, 20, 3  # 100 % = 300 pixels
    width = left + len(table) * (3 * bar + gap) + 20
    height = top + 100 * scale + bottom
    pixels = bytearray([255] * (width * height * 3))

    def fill(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(height, y1)):
            for x in range(max(0, x0), min(width, x1)):
                pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(colour)

    def text(x, y, string, size=2, colour=(60, 60, 60)):
        for ch in string:
            glyph = DIGITS[ch]
            for gy in range(5):
                for gx in range(3):
                    if glyph[gy * 3 + gx] == "1":
                        fill(x + gx * size, y + gy * size, x + (gx + 1) * size, y + (gy + 1) * size, colour)
            x += 4 * size

    base = top + 100 * scale
    for percent in (0, 25, 50, 75, 100):
        y = base - percent * scale
        fill(left - 4, y, width - 10, y + 1, (200, 200, 200) if percent else (90, 90, 90))
        text(8, y - 5, f"{percent}%")
    for band in (50, 70):  # the target band of the last levels at the average skill
        fill(left, base - band * scale, width - 10, base - band * scale + 1, (243, 156, 18))
    for i, row in enumerate(table):
        x = left + 8 + i * (3 * bar + gap)
        for k, skill in enumerate(SKILLS):
            h = round(row[skill] * 100 * scale)
            fill(x + k * bar, base - h, x + (k + 1) * bar - 2, base, COLOURS[skill])
        label = str(row["level"])
        text(x + (3 * bar - len(label) * 8) // 2, base + 12, label)
    return png(width, height, pixels)


# --- the report -------------------------------------------------------------------------------------------

def percent(value):
    return f"{round(value * 100)} %"


def report(table, runs):
    lines = [
        "# Balance report",
        "",
        f"Every level of the first pass played {runs} times by the autoplay bot at each skill, each play a fresh",
        "headless launch started at that level (`scripts/balance.py`). Skills: *careful* (few lapses, quick",
        "thumb), *average*, *careless* (many lapses, slow thumb, loose line); see `app/BotSkill.cpp`.",
        "Duration, items and kills are medians of the average skill (duration of its won runs).",
        "",
        "![Win rates per level: careful, average, careless](balance.png)",
        "",
        "Bars: blue careful, orange average, red careless; the orange lines mark 50 % and 70 %.",
        "",
        "| Level | Mechanics | Careful | Average | Careless | Median duration | Items picked | Kills |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for row in table:
        duration = f"{row['duration']:.1f} s" if row["duration"] is not None else "-"
        lines.append(f"| {row['level']} | {row['mechanics']} | {percent(row['careful'])} | {percent(row['average'])} | "
                     f"{percent(row['careless'])} | {duration} | {row['items']:g} | {row['kills']:g} |")
    lines += ["", "## The levels", ""]
    for row in table:
        lines.append(f"- **{row['level']}** ({row['name']}): {row['about']}")
    lines += ["", "## Their looks", "",
              "Each level applies its own render preset (`assets/data/<level>_Look.asset.json`) when it starts.", ""]
    for row in table:
        lines.append(f"![{row['name']}](levels/{row['name']}.png)")
    return "\n".join(lines) + "\n"


def screenshots(quarro, count, out):
    folder = out / "levels"
    folder.mkdir(parents=True, exist_ok=True)
    for i, layout in enumerate(layouts()[:count]):
        with tempfile.TemporaryDirectory() as data:
            save = {"m_firstTime": False, "m_coins": 0, "m_levels": [], "m_realLevelIndex": i,
                    "m_fakeLevelIndex": i + 1, "m_roundIndex": i + 1}
            (Path(data) / "QuarroSave.save").write_text(json.dumps(save))
            subprocess.run([str(quarro), "--headless", "--autoplay", "--bot-skill", "careful", "--frames", "420",
                            "--screen", "360x640", "--screenshot", str(folder / f"{layout['name']}.png"),
                            "--at-frame", "420", "--data-dir", data],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def main():
    parser = argparse.ArgumentParser(description="Plays every level with the bot and writes the balance report.")
    parser.add_argument("runs", type=int, help="plays per level and skill")
    parser.add_argument("--quarro", default=str(ROOT / "build/dev/quarro"), help="the game to run")
    parser.add_argument("--jobs", type=int, default=4, help="games played at once")
    parser.add_argument("--out", default=str(ROOT / "docs"), help="where balance.md and balance.png go")
    parser.add_argument("--no-screenshots", action="store_true", help="leave the level pictures as they are")
    arguments = parser.parse_args()
    if arguments.runs < 1:
        parser.error("runs must be at least 1")
    quarro = Path(arguments.quarro)
    if not quarro.exists():
        parser.error(f"no game at {quarro}; build it first")
    out = Path(arguments.out)
    out.mkdir(parents=True, exist_ok=True)
    table = measure(quarro, arguments.runs, arguments.jobs)
    (out / "balance.png").write_bytes(chart(table))
    (out / "balance.md").write_text(report(table, arguments.runs))
    if not arguments.no_screenshots:
        screenshots(quarro, len(table), out)
    for row in table:
        print(f"{row['level']:>2} {row['careful']:5.0%} {row['average']:5.0%} {row['careless']:5.0%} "
              f"{row['duration'] or 0:5.1f}s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
