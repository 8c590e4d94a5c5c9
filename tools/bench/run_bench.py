#!/usr/bin/env python3
"""make bench: start-up against a bare Qt window, then every benchmark program.

Usage: run_bench.py BUILD_DIR COURSE_DIR [RUNS] [--learners-under=DIR]

The machine is shared and noisy, so every figure is a median of repeated runs
taken here, and start-up is judged as a ratio to the bare window started
alternately with it. The start-up rows come twice: with the machine's fonts
and with a desktop's font set (scripts/desktop-fonts). Prints one table; the
exit status is 0 either way.

Beside the sample course it measures a course of a school's size: 5,000
learners with results for every exercise and a dictionary of 32,767 entries,
written by mkschool with the program's own writers into BUILD_DIR/school-kept
once and kept while those writers stay the same. With --learners-under only
the school rows are measured, with the learner folders under that folder (a
network share: see nfs/run_nfs_bench.sh).
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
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
    (r"school_course_bench", r"Save|Register_File|Exercise_End", 16.0),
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


def start_up_rows(build, course, runs, label="", fonts=None):
    """With fonts (a fontconfig configuration's file) both programs start with
    that configuration in place of the machine's."""
    wait_for_settled_course(course)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LUMORA_STARTUP_PROBE="login")
    if fonts is not None:
        env["FONTCONFIG_FILE"] = str(fonts)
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
        (f"start to a usable login window{label}", f"{t_ours:.1f} ms", f"{t_bare:.1f} ms", t_ours / t_bare, "≤ 3× bare",
         t_ours <= 3 * t_bare),
        (f"peak memory at the login window{label}", f"{m_ours:.1f} MB", f"{m_bare:.1f} MB", m_ours / m_bare, "≤ 2× bare",
         m_ours <= 2 * m_bare),
    ]


def benchmark_rows(build):
    rows = []
    programs = sorted(p for p in (build / "tests").rglob("*_bench")
                      if p.is_file() and os.access(p, os.X_OK) and p.name != SCHOOL_BENCH)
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


# ---------------------------------------------------------------- the school course

SCHOOL_LEARNERS = 5000
SCHOOL_ENTRIES = 32767
SCHOOL_BENCH = "school_course_bench"
# The writers of what the school course holds: a change to any of them writes it anew.
SCHOOL_WRITERS = [
    "tools/bench/school_course.cpp", "tools/mkcourse/learner_step.cpp", "src/core/learner_account.cpp",
    "src/core/learner_account.h", "src/core/learner_data.cpp", "src/core/learner_data.h",
    "src/core/learner_code.cpp", "src/core/learner_code.h", "src/dictionary/dictionary_data.cpp",
    "src/dictionary/dictionary_data.h", "src/platform/record_io.h", "src/platform/cipher.cpp",
    "src/platform/ansi.cpp", "sample/dictionary/sanasto.txt",
]


def school_letters(n):
    """The three letters mkschool gives learner n."""
    letters = "ABDEGHIJKLMNOPRSTUVY"
    out = ""
    for _ in range(3):
        out = letters[n % 20] + out
        n //= 20
    return out


def school_stamp():
    source = Path(__file__).resolve().parents[2]
    digest = hashlib.sha256(f"{SCHOOL_LEARNERS} {SCHOOL_ENTRIES}".encode())
    for name in SCHOOL_WRITERS:
        digest.update(name.encode() + b"\0" + (source / name).read_bytes())
    return digest.hexdigest()


def kept_school_course(build, course):
    """BUILD/school-kept with its learners and dictionary, written when missing
    or when its writers have changed since."""
    kept = build / "school-kept"
    stamp = school_stamp()
    if (kept / "stamp").is_file() and (kept / "stamp").read_text() == stamp:
        return kept
    shutil.rmtree(kept, ignore_errors=True)
    kept.mkdir(parents=True)
    tool = str(build / "tools/bench/mkschool")
    print(f"make bench: writing the school course ({SCHOOL_LEARNERS} learners, {SCHOOL_ENTRIES} entries) "
          f"into {kept}; this takes minutes once", flush=True)
    begin = time.time()
    slices = 8
    jobs = [[tool, "--course", str(course), "--dictionary", str(kept / "data"), "--entries", str(SCHOOL_ENTRIES)]]
    for k in range(slices):
        first = 1 + k * SCHOOL_LEARNERS // slices
        last = (k + 1) * SCHOOL_LEARNERS // slices
        jobs.append([tool, "--course", str(course), "--learners", str(kept / "oppilaat"),
                     "--from", str(first), "--to", str(last)])
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with concurrent.futures.ThreadPoolExecutor(len(jobs)) as pool:
        codes = list(pool.map(lambda argv: subprocess.run(argv, env=env).returncode, jobs))
    if any(codes):
        raise RuntimeError(f"mkschool failed: exit codes {codes}")
    (kept / "stamp").write_text(stamp)
    print(f"make bench: school course written in {time.time() - begin:.0f} s", flush=True)
    return kept


def working_course(build, course, name, learners, dictionary=None, learner_root=None):
    """A course to run on and change: the sample course's ini pointing at a
    fresh copy of the data folder (with the dictionary given, if any) and of
    the learner folder given, made under BUILD (or the learner folder under
    learner_root, a network share say)."""
    work = build / f"bench-{name}"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    data = work / "data"
    shutil.copytree(course / "data", data)
    if dictionary is not None:
        for f in dictionary.iterdir():
            shutil.copy2(f, data / f.name)
    target = (learner_root or work) / "oppilaat"
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(learners, target)
    ini = (course / "lumora.ini").read_bytes().decode("latin-1").splitlines()
    out = []
    for line in ini:
        if line.startswith("Data="):
            line = f"Data={data.resolve()}/"
        elif line.startswith("Oppilas="):
            line = f"Oppilas={target.resolve()}/"
        out.append(line)
    (work / "lumora.ini").write_bytes(("\r\n".join(out) + "\r\n").encode("latin-1"))
    # The program keeps a folder's listing only once the folder has been at rest
    # for two seconds, as a school's learner folder is when a child signs in.
    time.sleep(2.5)
    return work


def school_bench_once(build, work, learner):
    out_file = build / "bench-out" / f"{SCHOOL_BENCH}-{work.name}.json"
    out_file.parent.mkdir(exist_ok=True)
    out_file.unlink(missing_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LUMORA_BENCH_COURSE=str(work.resolve()),
               LUMORA_BENCH_LEARNER=learner)
    subprocess.run([str(build / "tests" / SCHOOL_BENCH), f"--benchmark_out={out_file}",
                    "--benchmark_out_format=json"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    figures = {}
    try:
        report = json.loads(out_file.read_text())
    except (OSError, json.JSONDecodeError):
        return figures
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    for b in report.get("benchmarks", []):
        name = short_name(b["run_name"]).split("/")[0]
        if b.get("error_occurred"):
            figures[name] = None
        else:
            figures[name] = (b["real_time"] * scale[b.get("time_unit", "ns")], b.get("sync_ms"))
    return figures


def school_rows(build, course, runs, learner_root=None, label=""):
    """The school bench on the sample course and on the school course, run in
    turns; medians of the runs, the school figure beside the sample's."""
    kept = kept_school_course(build, course)
    sample_learner = "TESTI OPPILAS;KOKEILU"
    n = SCHOOL_LEARNERS // 2
    school_learner = f"Oppilas {school_letters(n)};salasana{school_letters(n)}"
    tag = "-net" if learner_root else ""
    figures = {"sample": {}, "school": {}}
    for _ in range(runs):
        for key, dictionary, learners, learner in (("sample", None, course / "oppilaat", sample_learner),
                                                   ("school", kept / "data", kept / "oppilaat", school_learner)):
            work = working_course(build, course, key + tag, learners, dictionary,
                                  learner_root / key if learner_root else None)
            for name, value in school_bench_once(build, work, learner).items():
                figures[key].setdefault(name, []).append(value)
    rows = []
    names = list(dict.fromkeys(list(figures["sample"]) + list(figures["school"])))
    for name in names:
        school = [v for v in figures["school"].get(name, []) if v is not None]
        sample = [v for v in figures["sample"].get(name, []) if v is not None]
        what = f"school{label}: {name}"
        if not school:
            rows.append((what, "failed", "", None, "", False))
            continue
        ms = statistics.median(v[0] for v in school)
        ref = statistics.median(v[0] for v in sample) if sample else None
        syncs = [v[1] for v in school if v[1] is not None]
        shown = fmt_ms(ms) + (f" (+{fmt_ms(statistics.median(syncs))} sync)" if syncs else "")
        budget = budget_for(SCHOOL_BENCH, name)
        rows.append((what, shown, fmt_ms(ref) if ref is not None else "", ms / ref if ref else None,
                     f"< {fmt_ms(budget)}" if budget is not None else "", None if budget is None else ms < budget))
    return rows


def school_start_up_rows(build, course, runs, label="", fonts=None):
    kept = kept_school_course(build, course)
    work = working_course(build, course, "school-start", kept / "oppilaat", kept / "data")
    return start_up_rows(build, work, runs, f" (school course{label})", fonts)


def desktop_fonts(build):
    """The configuration of a desktop's font set (scripts/desktop-fonts: the
    Noto fonts with the machine's own, unpacked under BUILD once); None when
    it cannot be made (no package source, say)."""
    script = Path(__file__).resolve().parents[2] / "scripts" / "desktop-fonts"
    run = subprocess.run(["bash", str(script), str((build / "desktop-fonts").resolve())],
                         stdout=subprocess.PIPE, text=True)
    conf = run.stdout.strip().splitlines()[-1:] if run.returncode == 0 else []
    return Path(conf[0]) if conf else None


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
    args = [a for a in sys.argv[1:] if not a.startswith("--learners-under=")]
    network = [a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--learners-under=")]
    build, course = Path(args[0]), Path(args[1])
    runs = int(args[2]) if len(args) > 2 else 10
    if network:
        # Only the school rows, with the learner folders under the folder given (a network share).
        print_table(school_rows(build, course, min(runs, 3), Path(network[0]), " (learners on the share)"))
        return
    rows = start_up_rows(build, course, runs)
    rows += school_start_up_rows(build, course, runs)
    # The same with the fonts a desktop installs (some 2,600 faces).
    fonts = desktop_fonts(build)
    if fonts is None:
        rows.append(("start-up with a desktop's fonts", "failed: no font set (scripts/desktop-fonts)", "", None, "",
                     False))
    else:
        rows += start_up_rows(build, course, runs, " (desktop's fonts)", fonts)
        rows += school_start_up_rows(build, course, runs, ", desktop's fonts", fonts)
    rows += school_rows(build, course, 3)
    rows += benchmark_rows(build)
    print_table(rows)


if __name__ == "__main__":
    main()
