#!/usr/bin/env python3
"""make bench: start-up against a bare Qt window, then every benchmark program.

Usage: run_bench.py BUILD_DIR COURSE_DIR [RUNS]

The machine is shared and noisy, so every figure is a median of repeated runs
taken here, and start-up is judged as a ratio to the bare window started
alternately with it. Prints one table; the exit status is 0 either way.
"""
import json
import os
import re
import statistics
import subprocess
import sys
import time
from pathlib import Path

# (program, benchmark name) patterns to a budget in milliseconds; first match holds.
BUDGETS = [
    (r"dictionary_search_bench", r"^BM_(Swedish|Finnish)_", 1.0),
    (r"crossword_bench", r"^BM_Generate35RealWords", 5.0),
    (r"menu_settings_bench", r"Apply", 100.0),
    (r"menu_settings_bench", r"Row_Of", 2.0),
    (r"look_chooser_bench", r"Node_Click", 50.0),
    (r".*", r"Open", 100.0),
    (r".*", r"Type|Typed|Key|Enter|Drop|Mistake|Misspelt", 16.0),
]


def budget_for(program, name):
    for prog_re, name_re, ms in BUDGETS:
        if re.search(prog_re, program) and re.search(name_re, name):
            return ms
    return None


def start_once(argv, marker, env):
    """Milliseconds from the start of the process to the marker line on
    stderr, and the peak resident memory in MB of the whole run."""
    begin = time.perf_counter()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seen = None
    for line in proc.stderr:
        if seen is None and marker in line:
            seen = (time.perf_counter() - begin) * 1000.0
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if seen is None:
        raise RuntimeError(f"{argv[0]} never printed '{marker}' (exit {proc.returncode})")
    return seen, usage.ru_maxrss / 1024.0


def wait_for_settled_course(course, settle_s=2.5):
    """The program reads a file changed in the last two seconds anew at every
    use (a change within the file system's clock tick may leave its times as
    they were); a course is installed long before a child starts the program,
    so the start-up is measured on a course at rest, not one `make course`
    has just written."""
    newest = 0.0
    for path in course.rglob("*"):
        try:
            st = path.stat()
        except OSError:
            continue
        newest = max(newest, st.st_mtime, st.st_ctime)
    wait = newest + settle_s - time.time()
    if wait > 0:
        time.sleep(wait)


def start_up_rows(build, course, runs):
    wait_for_settled_course(course)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LUMORA_STARTUP_PROBE="login")
    bare = [str(build / "tools/bench/bare_window")]
    ours = [str(build / "lumora"), f"/INI:{course.resolve()}/lumora.ini"]
    times = {"bare": [], "ours": []}
    rss = {"bare": [], "ours": []}
    for _ in range(runs):
        for key, argv, marker in (("bare", bare, "bare-probe:"), ("ours", ours, "login shown")):
            ms, mb = start_once(argv, marker, env)
            times[key].append(ms)
            rss[key].append(mb)
    t_ours, t_bare = statistics.median(times["ours"]), statistics.median(times["bare"])
    m_ours, m_bare = max(rss["ours"]), max(rss["bare"])
    return [
        ("start to a usable login window", f"{t_ours:.1f} ms", f"{t_bare:.1f} ms", t_ours / t_bare, "≤ 3× bare",
         t_ours <= 3 * t_bare),
        ("peak memory at the login window", f"{m_ours:.1f} MB", f"{m_bare:.1f} MB", m_ours / m_bare, "≤ 2× bare",
         m_ours <= 2 * m_bare),
    ]


def benchmark_rows(build):
    rows = []
    programs = sorted(p for p in (build / "tests").rglob("*_bench") if p.is_file() and os.access(p, os.X_OK))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for program in programs:
        # Read from a file: some programs print to stdout themselves.
        out_file = build / "bench-out" / f"{program.name}.json"
        out_file.parent.mkdir(exist_ok=True)
        out_file.unlink(missing_ok=True)
        run = subprocess.run(
            [str(program), f"--benchmark_out={out_file}", "--benchmark_out_format=json",
             "--benchmark_repetitions=5", "--benchmark_min_time=0.1", "--benchmark_report_aggregates_only=true"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            report = json.loads(out_file.read_text())
        except (OSError, json.JSONDecodeError):
            rows.append((program.name, f"failed (exit {run.returncode})", "", None, "", False))
            continue
        if run.returncode != 0:
            rows.append((program.name, f"ran, then exit {run.returncode}", "", None, "", False))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
        failed = set()
        for b in report.get("benchmarks", []):
            name = short_name(b["run_name"])
            if b.get("error_occurred"):
                # A benchmark that could not measure is a row of its own, never left out.
                if name not in failed:
                    failed.add(name)
                    rows.append((f"{program.name}: {name}", f"failed: {b.get('error_message', '')}", "", None, "",
                                 False))
                continue
            if b.get("aggregate_name") != "median" or name in failed:
                continue
            ms = b["real_time"] * scale[b.get("time_unit", "ns")]
            budget = budget_for(program.name, name)
            rows.append((f"{program.name}: {name}", fmt_ms(ms), "", None,
                         f"< {fmt_ms(budget)}" if budget is not None else "", None if budget is None else ms < budget))
    return rows


def short_name(run_name):
    """The benchmark's own name, without the run settings Google Benchmark adds."""
    return re.sub(r"/(iterations|repeats):\d+|/manual_time|/real_time", "", run_name)


def fmt_ms(ms):
    if ms >= 1.0:
        return f"{ms:.2f} ms"
    return f"{ms * 1000.0:.1f} µs"


def print_table(rows):
    head = ("what", "ours (median)", "reference", "ratio", "budget", "result")
    cells = [head] + [
        (what, ours, ref, f"{ratio:.2f}×" if ratio is not None else "", budget,
         "" if ok is None else ("pass" if ok else "OVER"))
        for what, ours, ref, ratio, budget, ok in rows
    ]
    widths = [max(len(r[i]) for r in cells) for i in range(len(head))]
    for n, r in enumerate(cells):
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
        if n == 0:
            print("  ".join("-" * w for w in widths))
    over = sum(1 for r in rows if r[5] is False)
    print(f"\n{over} over budget" if over else "\nevery row within its budget")


def main():
    build, course = Path(sys.argv[1]), Path(sys.argv[2])
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    rows = start_up_rows(build, course, runs)
    rows += benchmark_rows(build)
    print_table(rows)


if __name__ == "__main__":
    main()
