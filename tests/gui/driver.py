"""Drives the real Lumora program on a virtual display, as a child would.

A Desk is one virtual display (Xvfb) with a window manager (openbox, or IceWM
with its task bar) and a virtual sound device (a PulseAudio null sink, tests/gui/sound-sink.sh), so
that desks share nothing and run side by side. A Program is lumora started on
a desk with its GUI probe on: the probe reports the windows shown and, asked
with "dump", the screen rectangles of the named controls and the bar buttons.
Every wait is for something the program reports; a time limit only turns a
hang into a failure.
"""
import os
import queue
import shutil
import subprocess
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WAIT = float(os.environ.get("LUMORA_GUI_WAIT", "60"))  # seconds before a wait fails


class StepFailed(Exception):
    pass


def _unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            out.append({"t": "\t", "n": "\n", "\\": "\\"}.get(n, n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Item:
    """A window, a control or a bar button as the probe reported it."""

    def __init__(self, kind, fields):
        self.kind = kind
        if kind == "window":
            self.window, rect, self.flags, self.text = fields[0], fields[1:5], fields[5], fields[6]
            self.name, self.cls = fields[0], "window"
            self.xid = int(fields[7]) if len(fields) > 7 else 0
        elif kind == "control":
            self.window, self.name, self.cls = fields[0], fields[1], fields[2]
            rect, self.flags, self.text = fields[3:7], fields[7], fields[8]
        else:  # bar
            self.window, strip, number = fields[0], fields[1], fields[2]
            self.name, self.cls = "%s%s" % (strip, number), "bar"
            rect, self.state, self.text = fields[3:7], int(fields[7]), fields[8]
            self.flags = "" if self.state == -1 else "e"
        self.x, self.y, self.w, self.h = (int(v) for v in rect)
        self.text = _unescape(self.text)
        self.leaf = self.name.rsplit("/", 1)[-1]
        # An element of a group of controls that share a name carries its index: "Lbl_Vihje[3]".
        self.group = self.leaf.split("[", 1)[0]

    @property
    def enabled(self):
        return "e" in self.flags

    @property
    def focused(self):
        return "f" in self.flags

    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def __repr__(self):
        return "<%s %s/%s %d,%d %dx%d %s %r>" % (self.kind, self.window, self.name, self.x, self.y, self.w,
                                                self.h, self.flags, self.text[:40])


class Snapshot:
    """One dump: the visible windows in stacking order of creation, their controls and bar buttons."""

    def __init__(self, items, states=()):
        self.items = items
        self.states = {(st[0], st[1]): [_unescape(f) for f in st[2:]] for st in states}
        self.windows = [i for i in items if i.kind == "window"]

    def window(self, name):
        for w in self.windows:
            if w.name == name:
                return w
        return None

    def find(self, name, window=None):
        """The controls whose path ends with name (a leaf name or a path tail); a name without an
        index finds every element of its group."""
        found = []
        for i in self.items:
            if i.kind == "window" or (window and i.window != window):
                continue
            if i.name == name or i.name.endswith("/" + name) or i.leaf == name or i.group == name:
                found.append(i)
        return found

    def get(self, name, window=None):
        found = self.find(name, window)
        return found[0] if found else None

    def bar(self, window, tip=None, strip="button", number=None):
        for i in self.items:
            if i.kind == "bar" and i.window == window and i.name.startswith(strip):
                if tip is not None and i.text != tip:
                    continue
                if number is not None and i.name != "%s%d" % (strip, number):
                    continue
                return i
        return None

    def active(self):
        for w in self.windows:
            if "a" in w.flags:
                return w
        return None


# The window managers a desk can run: the command that starts each.
WINDOW_MANAGERS = {"openbox": ["openbox"], "icewm": ["icewm"]}


class Desk:
    """A virtual display with a window manager and a sound device of its own."""

    def __init__(self, workdir, size="1024x768", wm="openbox"):
        self.procs = []
        self.sound = False
        self.wm = wm
        try:
            self._start(workdir, size)
        except BaseException:
            self.close()
            raise

    def _start(self, workdir, size):
        self.workdir = workdir
        os.makedirs(workdir, exist_ok=True)
        self.size = size
        self.width, self.height = (int(v) for v in size.split("x"))
        self.env = dict(os.environ)
        read, write = os.pipe()
        log = open(os.path.join(workdir, "xvfb.log"), "w")
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24", "-nolisten", "tcp"],
                                pass_fds=(write,), stdout=log, stderr=log)
        self.procs.append(xvfb)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            while not number.endswith(b"\n"):
                c = f.read(1)
                if not c:
                    raise StepFailed("Xvfb did not start (see %s/xvfb.log)" % workdir)
                number += c
        self.display = ":" + number.decode().strip()
        self.env["DISPLAY"] = self.display
        self.env["XDG_RUNTIME_DIR"] = os.path.join(workdir, "runtime")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        # The window manager: ready once it has claimed the screen. On a loaded machine it has been
        # seen to end or hang before that now and then; it is started again, up to three times.
        for attempt in range(3):
            wm = subprocess.Popen(WINDOW_MANAGERS[self.wm], env=self.env, stdout=subprocess.DEVNULL,
                                  stderr=open(os.path.join(workdir, self.wm + ".log"), "a"))
            deadline = time.time() + WAIT / 2
            while wm.poll() is None and time.time() < deadline:
                if b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in self._xprop_root():
                    break
                time.sleep(0.05)
            else:
                wm.terminate()
                try:
                    wm.wait(5)
                except subprocess.TimeoutExpired:
                    wm.kill()
                continue
            self.procs.append(wm)
            break
        else:
            raise StepFailed("%s did not start" % self.wm)
        # A Finnish keyboard, as at school: ä, ö and å have keys of their own, so typing them needs
        # no key remapped on the fly (which the program may read before the new map).
        subprocess.run(["setxkbmap", "-display", self.display, "fi"], env=self.env, capture_output=True)
        self.sound = subprocess.run(["bash", os.path.join(HERE, "sound-sink.sh"), "start"], env=self.env,
                                    capture_output=True, text=True).returncode == 0

    def _xprop_root(self):
        try:
            r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
                               timeout=10)
        except subprocess.TimeoutExpired:
            return b""
        return r.stdout

    def xdotool(self, *args):
        r = subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, capture_output=True, text=True)
        if r.returncode != 0:
            raise StepFailed("xdotool %s: %s" % (" ".join(str(a) for a in args), r.stderr.strip()))
        return r.stdout

    def x_rect(self, xid):
        """Where the X server has a window: (x, y, width, height) on the screen, or None."""
        r = subprocess.run(["xwininfo", "-id", str(xid)], env=self.env, capture_output=True, text=True)
        if r.returncode != 0:
            return None
        values = {}
        for line in r.stdout.split("\n"):
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        except (KeyError, ValueError):
            return None

    def _tree(self, xid):
        """(parent, [children top to bottom]) of a window, as xwininfo lists them."""
        r = subprocess.run(["xwininfo", "-id", str(xid), "-children"], env=self.env, capture_output=True, text=True)
        parent, children = None, []
        for line in r.stdout.split("\n"):
            line = line.strip()
            if line.startswith("Parent window id:"):
                parent = int(line.split()[3], 16)
            elif line.startswith("0x"):
                children.append(int(line.split()[0], 16))
        return parent, children

    def covering(self, xid):
        """The windows that stand above the window's top-level frame and show over part of the
        display (a panel or a task bar kept above it): (id, x, y, w, h) each."""
        r = subprocess.run(["xwininfo", "-root"], env=self.env, capture_output=True, text=True)
        root = int(r.stdout.split("Window id:")[1].split()[0], 16)
        top = xid
        for _ in range(10):
            parent, _ = self._tree(top)
            if parent in (None, root):
                break
            top = parent
        _, stack = self._tree(root)
        if top not in stack:
            return []
        out = []
        for other in stack[:stack.index(top)]:
            info = subprocess.run(["xwininfo", "-id", str(other)], env=self.env, capture_output=True, text=True).stdout
            if "IsViewable" not in info or "InputOutput" not in info:  # an input-only window shows nothing
                continue
            rect = self.x_rect(other)
            if rect and rect[2] > 1 and rect[3] > 1 and rect[0] < self.width and rect[1] < self.height \
                    and rect[0] + rect[2] > 0 and rect[1] + rect[3] > 0:
                out.append((other,) + rect)
        return out

    def wm_state(self, xid):
        """The window's ICCCM state as the window manager set it: "Normal", "Iconic" or None."""
        r = subprocess.run(["xprop", "-id", str(xid), "WM_STATE"], env=self.env, capture_output=True, text=True)
        for line in r.stdout.split("\n"):
            if "window state:" in line:
                return line.split(":", 1)[1].strip()
        return None

    def state_changes(self, xid):
        """Starts listening to a window's _NET_WM_STATE: returns changes(), which gives every value the
        property has had since (the first one is its value when listening began)."""
        spy = subprocess.Popen(["xprop", "-spy", "-id", str(xid), "_NET_WM_STATE"], env=self.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.procs.append(spy)
        seen = []
        threading.Thread(target=lambda: [seen.append(line.strip()) for line in spy.stdout], daemon=True).start()
        return lambda: list(seen)

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", path], env=self.env,
                       capture_output=True)

    def record(self, path):
        """Starts recording the sink's monitor; returns the recorder to stop."""
        return subprocess.Popen(["parecord", "--device=v.monitor", "--file-format=wav", path], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        if self.sound:
            subprocess.run(["bash", os.path.join(HERE, "sound-sink.sh"), "stop"], env=self.env, capture_output=True)
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


class Program:
    """lumora on a desk, with its probe."""

    def __init__(self, desk, lumora, ini, log_name="program"):
        self.desk = desk
        self.lines = queue.Queue()
        self.events = []  # every probe line other than dump contents, in order
        self.log = open(os.path.join(desk.workdir, log_name + ".log"), "w")
        env = dict(desk.env)
        env["LUMORA_GUI_PROBE"] = "1"
        env["LUMORA_LOCK_DIR"] = os.path.join(desk.workdir, "lock")
        os.makedirs(env["LUMORA_LOCK_DIR"], exist_ok=True)
        self.proc = subprocess.Popen([lumora, "/INI:" + ini], env=env, stdin=subprocess.PIPE,
                                     stdout=self.log, stderr=subprocess.PIPE)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.dumps = 0
        self.pointer = None  # where the last move put the pointer
        self.step = "start"
        self.step_count = 0

    def _read(self):
        for raw in self.proc.stderr:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            self.log.write(line + "\n")
            if line.startswith("lumora-gui\t"):
                self.lines.put(line.split("\t")[1:])
        self.lines.put(None)

    # ---- what the program reports

    def dump(self):
        self.dumps += 1
        tag = str(self.dumps)
        try:
            self.proc.stdin.write(("dump %s\n" % tag).encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, ValueError):
            raise StepFailed("the program has ended (code %s)" % self.proc.poll())
        items, states = [], []
        deadline = time.time() + WAIT
        while True:
            try:
                fields = self.lines.get(timeout=max(0.1, deadline - time.time()))
            except queue.Empty:
                raise StepFailed("the program did not answer the probe")
            if fields is None:
                raise StepFailed("the program has ended (code %s)" % self.proc.poll())
            kind = fields[0]
            if kind == "end" and fields[1] == tag:
                return Snapshot(items, states)
            if kind == "state":
                states.append(fields[1:])
            elif kind in ("window", "control", "bar"):
                items.append(Item(kind, fields[1:]))
            else:
                self.events.append(fields)

    def wait(self, what, predicate, limit=None):
        """Dumps until predicate(snapshot) gives something true, and returns it."""
        deadline = time.time() + (limit or WAIT)
        pause = 0.02
        while True:
            snap = self.dump()
            result = predicate(snap)
            if result:
                return result
            if time.time() > deadline:
                self._last = snap
                raise StepFailed("waited in vain for " + what)
            time.sleep(pause)  # only spaces the questions; the answer decides
            pause = min(pause * 1.5, 0.2)

    def press(self, name, window=None, button=1, double=False):
        """Clicks a control once it is there, enabled and has kept its place for two dumps in a row
        (a window may still be moving or resizing its controls right after it shows)."""
        seen = {}

        def ready(s):
            for c in s.find(name, window):
                if c.enabled:
                    key = (c.window, c.name)
                    place = (c.x, c.y, c.w, c.h)
                    steady = seen.get(key) == place
                    seen.clear()
                    seen[key] = place
                    return c if steady else None
            seen.clear()
            return None
        c = self.wait("control %s%s to stand still" % (name, " in " + window if window else ""), ready)
        self.click(c, button=button, double=double)
        return c

    def wait_window(self, name, exposed=True, active=True):
        def ready(s):
            w = s.window(name)
            if w and (not exposed or "x" in w.flags) and (not active or "a" in w.flags):
                return s
            return None
        return self.wait("window %s" % name, ready)

    def wait_gone(self, name):
        return self.wait("window %s to close" % name, lambda s: s if not s.window(name) else None)

    def wait_control(self, name, window=None, enabled=True, test=None, limit=None):
        def ready(s):
            for c in s.find(name, window):
                if (not enabled or c.enabled) and (test is None or test(c)):
                    return c
            return None
        return self.wait("control %s%s" % (name, " in " + window if window else ""), ready, limit)

    def wait_bar(self, window, tip=None, strip="button", number=None):
        def ready(s):
            b = s.bar(window, tip, strip, number)
            return b if b and b.state != -1 else None
        return self.wait("bar %s %s in %s" % (strip, tip or number, window), ready)

    def check_place(self, window):
        """The program's and the X server's idea of where a window stands must agree before a point
        the probe reported in it is clicked: a click placed from a wrong idea misses, and so would the
        program's own mapping between the window and the screen. A window still being moved or
        resized gets a moment; a disagreement that stays fails the step."""
        deadline = time.time() + 5
        while True:
            w = self.dump().window(window)
            if not w or not w.xid:
                return
            real = self.desk.x_rect(w.xid)
            if real is None or real == (w.x, w.y, w.w, w.h):
                return
            if time.time() > deadline:
                raise StepFailed("the program has %s at %d,%d %dx%d, the X server at %d,%d %dx%d"
                                 % ((window, w.x, w.y, w.w, w.h) + real))
            time.sleep(0.1)

    # ---- input, as real X events

    def _move(self, x, y):
        """The xdotool words that bring the pointer to x, y and wait until it is there; none when it is
        there already (a synchronous move to the pointer's own place waits for a move that never comes)."""
        if self.pointer == (x, y):
            return []
        self.pointer = (x, y)
        return ["mousemove", "--sync", x, y]

    def click(self, item, button=1, dx=None, dy=None, double=False):
        self.check_place(item.window)
        x, y = item.centre() if dx is None else (item.x + dx, item.y + dy)
        args = self._move(x, y) + ["click"]
        if double:
            args += ["--repeat", 2, "--delay", 80]
        self.desk.xdotool(*(args + [button]))

    def click_at(self, x, y, button=1):
        self.desk.xdotool(*(self._move(x, y) + ["click", button]))

    def drag(self, source, target, sx=None, sy=None, tx=None, ty=None):
        self.check_place(source.window)
        x0, y0 = source.centre() if sx is None else (source.x + sx, source.y + sy)
        x1, y1 = target.centre() if tx is None else (target.x + tx, target.y + ty)
        d = self.desk
        d.xdotool(*(self._move(x0, y0) + ["mousedown", 1]))
        steps = 8
        for k in range(1, steps + 1):
            at = (x0 + (x1 - x0) * k // steps, y0 + (y1 - y0) * k // steps)
            if at != self.pointer:
                d.xdotool(*self._move(*at))
        d.xdotool("mouseup", 1)

    def type(self, text):
        self.desk.xdotool("type", "--delay", 40, text)

    def key(self, *keys):
        self.desk.xdotool("key", "--delay", 40, *keys)

    def close(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def copy_course(source, target):
    """A copy of the course of its own, its ini file's folders pointing into the copy."""
    if os.path.exists(target):
        shutil.rmtree(target)
    shutil.copytree(source, target)
    ini = os.path.join(target, "lumora.ini")
    with open(ini, "rb") as f:
        text = f.read()
    source = os.path.abspath(source).rstrip("/") + "/"
    with open(ini, "wb") as f:
        f.write(text.replace(source.encode(), os.path.abspath(target).rstrip("/").encode() + b"/"))
    return ini


class Listener:
    """What the desk's sound device plays, recorded from its monitor while the run goes on."""

    QUIET = 600      # a 16-bit sample below this is silence
    GAP_MS = 400     # this much silence after a sound ends it

    def __init__(self, desk, path):
        self.desk, self.path = desk, path
        self.proc = desk.record(path)
        self.rate = self.channels = None
        self.data_at = None

    def _pcm(self, first=0):
        """The PCM bytes recorded from frame first on."""
        if self.data_at is not None:
            with open(self.path, "rb") as f:
                f.seek(self.data_at + first * self._frame_bytes())
                return f.read()
        with open(self.path, "rb") as f:
            raw = f.read()
        if self.data_at is None:
            at = 12
            while at + 8 <= len(raw):
                cid, size = raw[at:at + 4], int.from_bytes(raw[at + 4:at + 8], "little")
                if cid == b"fmt ":
                    self.channels = int.from_bytes(raw[at + 10:at + 12], "little")
                    self.rate = int.from_bytes(raw[at + 12:at + 16], "little")
                elif cid == b"data":
                    self.data_at = at + 8
                    break
                at += 8 + size + (size & 1)
            if self.data_at is None:
                return b""
        return raw[self.data_at + first * self._frame_bytes():]

    def _frame_bytes(self):
        return 2 * self.channels

    def now(self):
        """The recording's length in frames: the mark from which the next sound is looked for."""
        if self.data_at is None and os.path.exists(self.path):
            self._pcm()
        if self.data_at is None:
            return 0
        return max(0, os.path.getsize(self.path) - self.data_at) // self._frame_bytes()

    def _loud(self, pcm, start, end):
        import array
        a = array.array("h")
        fb = self._frame_bytes()
        a.frombytes(pcm[start * fb:end * fb])
        return max((abs(v) for v in a), default=0) >= self.QUIET

    def wait_sound(self, mark, what, limit=None):
        """Waits for a sound that begins after mark and its end; returns (start, end) in frames."""
        deadline = time.time() + (limit or WAIT)
        start = None
        while time.time() < deadline:
            pcm = self._pcm(mark) if os.path.exists(self.path) else b""
            if self.data_at is not None:
                step = self.rate // 100
                total = mark + len(pcm) // self._frame_bytes()
                at = mark if start is None else start
                silent = 0
                began = start
                while at + step <= total:
                    loud = self._loud(pcm, at - mark, at - mark + step)
                    if loud:
                        if began is None:
                            began = at
                        silent = 0
                    elif began is not None:
                        silent += step
                        if silent * 1000 >= self.GAP_MS * self.rate:
                            return began, at - silent + step
                    at += step
                start = began
            time.sleep(0.1)
        raise StepFailed("heard nothing for " + what)

    def cut(self, start, end, path):
        import wave
        fb = self._frame_bytes()
        pad = self.rate // 10
        start, end = max(0, start - pad), end + pad
        pcm = self._pcm(start)[:(end - start) * fb]
        with wave.open(path, "wb") as w:
            w.setnchannels(self.channels)
            w.setsampwidth(2)
            w.setframerate(self.rate)
            w.writeframes(pcm)
        return path

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
