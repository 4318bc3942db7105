#!/usr/bin/env python3
"""scripts/bench_compare.py against outputs recorded from the benchmarks (samples/): every row
its pairing table names must be found in them, or be one that no benchmark measures yet, and
every Google Benchmark row it names must still be registered in bench/, so a renamed row shows
here instead of as a silent "-" in the table."""
import contextlib
import io
import json
import pathlib
import re
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[3]
SAMPLES = pathlib.Path(__file__).resolve().parent / "samples"
sys.path.insert(0, str(ROOT / "scripts"))
import bench_compare  # noqa: E402

# Rows the table names that the benchmarks do not measure yet: they show as "-".
NOT_YET_MEASURED = {
    "bench_display:SmoothScale_Pixman",
    "bench_graphics:BM_SpriteLayer256_EarlyOut",
}


def table_rows():
    rows = [row for _, pairs in bench_compare.PAIRS for _, engine, _, reference in pairs for row in (engine, reference)]
    return rows + [row for _, row in bench_compare.FIGURES[1]]


class Samples(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.figures = bench_compare.read_results(SAMPLES)

    def test_every_row_of_the_table_is_in_the_samples(self):
        missing = [row for row in table_rows() if row not in self.figures and row not in NOT_YET_MEASURED]
        self.assertEqual(missing, [])

    def test_every_benchmark_row_is_registered(self):
        sources = "\n".join(path.read_text(encoding="utf-8") for path in ROOT.glob("bench/*/*.cpp"))
        registered = set(re.findall(r"BENCHMARK\((\w+)\)", sources))
        named = {row.split(":", 1)[1].split("/")[0] for row in table_rows() if row.startswith("bench_")}
        pending = {row.split(":", 1)[1] for row in NOT_YET_MEASURED}
        self.assertEqual(sorted(named - registered - pending), [])

    def test_figures_as_recorded(self):
        cases = [
            ("bench_sound:EngineStreaming", 21.100453999679303e-3),  # "/real_time" taken off the name
            ("bench_display:ComposeFrame/workers:4", None),
            ("bench_graphics:BM_Png_Libpng", None),
            ("command_loop:call loop/engine", 1 / 5.0e6),
            ("command_loop:string loop/lua5.4", 1 / 10.0e6),
            ("frame_pacing:frame pacing/p99", 0.077e-3),
        ]
        for row, seconds in cases:
            with self.subTest(row=row):
                self.assertIn(row, self.figures)
                if seconds is not None:
                    self.assertAlmostEqual(self.figures[row].time(), seconds, delta=seconds * 1e-9)
        self.assertNotIn("command_loop:command loop/ratio", self.figures)
        self.assertEqual(str(self.figures["command_loop:command loop/engine"]), "72.5 M it/s")

    def test_table_ratios_and_missing_rows(self):
        text = bench_compare.table(self.figures)
        png = next(line for line in text.splitlines() if line.strip().startswith("PNG"))
        self.assertRegex(png, r"36\.663 ms\s+libpng\s+31\.946 ms\s+1\.15$")
        early_out = next(line for line in text.splitlines() if "early-out kernel" in line)
        self.assertRegex(early_out, r"early-out kernel\s+-\s+-$")
        self.assertIn("engine time / reference time", text)
        empty = bench_compare.table({})
        lines = sum(len(pairs) for _, pairs in bench_compare.PAIRS) + len(bench_compare.FIGURES[1])
        self.assertEqual(sum(line.rstrip().endswith("-") for line in empty.splitlines()), lines)


class GoogleBenchmarkReport(unittest.TestCase):
    def test_medians_of_repetitions_and_failed_rows(self):
        def row(name, time, **extra):
            return {"name": name, "run_name": name.split("_median")[0], "real_time": time, "time_unit": "us", **extra}
        report = {"benchmarks": [
            row("A/real_time", 3.0, run_type="iteration"),
            row("A/real_time", 5.0, run_type="iteration"),
            row("A/real_time_median", 4.0, run_type="aggregate", aggregate_name="median"),
            row("A/real_time_mean", 9.0, run_type="aggregate", aggregate_name="mean"),
            row("B", 1.0, run_type="iteration", error_occurred=True),
        ]}
        figures = bench_compare.read_benchmark_json(json.dumps(report))
        self.assertEqual(sorted(figures), ["A"])
        self.assertAlmostEqual(figures["A"].time(), 4.0e-6)

    def test_a_damaged_report_is_said_and_skipped(self):
        with tempfile.TemporaryDirectory() as folder:
            (pathlib.Path(folder) / "bench_x.json").write_text("{ not json", encoding="utf-8")
            (pathlib.Path(folder) / "frame_pacing.txt").write_text(
                (SAMPLES / "frame_pacing.txt").read_text(encoding="utf-8"), encoding="utf-8")
            said = io.StringIO()
            with contextlib.redirect_stderr(said):
                figures = bench_compare.read_results(folder)
        self.assertIn("bench_x.json cannot be read", said.getvalue())
        self.assertEqual(sorted(figures), ["frame_pacing:frame pacing/p50", "frame_pacing:frame pacing/p99"])


if __name__ == "__main__":
    unittest.main()
