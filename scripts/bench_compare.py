#!/usr/bin/env python3
"""The engine's benchmark figures beside the references' on the same work, and their ratio.

   scripts/bench_compare.py RESULTS_DIR

RESULTS_DIR holds what one run of the benchmarks wrote (scripts/bench --compare makes it):
PROGRAM.json, the Google Benchmark rows of each bench_* program (--benchmark_out), and
SCRIPT.txt, what each bench/*/*.sh script printed. A row that a benchmark does not (yet)
measure, or whose program failed, shows as "-".
"""
import json
import pathlib
import re
import sys

# Each pair: what is measured, the engine's row, the reference's name and its row. A row is
# "SOURCE:NAME": SOURCE a bench_* program and NAME one of its rows as its JSON names it (without
# "/real_time"), or SOURCE a bench script (command_loop.sh is "command_loop") and NAME the
# heading of one of its measurements and the line inside it ("command loop/engine").
PAIRS = [
    ("Script machine (the same loop in the engine and in Lua)", [
        ("command loop: LOOP, LET, IF", "command_loop:command loop/engine", "Lua 5.4", "command_loop:command loop/lua5.4"),
        ("call loop: GOSUB, RETURN", "command_loop:call loop/engine", "Lua 5.4", "command_loop:call loop/lua5.4"),
        ("string loop: texts, ARRAY, IF", "command_loop:string loop/engine", "Lua 5.4", "command_loop:string loop/lua5.4"),
    ]),
    ("Sound: 20 s of Ogg Vorbis", [
        ("streaming into the buffer halves", "bench_sound:EngineStreaming", "vorbisfile", "bench_sound:Vorbisfile"),
        ("streaming into the buffer halves", "bench_sound:EngineStreaming", "oggdec process", "bench_sound:Oggdec"),
    ]),
    ("Scaling: 1280x720 to 1920x1080", [
        ("smooth, 1 worker", "bench_display:SmoothScale/workers:1/vector:1", "pixman bilinear",
         "bench_display:SmoothScale_Pixman"),
    ]),
    ("Blend kernels: a 1920x1080 layer onto an opaque one", [
        ("sprite, full opacity", "bench_graphics:BM_SpriteLayer256_Engine", "early-out kernel",
         "bench_graphics:BM_SpriteLayer256_EarlyOut"),
        ("sprite, opacity 200", "bench_graphics:BM_SpriteLayer200_Engine", "pixman over", "bench_graphics:BM_SpriteLayer200_Pixman"),
        ("alpha, full opacity", "bench_graphics:BM_AlphaLayer256_Engine", "pixman over", "bench_graphics:BM_AlphaLayer256_Pixman"),
        ("alpha, opacity 200", "bench_graphics:BM_AlphaLayer200_Engine", "pixman over", "bench_graphics:BM_AlphaLayer200_Pixman"),
        ("multiply", "bench_graphics:BM_Multiply_Engine", "pixman multiply", "bench_graphics:BM_Multiply_Pixman"),
        ("screen", "bench_graphics:BM_Screen_Engine", "pixman screen", "bench_graphics:BM_Screen_Pixman"),
    ]),
    ("Composition: a frame of 8 full-screen layers", [
        ("1 worker", "bench_display:ComposeFrame/workers:1", "memcpy of the layers", "bench_display:CopyEightLayers/workers:1"),
        ("4 workers", "bench_display:ComposeFrame/workers:4", "memcpy of the layers", "bench_display:CopyEightLayers/workers:4"),
    ]),
    ("Decoding", [
        ("PNG 1920x1080 with alpha", "bench_graphics:BM_Png_Engine", "libpng", "bench_graphics:BM_Png_Libpng"),
        ("JPEG 1920x1080", "bench_graphics:BM_Jpeg_Engine", "libjpeg-turbo", "bench_graphics:BM_Jpeg_Libjpeg"),
        ("inflate, 20 MB", "bench_resource:BM_InflateZlibStream", "libdeflate", "bench_resource:BM_InflateLibdeflate"),
        ("inflate, 20 MB", "bench_resource:BM_InflateZlibStream", "zlib", "bench_resource:BM_InflateZlib"),
    ]),
]

# Figures without a reference: what they are and their rows.
FIGURES = ("Frame pacing: the demo for 10 s in real time, |period - 1000 / rate ms|", [
    ("period error p50", "frame_pacing:frame pacing/p50"),
    ("period error p99 (aim <= 1 ms)", "frame_pacing:frame pacing/p99"),
])

HEADER = """The engine against a reference on the same work, all measured in this run.
ratio = engine time / reference time for the same work (rates are turned into times per unit):
below 1.00 the engine is faster; 1.10 means it takes 10 % longer. "-": not measured in this run."""

TIME_UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
RUN_SUFFIXES = ("/real_time", "/process_time", "/manual_time")


class Figure:
    """A measurement: seconds per run of the work, or a count of things per second."""

    def __init__(self, seconds=None, rate=None, unit=None, text=None):
        self.seconds, self.rate, self.unit, self.text = seconds, rate, unit, text

    def time(self):
        return self.seconds if self.seconds is not None else 1.0 / self.rate

    def __str__(self):
        if self.text is not None:
            return self.text
        if self.rate is not None:
            return f"{self.rate / 1e6:.1f} M {self.unit}/s"
        return f"{self.seconds * 1e3:.3f} ms"


def row_name(name):
    for suffix in RUN_SUFFIXES:
        if name.endswith(suffix):
            return name[: -len(suffix)]
    return name


def read_benchmark_json(text):
    """The rows of a Google Benchmark JSON report: name -> Figure (the median of repetitions
    where there are some, else the row's own run)."""
    rows, medians = {}, {}
    for row in json.loads(text).get("benchmarks", []):
        if row.get("error_occurred"):
            continue
        seconds = row["real_time"] * TIME_UNITS[row.get("time_unit", "ns")]
        if row.get("run_type") == "aggregate":
            if row.get("aggregate_name") == "median":
                medians[row_name(row["run_name"])] = Figure(seconds=seconds)
        else:
            rows[row_name(row.get("run_name", row["name"]))] = Figure(seconds=seconds)
    rows.update(medians)
    return rows


HEADING = re.compile(r"^(\S[^,:]*)[,:].*:$")
RATE_LINE = re.compile(r"^\s+(\S+)\s.*?([0-9.]+) M (\w+)/s")
PACING_LINE = re.compile(r"^\s+period error p50 ([0-9.]+) ms, p99 ([0-9.]+) ms")


def read_script_text(text):
    """The figures a bench script printed: under each heading ("command loop, ...:"), its
    "  NAME ... X M things/s" lines as "HEADING/NAME" rates, and the pacing line's
    percentiles as "HEADING/p50" and "HEADING/p99"."""
    rows, heading = {}, None
    for line in text.splitlines():
        match = HEADING.match(line)
        if match:
            heading = match.group(1)
            continue
        if heading is None:
            continue
        match = PACING_LINE.match(line)
        if match:
            rows[f"{heading}/p50"] = Figure(seconds=float(match.group(1)) / 1e3, text=f"{match.group(1)} ms")
            rows[f"{heading}/p99"] = Figure(seconds=float(match.group(2)) / 1e3, text=f"{match.group(2)} ms")
            continue
        match = RATE_LINE.match(line)
        if match and not line.strip().startswith("ratio"):
            unit = "it" if match.group(3) == "iterations" else match.group(3)
            rows[f"{heading}/{match.group(1)}"] = Figure(rate=float(match.group(2)) * 1e6, unit=unit)
    return rows


def read_results(folder):
    """SOURCE:NAME -> Figure for every result file in `folder`."""
    figures = {}
    for path in sorted(pathlib.Path(folder).iterdir()):
        try:
            text = path.read_text(encoding="utf-8")
            rows = read_benchmark_json(text) if path.suffix == ".json" else read_script_text(text) if path.suffix == ".txt" else {}
        except (ValueError, KeyError) as failure:
            print(f"bench_compare: {path} cannot be read: {failure}", file=sys.stderr)
            continue
        for name, figure in rows.items():
            figures[f"{path.stem}:{name}"] = figure
    return figures


def table(figures):
    lines = [HEADER, ""]
    widths = (36, 18, 22, 18)
    lines.append(f"{'':{widths[0]}} {'engine':>{widths[1]}}   {'reference':<{widths[2]}} {'':>{widths[3]}} {'ratio':>7}")
    for section, pairs in PAIRS:
        lines.append(section)
        for label, engine_row, reference, reference_row in pairs:
            engine, other = figures.get(engine_row), figures.get(reference_row)
            ratio = f"{engine.time() / other.time():.2f}" if engine and other else "-"
            lines.append(f"  {label:{widths[0] - 2}} {str(engine or '-'):>{widths[1]}}   {reference:<{widths[2]}} "
                         f"{str(other or '-'):>{widths[3]}} {ratio:>7}")
    section, rows = FIGURES
    lines.append(section)
    for label, row in rows:
        lines.append(f"  {label:{widths[0] - 2}} {str(figures.get(row) or '-'):>{widths[1]}}")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 2 or argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(argv) == 2 else 2
    sys.stdout.write(table(read_results(argv[1])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
