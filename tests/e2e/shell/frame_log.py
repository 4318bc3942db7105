#!/usr/bin/env python3
"""--frame-log under the virtual clock, and a log that cannot be written.

   frame_log.py KAVORI KSASM WORK_DIR

frame_log.kss runs 30 frames (10 at 60 per second, the rest at 50) until the frame limit ends
the run. The log must hold the header and one line per frame numbered from 1; under the virtual
clock each frame's pacing wait ends exactly one period after the frame began, the next frame
begins there, and the periods are those of the 16.16 accumulator at the rate the line names.
Durations are real times and only have to be sane. A log on a full disk is said once on
standard error and the game plays on to its end; a log that cannot be created stops the start;
a game under --confine writes its log outside its folders too.
"""
import pathlib
import shutil
import subprocess
import sys

HEADER = "frame rate start_us compose_us paced_us present_us"
FRAMES = 30


def play(kavori, game, log, *options):
    return subprocess.run([kavori, "--game", str(game), "--headless", "--virtual-clock", "--frames", str(FRAMES),
                           "--frame-log", log, *options], capture_output=True, text=True, timeout=60)


def check_lines(lines):
    if not lines or lines[0] != HEADER:
        return f"the first line is {lines[:1]}, not the header"
    rows = [list(map(int, line.split())) for line in lines[1:]]
    if [row[0] for row in rows] != list(range(1, FRAMES + 1)):
        return f"the frames are {[row[0] for row in rows]}, not 1..{FRAMES}"
    accumulator, previous_paced = 0, 0
    for frame, rate, start, compose, paced, present in rows:
        if start != previous_paced:
            return f"frame {frame} began at {start} us, not where the last wait ended ({previous_paced} us)"
        accumulator = (accumulator & 0xFFFF) + 65536000 // rate
        if paced - start != (accumulator >> 16) * 1000:
            return f"frame {frame} at {rate}/s waited {paced - start} us, not {accumulator >> 16} ms"
        if not 0 <= compose < 10_000_000 or not 0 <= present < 10_000_000:
            return f"frame {frame}: composition {compose} us, presentation {present} us"
        previous_paced = paced
    if [row[1] for row in rows] != [60] * 10 + [50] * (FRAMES - 10):
        return f"the rates are {[row[1] for row in rows]}"
    return None


def main():
    kavori, ksasm, work = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    game = work / "game"
    source = pathlib.Path(__file__).with_name("frame_log.kss")
    subprocess.run([ksasm, "--pack", str(game / "data.kpf"), str(source)], check=True)

    run = play(kavori, game, str(work / "frames.txt"))
    if run.returncode != 2:
        return f"the run exited with {run.returncode}, not 2 (the frame limit)\n{run.stderr}"
    failure = check_lines((work / "frames.txt").read_text(encoding="ascii").splitlines())
    if failure:
        return failure

    # A confined game writes its log all the same: it is opened before the confinement.
    (work / "frames.txt").unlink()
    run = play(kavori, game, str(work / "frames.txt"), "--confine")
    if run.returncode != 2 or not (work / "frames.txt").exists():
        return f"a confined run exited with {run.returncode} and wrote no log\n{run.stderr}"
    failure = check_lines((work / "frames.txt").read_text(encoding="ascii").splitlines())
    if failure:
        return "confined: " + failure

    run = play(kavori, game, "/dev/full")
    said = [line for line in run.stderr.splitlines() if "frame log" in line]
    if run.returncode != 2:
        return f"with the log on a full disk the run exited with {run.returncode}, not 2\n{run.stderr}"
    if len(said) != 1 or "/dev/full cannot be written" not in said[0]:
        return f"a log on a full disk was said as {said}"
    run = play(kavori, game, str(work / "no such folder" / "frames.txt"))
    if run.returncode != 1 or "cannot write the frame log" not in run.stderr:
        return f"a log in a missing folder gave exit {run.returncode} and said {run.stderr!r}"
    return None


if __name__ == "__main__":
    failure = main()
    if failure:
        print(failure)
        sys.exit(1)
