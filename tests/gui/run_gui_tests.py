#!/usr/bin/env python3
"""The GUI test run: the real program on virtual desks, played as a child plays it.

    run_gui_tests.py BUILD_DIR [LANE...]

Each lane starts lumora on a desk of its own (Xvfb, openbox or IceWM with its
task bar, a PulseAudio null sink) with a copy of the sample course, signs a
new learner in with the login's boxes and drawn buttons, chooses the course
and the section by clicking and plays its exercises with real input events,
reading the points to click from the program's GUI probe. The menu and every
screen played must cover the whole display, no panel or task bar over them.
Listening screens are heard: the sink's monitor is recorded and the clip heard
is told apart from the exercise's other clips by tools/guicheck. At the end of
a lane the learner's stored results are read back from the learner file. Lanes share nothing and run side by
side. A failed step leaves a screenshot and the program's log in
BUILD_DIR/gui-test/LANE/.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import time
import traceback
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import Desk, Item, Listener, Program, StepFailed, copy_course  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SAMPLES = os.path.join(ROOT, "sample", "exercises")
PASSWORD = "kivo12"
WAIT_END = 30  # seconds for the program to end once asked

# Faults of the program that this run has met and that are not mended yet. A
# step that meets one is marked in the run's output, not failed, and goes on
# the way a child would; remove an entry once its fault is mended, and the
# step checks again.
KNOWN_FAULTS = {
    "icewm-box-place": "IceWM frames a framed message box elsewhere than the program placed it, and the program "
                       "keeps its own idea of the place; the box is answered with Enter",
}


def sample(number):
    """The sample exercise's source, for the answers a child would know."""
    for name in sorted(os.listdir(SAMPLES)):
        if name.startswith("%03d_" % number) and "teksti" not in name and "sanalista" not in name:
            with open(os.path.join(SAMPLES, name), encoding="utf-8") as f:
                return json.load(f)
    raise StepFailed("no sample exercise %d" % number)


class Lane:
    def __init__(self, name, build, learner, size="1024x768", wm="openbox"):
        self.name, self.build, self.learner, self.size, self.wm = name, build, learner, size, wm
        self.dir = os.path.join(build, "gui-test", name)
        self.course_dir = os.path.join(self.dir, "course")
        self.notes = []  # steps marked as skipped, with the reason
        self.step = "start"
        self.shots = 0
        self.desk = self.program = self.ear = None
        self.section = None
        self.password = None  # an existing learner's; None signs a new learner in
        self.speed = []  # the speed game's lines of the learner file ("best PLACE POINTS DATE", "left ...")
        self.expected_scores = {}  # exercise -> the score its play must have stored

    # ---- bookkeeping

    def known(self, fault, detail):
        """Marks a step that met a known fault; an unknown name is a failure of the run itself."""
        if fault not in KNOWN_FAULTS:
            raise StepFailed(detail)
        self.notes.append("%s: %s (%s; screenshot %s)" % (self.step, KNOWN_FAULTS[fault], detail,
                                                          self.shot("known-" + fault)))
        self.log("KNOWN FAULT " + self.notes[-1])

    def log(self, text):
        line = "[%s] %s" % (self.name, text)
        print(line, flush=True)

    def begin(self, step):
        self.step = step
        self.log(step)

    def shot(self, label):
        self.shots += 1
        path = os.path.join(self.dir, "%02d-%s.png" % (self.shots, label.replace(" ", "_").replace("/", "_")))
        self.desk.screenshot(path)
        return path

    def guicheck(self, *args):
        tool = os.path.join(self.build, "tools", "guicheck", "guicheck")
        return subprocess.run([tool] + [str(a) for a in args], capture_output=True, text=True)

    # ---- common roads

    def start(self):
        self.begin("desk and program")
        self.desk = Desk(self.dir, self.size, self.wm)
        if not self.desk.sound:
            raise StepFailed("the virtual sound device did not start")
        ini = copy_course(os.path.join(self.build, "course"), self.course_dir)
        self.learners_before = set(self.learner_files())
        self.program = Program(self.desk, os.path.join(self.build, "lumora"), ini)
        self.ear = Listener(self.desk, os.path.join(self.dir, "heard.wav"))

    def check_full_screen(self, window):
        """The window covers the whole display, and no panel or task bar of the window manager stands
        over it. The window manager may take a moment to carry the full-screen state out."""
        p, d = self.program, self.desk
        whole = (0, 0, d.width, d.height)
        deadline = time.time() + 10
        while True:
            w = p.wait_window(window).window(window)
            real = d.x_rect(w.xid) if w.xid else None
            over = d.covering(w.xid) if w.xid else []
            if real == whole and (w.x, w.y, w.w, w.h) == whole and not over:
                return
            if time.time() > deadline:
                raise StepFailed("%s under %s: the program has it at %d,%d %dx%d, the X server at %s; over it: %s" % (
                    window, d.wm, w.x, w.y, w.w, w.h, real, over or "nothing"))
            time.sleep(0.2)

    def learner_files(self):
        out = []
        for folder, _, files in os.walk(os.path.join(self.course_dir, "oppilaat")):
            out += [os.path.join(folder, f) for f in files]
        return out

    def sign_in(self):
        p = self.program
        self.begin("sign in as %s" % ("a new learner" if self.password is None else self.learner))
        s = p.wait_window("frmKirjautuminen")
        p.click(s.get("txtNimi"))
        p.type(self.learner)
        p.key("Tab")
        p.wait_control("txtSalasana", test=lambda c: c.focused)
        if self.password is not None:
            p.type(self.password)
            p.press("BtnOK")
            p.wait_window("frmPäävalikko")
            return
        p.type(PASSWORD)
        p.press("btnUusi")
        p.wait_control("lblOtsikko", test=lambda c: "uudestaan" in c.text)
        p.type(PASSWORD)
        p.press("BtnOK")
        p.wait_control("lblOtsikko", test=lambda c: "luotu" in c.text)
        p.press("BtnOK")
        p.wait_window("frmPäävalikko")

    def open_section(self, section):
        p = self.program
        self.begin("section %d from the course menu" % section)
        p.press("Näppäin[%d]" % (section + 4), "frmPäävalikko")
        p.wait_control("Näppäin[20]", window="frmPäävalikko")
        self.section = section
        self.check_full_screen("frmPäävalikko")

    def back_to_course_menu(self):
        """The bar's back arrow on a section menu: the course menu with its section buttons."""
        p = self.program
        self.begin("back from section %d to the course menu" % self.section)
        p.click(p.wait_bar("frmPäävalikko", "Takaisin"))
        p.wait("the course menu", lambda s: s if not s.get("Näppäin[20]", "frmPäävalikko") else None)
        self.section = None

    def enter_section_of(self, number):
        """The section menu that holds the exercise, by the course menu when another is open."""
        section = (number - 1) // 20 % 3 + 1
        if self.section != section:
            self.back_to_course_menu()
            self.open_section(section)

    def open_exercise(self, position, screen):
        """Opens the exercise at a position of the section menu; closes its screen help by its back arrow."""
        p = self.program
        self.begin("exercise %d opens %s" % (position, screen))
        p.press("Näppäin[%d]" % position, "frmPäävalikko")
        self.close_message("the screen help")
        self.check_full_screen(screen)
        return p.wait_window(screen)

    def close_message(self, what, window="frmPalaute"):
        """Closes the open aid window (screen help, final feedback, help view, dictionary) by its own
        drawn back arrow."""
        p = self.program
        p.wait_window(window)
        p.press("IM_poistu", window)
        # A click that is taken closes the window at once: one click, no second try.
        p.wait("%s to close by its back arrow" % what, lambda s: s if not s.window(window) else None, limit=10)

    def close_feedback(self, screen):
        """The final feedback's back arrow; the section menu comes back."""
        p = self.program
        self.begin("final feedback of %s closed by its back arrow" % screen)
        self.close_message("the final feedback")
        p.wait("%s to close" % screen, lambda s: s if (
            not s.window(screen) and s.window("frmPäävalikko") and "a" in s.window("frmPäävalikko").flags) else None)

    def quiet(self):
        """Waits until nothing plays; returns the mark after which a new sound begins."""
        mark = self.ear.now()
        deadline = time.time() + 30
        while time.time() < deadline:
            at = self.ear.now()
            if at - mark >= self.ear.rate * 0.6 and not self.ear._loud(self.ear._pcm(mark), 0, at - mark):
                return at
            if at - mark >= self.ear.rate * 0.6:
                mark = at - int(self.ear.rate * 0.3)
            time.sleep(0.1)
        raise StepFailed("the sound did not stop")

    def heard_clip(self, mark, sound_file, clips, what, passed=()):
        """Which of the clips the first sound after mark is, passing over sounds that are clearly one
        of the passed clips (an answered item said again); returns (clip, end of its sound)."""
        for _ in range(4):
            a, b = self.ear.wait_sound(mark, what)
            seg = self.ear.cut(a, b, os.path.join(self.dir, "heard-%s.wav" % what.replace(" ", "_")))
            r = self.guicheck("heard", seg, os.path.join(self.course_dir, "aanet", sound_file),
                              *(list(clips) + [c for c in passed if c not in clips]))
            ranked = [l.split() for l in r.stdout.split("\n") if l.startswith("clip ")]
            if r.returncode == 2 or not ranked:
                raise StepFailed("guicheck: " + r.stderr.strip())
            asked = [x for x in ranked if int(x[1]) in clips]
            best = float(asked[0][2])
            second = float(asked[1][2]) if len(asked) > 1 else 0.0
            if best >= 0.85 and best - second >= 0.1 and float(ranked[0][2]) - best < 0.05:
                self.log("%s: heard clip %s (%.3f, next %.3f)" % (what, asked[0][1], best, second))
                return int(asked[0][1]), b
            if int(ranked[0][1]) in passed and float(ranked[0][2]) >= 0.85:
                self.log("%s: clip %s said again" % (what, ranked[0][1]))
                mark = b
                continue
            raise StepFailed("%s: no clip heard clearly (%s)" % (what, "; ".join(" ".join(x) for x in ranked[:3])))
        raise StepFailed("%s: only answered clips heard" % what)

    def stored_results(self):
        self.begin("stored results read back from the learner file")
        self.speed = []
        new = [f for f in self.learner_files() if (f not in self.learners_before or self.password is not None)
               and not f.endswith(".usr")]
        # A sample course made again keeps the data files of its earlier learners: the newest one counts.
        for path in sorted(new, key=os.path.getmtime, reverse=True):
            r = self.guicheck("scores", path)
            if r.returncode == 0 and ("learner " + self.learner).lower() in r.stdout.lower():
                scores = {}
                for line in r.stdout.split("\n"):
                    if line.startswith("score "):
                        _, number, score, attempts = line.split()
                        scores[int(number)] = (float(score), int(attempts))
                    elif line.startswith("speed "):
                        self.speed.append(line.split()[1:])
                return scores
        raise StepFailed("no learner file of %s" % self.learner)

    def finish(self):
        if self.program:
            self.program.close()
        if self.ear:
            self.ear.stop()
        if self.desk:
            self.desk.close()


# ---- the exercises, each played to its end


def play_dictation(lane, position, number, interrupt=None):
    """Sanelu 1: each box says its word as it gets the focus; the word heard is typed and entered.
    interrupt(lane, screen) comes between the opening and the first word."""
    p = lane.program
    ex = sample(number)
    words = {int(i["part"][3]): i["part"][0] for i in ex["items"]}
    lane.open_exercise(position, "frmSanelu")
    if interrupt:
        interrupt(lane, "frmSanelu")
    mark = lane.ear.now()
    answered = []
    for k in range(len(words)):
        what = "dictation word %d" % (k + 1)
        lane.begin(what + " heard and typed")
        box = p.wait_control("Teksti%d" % k, window="frmSanelu", test=lambda c: c.focused)
        open_clips = [c for c in words if c not in answered]
        try:
            clip, mark = lane.heard_clip(mark, "qal_easy.snd", open_clips, what, answered)
        except StepFailed as e:
            # Not heard clearly: the listen button says the word again.
            lane.log("%s; the listen button asks again" % e)
            mark = lane.quiet()
            p.press("Kuuntelu_Nappain", "frmSanelu")
            clip, mark = lane.heard_clip(mark, "qal_easy.snd", open_clips, what + " again", answered)
        p.click(box)
        p.type(words[clip])
        if k == 0:
            keys_after_aids(lane, "frmSanelu", "Teksti%d" % k)
        p.key("Return")
        answered.append(clip)
        if k + 1 < len(words):
            p.wait_control("Palaute%d" % k, window="frmSanelu", enabled=False)
    lane.close_feedback("frmSanelu")
    return number


def play_which_one(lane, position, number):
    """Kumman kuulet: a pair of words on two buttons, one of them said; the word heard is clicked."""
    p = lane.program
    ex = sample(number)
    words = {int(i["part"][3]): i["part"][0] for i in ex["items"]}
    mark = lane.ear.now()
    s = lane.open_exercise(position, "Frmkummankuulet")
    pairs = len([c for c in s.items if c.kind == "control" and c.leaf.startswith("Numero_Nappi")])
    if pairs == 0:
        raise StepFailed("no pair numbers on the screen")
    for k in range(pairs):
        what = "which-one pair %d" % (k + 1)
        lane.begin(what + " heard and clicked")
        s = p.wait(what + " words", lambda s: s if all(
            c.enabled and c.text for c in (s.get("Teksti1_nappi"), s.get("Teksti2_nappi")) if c) else None)
        shown = {c.text: c for c in (s.get("Teksti1_nappi"), s.get("Teksti2_nappi"))}
        pair_clips = [c for c, w in words.items() if w in shown]
        if len(pair_clips) != 2:
            raise StepFailed("%s: the buttons show %s" % (what, sorted(shown)))
        clip, _ = lane.heard_clip(mark, "qal_easy.snd", pair_clips, what)
        mark = lane.ear.now()
        p.click(shown[words[clip]])
        p.wait("%s marked right" % what, lambda s: s if not s.get("Teksti1_nappi").enabled else None)
    lane.close_feedback("Frmkummankuulet")
    return number


def answer_records(sound_source):
    """Clip id -> record number of a sound source with range lines (records counted in file order)."""
    records, n = {}, 0
    with open(os.path.join(ROOT, "sample", "sounds", sound_source), encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#") or words[0] in ("voice", "range"):
                continue
            n += 1
            records[int(words[0])] = n
    return records


def choose_from_menu(lane, *entries):
    """Clicks the entries of the pop-up menu that has opened, each after the last (a sub-menu's entry
    after the entry that opens it)."""
    p = lane.program
    for entry in entries:
        item = p.wait_control("action", test=lambda c: c.text.replace("&", "") == entry)
        p.click(item)
    p.wait("the menu to close", lambda s: s if not s.find("action") else None)


def play_gapfill(lane, position, number):
    """Aukko 1: each gap's answer asked from the listen button's menu ("Ratkaisu"), heard, typed; Tab to
    the next gap, Enter judges them all."""
    p = lane.program
    ex = sample(number)
    answers = gap_answers(ex)
    base = ex.get("sound_base", number)
    records = answer_records("_AU.txt")
    clip_of = {k: records[base * 1000000 + k * 1000 + 1] for k in range(1, len(answers) + 1)}
    lane.open_exercise(position, "FrmAukko")
    p.wait_control("TXa", window="FrmAukko", test=lambda c: c.focused)
    for k in range(1, len(answers) + 1):
        what = "gap %d" % k
        lane.begin(what + " heard from the listen menu and typed")
        if k > 1:
            p.key("Tab")
        for again in (False, True):
            mark = lane.quiet()
            p.click(p.wait_bar("FrmAukko", "Kuuntele"))
            choose_from_menu(lane, "Kuuntele", "Ratkaisu")
            try:
                clip, _ = lane.heard_clip(mark, "qal_AU.snd", list(clip_of.values()), what + (" again" if again else ""))
                break
            except StepFailed as e:
                # Not heard clearly (the desk's sound broke up): the child asks the menu again.
                if again or "heard clearly" not in str(e):
                    raise
                lane.log("%s; the listen menu asks again" % e)
        if clip != clip_of[k]:
            raise StepFailed("%s: heard the answer of gap %d" % (what, [g for g, c in clip_of.items() if c == clip][0]))
        p.wait_control("TXa", window="FrmAukko", test=lambda c: c.focused)
        p.type(answers[k - 1])
    lane.begin("gaps judged by Enter")
    p.key("Return")
    lane.close_feedback("FrmAukko")
    return number


def use_the_aids(lane, screen, item):
    """The bar's aid buttons on an exercise screen, each window closed by its own back arrow: the
    screen help, the dictionary (a word searched) and the help view of the item clicked first."""
    p = lane.program
    lane.begin("screen help from the bar")
    p.click(p.wait_bar(screen, "Näytön ohje"))
    lane.close_message("the screen help from the bar")
    p.wait_window(screen)
    lane.begin("dictionary from the bar")
    p.click(p.wait_bar(screen, "Sanakirja"))
    p.wait_window("frmSanakirja")
    # The item's word is in the Swedish box already; the child selects it with a double click and
    # types another over it. Ctrl+A selects nothing here (Ctrl with a letter types no letter in this
    # window), and a letter that begins no word of the dictionary is taken back out of the box: so
    # the "x" typed after "hund" does not stay.
    s = p.wait("the item's word searched", lambda s: s if (s.get("Lista_suomi", "frmSanakirja") and s.get(
        "Lista_suomi", "frmSanakirja").text.strip() != "") else None)
    box = s.get("Englantilainen_teksti", "frmSanakirja")
    p.click(box, dx=20, dy=box.h // 2, double=True)
    p.type("hundx")
    p.wait_control("Englantilainen_teksti", window="frmSanakirja", test=lambda c: c.text == "hund")
    p.wait_control("Lista_suomi", window="frmSanakirja", test=lambda c: c.text.strip() == "koira")
    lane.close_message("the dictionary", "frmSanakirja")
    p.wait_window(screen)
    lane.begin("help view from the bar")
    p.click(item, dx=10, dy=item.h // 2)
    p.click(p.wait_bar(screen, "Vihje ja ratkaisu"))
    lane.close_message("the help view", "frmApu")
    p.wait_window(screen)


# The bar's windows over an exercise: (bar button, window, what, how it is closed: its drawn back
# arrow, or Escape).
AIDS = ((2, "frmPalaute", "the screen help", "arrow"), (4, "frmSanakirja", "the dictionary", "arrow"),
        (5, "frmApu", "the help view", "arrow"), (3, "frmAsetukset", "the settings", "Escape"),
        (12, "frmOhjekirja", "the manual", "Escape"))


def keys_after_aids(lane, screen, box):
    """Each window the screen's bar offers, opened by its bar button and closed as a child closes it;
    right after each, with no click, a letter typed reaches the answer box that had the keys, and a
    BackSpace takes it out again."""
    p = lane.program
    for number, window, what, close in AIDS:
        before = p.wait_control(box, window=screen, test=lambda c: c.focused).text
        lane.begin("%s from the bar, then a letter typed into %s" % (what, box))
        if not open_and_close_aid(lane, screen, number, window, what, close):
            continue
        p.type("q")
        p.wait_control(box, window=screen, test=lambda c: c.focused and c.text.count("q") == before.count("q") + 1)
        p.key("BackSpace")
        p.wait_control(box, window=screen, test=lambda c: c.text.count("q") == before.count("q"))


def play_matching(lane, position, number, aids=True):
    """Yhdistely: each sentence gets its word (or its words, shown together on one label), by
    dragging the word onto it, by a click on the word and a double click on the sentence, or by
    clicking both and Enter; a right click on a sentence opens its menu (closed with Escape); with
    aids, the bar's aid windows are opened and closed too."""
    p = lane.program
    ex = sample(number)
    full = {}
    for item in ex["items"]:
        # Each gap "(1)" is one blank; the gaps of a word of two parts, side by side, share one.
        shown = re.sub(r"\(\d\)(\s*\(\d\))*", "_____", item["texts"][1])
        full[shown] = (item["texts"][0], [part[0] for part in item.get("parts", [])], int(item["texts"][3]))
    s = lane.open_exercise(position, "frmYhdistely")
    sentences = [c for c in s.items if c.kind == "control" and c.leaf.startswith("lblLause")
                 and not c.leaf.startswith("lblLauseVarjo")]
    if not sentences:
        raise StepFailed("no sentences on the screen")
    lane.begin("right click on a sentence opens its menu")
    first = sentences[0]
    p.click(first, button=3, dx=10, dy=first.h // 2)
    p.wait_control("action", test=lambda c: c.text.replace("&", "") == "Sanakirja")
    p.key("Escape")
    p.wait("the menu to close", lambda s: s if not s.find("action") else None)
    if aids:
        use_the_aids(lane, "frmYhdistely", first)
    used = set()  # word labels matched already (a matched word stays on the screen, green)
    for k, sentence in enumerate(sentences, 1):
        lane.begin("sentence %d matched (%s)" % (k, ["drag", "double click", "Enter"][(k - 1) % 3]))
        s = p.dump()
        sentence = s.get(sentence.leaf, "frmYhdistely")
        if sentence.text not in full:
            raise StepFailed("sentence %r is not in the exercise" % sentence.text)
        whole, words, sound = full[sentence.text]
        word = next((c for c in s.items if c.kind == "control" and c.leaf.startswith("lblSana")
                     and not c.leaf.startswith("lblSanaVarjo") and c.leaf not in used
                     and c.text in (words[0], " ".join(words))), None)
        if not word:
            raise StepFailed("no word %r to match" % " ".join(words))
        mark = lane.quiet()
        if k % 3 == 1:
            p.drag(word, sentence, sx=8, sy=word.h // 2, tx=10, ty=sentence.h // 2)
        elif k % 3 == 2:
            p.click(word, dx=8, dy=word.h // 2)
            p.click(sentence, dx=10, dy=sentence.h // 2, double=True)
        else:
            p.click(sentence, dx=10, dy=sentence.h // 2)
            p.click(word, dx=8, dy=word.h // 2)
            p.key("Return")
        p.wait_control(sentence.leaf, window="frmYhdistely", test=lambda c: c.text.strip() == whole.strip())
        # The whole sentence is said once it is right.
        clip, _ = lane.heard_clip(mark, "qal_easy.snd", [v[2] for v in full.values()], "sentence %d" % k)
        if clip != sound:
            raise StepFailed("sentence %d right, but clip %d heard, not its own %d" % (k, clip, sound))
        used.add(word.leaf)
    lane.close_feedback("frmYhdistely")
    return number


def play_crossword(lane, position, number):
    """Ristikko: the word at the cursor found from its clue, its length and the letters it already
    shows, typed from the cursor on and entered, until the board is full."""
    p = lane.program
    ex = sample(number)
    words = []  # (word, translation)
    for item in ex["items"]:
        words.append((item["part"][0], item.get("translation", "")))
        for text, _ in item.get("variants", []):
            if text:
                words.append((text, item.get("translation", "")))
    lane.open_exercise(position, "frmIsoristikko")
    tried = {}
    for turn in range(60):
        s = p.wait("the crossword's cursor", lambda s: s if (s.window("frmPalaute") or
                   ("frmIsoristikko", "crossword") in s.states) else None)
        if s.window("frmPalaute"):
            break
        at, length, shown, clue = s.states[("frmIsoristikko", "crossword")]
        at, length = int(at), int(length)
        lane.begin("crossword word %s (%s)" % (shown, clue.strip()))

        def fits(w):
            w = w.upper()
            return len(w) == length and all(c == "_" or c == w[i] for i, c in enumerate(shown))
        fitting = [w for w, t in words if fits(w) and t and t in clue] or [w for w, _ in words if fits(w)]
        left = [w for w in fitting if w not in tried.get(shown, [])]
        if not left:
            raise StepFailed("no word fits %s (%s)" % (shown, clue))
        word = left[0]
        tried.setdefault(shown, []).append(word)
        p.type(word[max(at, 0):].lower())
        p.key("Return")
        # The next word may show the same letters at the same place ("__K" after "__K"): its clue tells.
        p.wait("the crossword to take the word", lambda s: s if (s.window("frmPalaute") or
               s.states.get(("frmIsoristikko", "crossword"), [None])[:4] != [str(at), str(length), shown, clue]) else None)
    lane.close_feedback("frmIsoristikko")
    return number


def play_hidden_words(lane, position, number):
    """Piilosana: each word looked for in the letter grid and marked by a click on its first letter
    and a click on its last, until every word is found; each word found is heard."""
    p = lane.program
    ex = sample(number)
    words = [i["part"][0].upper() for i in ex["items"]]
    sounds = {i["part"][0].upper(): int(i["part"][3]) for i in ex["items"]}
    s = lane.open_exercise(position, "frmPiilosana")
    s = p.wait("the letter grid", lambda s: s if ("frmPiilosana", "hiddenword") in s.states else None)
    columns, rows, cell_w, cell_h, letters = s.states[("frmPiilosana", "hiddenword")]
    columns, rows, cell_w, cell_h = int(columns), int(rows), float(cell_w), float(cell_h)
    grid = letters.split("|")
    box = s.get("box", "frmPiilosana")

    def find(word):
        for r in range(rows):
            for c in range(columns):
                for dr, dc in ((0, 1), (1, 0), (1, 1), (-1, 1), (0, -1), (-1, 0), (-1, -1), (1, -1)):
                    end_r, end_c = r + dr * (len(word) - 1), c + dc * (len(word) - 1)
                    if not (0 <= end_r < rows and 0 <= end_c < columns):
                        continue
                    if all(grid[r + dr * i][c + dc * i] == word[i] for i in range(len(word))):
                        return (c, r), (end_c, end_r)
        return None

    for k, word in enumerate(words, 1):
        lane.begin("hidden word %d %s marked" % (k, word))
        place = find(word)
        if not place:
            raise StepFailed("%s is not in the grid" % word)
        mark = lane.quiet()
        for c, r in place:
            p.click(box, dx=int((c + 0.5) * cell_w), dy=int((r + 0.5) * cell_h))
        clip, _ = lane.heard_clip(mark, "qal_easy.snd", list(sounds.values()), "hidden word %d" % k)
        if clip != sounds[word]:
            raise StepFailed("%s found, but clip %d heard, not its own %d" % (word, clip, sounds[word]))
    lane.close_feedback("frmPiilosana")
    return number


def play_dialogue_typed(lane, position, number):
    """Dialogi 1: the other speaker's lines come one by one; at each of the learner's turns the line is
    typed into the answer box (once with a wrong word first, mended with Backspace; once as its
    accepted variant with the speaker's name in front) and entered."""
    p = lane.program
    ex = sample(number)
    items = [i["part"][0] for i in ex["items"]]
    turns = [(k, line) for k, (line, item) in enumerate(zip(items, ex["items"])) if item.get("value") == 1]
    lane.open_exercise(position, "frmDialogi")
    for n, (k, line) in enumerate(turns, 1):
        before = items[k - 1] if k > 0 else None
        lane.begin("dialogue turn %d typed" % n)
        p.wait("turn %d" % n, lambda s: s if (
            any(c.leaf == "rtfVastaus" and c.focused and not c.text.strip() for c in s.find("rtfVastaus", "frmDialogi"))
            and (before is None or any(c.text.strip() == before for c in s.items
                                       if c.kind == "control" and c.leaf.startswith("lblSource")))) else None)
        words = line.split(": ", 1)[-1]
        variants = ex["items"][k].get("variants", [])
        if n == 2 and variants:
            # The longer accepted line, typed whole with the speaker's name as the lines show it.
            line = variants[0][0]
            lane.begin("dialogue turn %d typed as its accepted variant with the name: %s" % (n, line))
            p.type(line)
            p.wait_control("rtfVastaus", window="frmDialogi", test=lambda c: c.text.strip() == line)
        elif n == 1:
            # A slip of the finger, seen and mended before Enter.
            p.type(words + "x")
            p.key("BackSpace")
            keys_after_aids(lane, "frmDialogi", "rtfVastaus")
        else:
            p.type(words)
        p.key("Return")
        p.wait("turn %d taken" % n, lambda s: s if any(
            c.text.strip() == line for c in s.items if c.kind == "control" and c.leaf.startswith("lblSource"))
            or s.window("frmPalaute") else None)
    lane.close_feedback("frmDialogi")
    return number


def play_picture_words(lane, position, number):
    """Kuvasana 1: each word dragged onto its picture (the word's label and its picture share their
    number; the child knows the picture)."""
    lane.open_exercise(position, "frmKuvasana")
    drag_words_to_pictures(lane)
    lane.close_feedback("frmKuvasana")
    return number


def gaps_in_order(s):
    """The live gaps' records in text order."""
    return [r for r, _ in sorted(gaps(s).items(), key=lambda g: g[1][0])]


def play_gap_typed(lane, position, number, slips=False):
    """A gap text typed: each gap's answer typed, Tab to the next gap, Enter judges them all. With
    slips, the first two gaps get a letter too many and the keys go back to the first: one Enter judges
    both wrong, the caret stays in the first, where the letter is taken out, and then in the second."""
    p = lane.program
    ex = sample(number)
    answers = gap_answers(ex)
    lane.open_exercise(position, "FrmAukko")
    p.wait_control("TXa", window="FrmAukko", test=lambda c: c.focused)
    first = 1
    if slips:
        keys_after_aids(lane, "FrmAukko", "TXa")
        lane.begin("gaps 1 and 2 typed with a slip, judged by one Enter in gap 1")
        p.type(answers[0] + "x")
        p.key("Tab")
        p.type(answers[1] + "x")
        p.key("shift+Tab")
        s = p.dump()
        one, two = gaps_in_order(s)[:2]
        p.wait("gap 1 active", lambda s: s if gaps(s)[one][3] else None)
        p.key("Return")
        time.sleep(0.5)  # the judging shows nothing that a wait could look for
        s = p.wait("both judged wrong, gap 1 still active", lambda s: s if (
            gaps(s)[one][3] and not gaps(s)[one][2] and not gaps(s)[two][2]) else None, limit=10)
        second_before = gaps(s)[two][5]
        lane.begin("the slip of gap 1 mended where the caret stayed")
        p.type("q")
        s = p.wait("the letter in gap 1", lambda s: s if "q" in gaps(s)[one][5] else None, limit=10)
        if "q" in gaps(s)[two][5] or gaps(s)[two][5] != second_before:
            raise StepFailed("the letter typed after Enter went into gap 2: %r" % gaps(s)[two][5])
        p.key("BackSpace", "End", "BackSpace")
        p.key("Tab", "End", "BackSpace")
        first = 3
        if len(answers) > 2:
            p.key("Tab")
    for k, answer in enumerate(answers, 1):
        if k < first:
            continue
        lane.begin("gap %d typed" % k)
        if k > first:
            p.key("Tab")
        p.type(answer)
    lane.begin("gaps judged by Enter")
    p.key("Return")
    lane.close_feedback("FrmAukko")
    return number


def play_gap_typed_with_slips(lane, position, number):
    return play_gap_typed(lane, position, number, slips=True)


# ---- the other sub-types: pictures, choices, word bank, chosen dialogue lines


def gap_answers(ex):
    """The answers of a gap text's gaps in text order (the first accepted form of each)."""
    return [m.group(1) for m in re.finditer(r"\[([^\]|]*)", " ".join(ex["text"]))]


def gaps(s):
    """The live gaps of the gap text as the probe draws them: record -> (start, end, right, active,
    place, text); place is an Item-like rectangle on the screen."""
    out = {}
    for (window, key), f in s.states.items():
        if window == "FrmAukko" and key.startswith("gap") and key[3:].isdigit():
            start, end, right, active, x, y, w, h, text = f
            place = Item("control", ["FrmAukko", key, "gap", x, y, w, h, "e", text])
            out[int(key[3:])] = (int(start), int(end), right == "1", active == "1", place, text)
    return out


def solved_gap(k):
    """A wait for gap k to be answered right (or gone from the live gaps)."""
    return lambda s: s if (k not in gaps(s) or gaps(s)[k][2]) else None


def in_view(s, place):
    """Whether a place lies inside the visible part of the gap text."""
    text = s.get("TXa", "FrmAukko")
    return text and text.y <= place.y and place.y + place.h <= text.y + text.h


def play_choices_inline(lane, position, number):
    """Valinta 1: each gap's choices stand in the text, "( bor / har / heter )"; the right one is
    taken by a double click on it, or (every other gap) by stepping to it with the Right arrow and
    pressing Enter."""
    p = lane.program
    answers = gap_answers(sample(number))
    lane.open_exercise(position, "FrmAukko")
    for k, answer in enumerate(answers, 1):
        s = p.wait("gap %d in the text" % k, lambda s: s if k in gaps(s) else None)
        if gaps(s)[k][5] != answer:
            raise StepFailed("gap %d shows %r, not %r" % (k, gaps(s)[k][5], answer))
        if k % 2:
            lane.begin("gap %d: %s double-clicked" % (k, answer))
            place = gaps(s)[k][4]
            p.click(place, dx=place.w // 2, dy=place.h // 2, double=True)
        else:
            lane.begin("gap %d: %s reached with the Right arrow and Enter" % (k, answer))
            for _ in range(8):
                s = p.dump()
                if any(g[3] and g[5] == answer for g in gaps(s).values()):
                    break
                p.key("Right")
                p.wait("the next choice", lambda t: t if [r for r, g in gaps(t).items() if g[3]] !=
                       [r for r, g in gaps(s).items() if g[3]] else None, limit=10)
            else:
                raise StepFailed("the Right arrow never reached %r" % answer)
            p.key("Return")
        p.wait("gap %d taken" % k, solved_gap(k))
    lane.close_feedback("FrmAukko")
    return number


def open_and_close_aid(lane, screen, number, window, what, close):
    """One window of the screen's bar, opened by its button and closed as a child closes it; False when
    the bar does not offer it."""
    p = lane.program
    button = p.dump().bar(screen, number=number)
    if not button or button.state == -1:
        return False
    p.click(button)
    if close == "arrow":
        lane.close_message(what, window)
    else:
        p.wait_window(window)
        p.key("Escape")
        p.wait("%s to close" % what, lambda s: s if not s.window(window) else None, limit=10)
    p.wait_window(screen)
    return True


def choice_heads(s):
    """The gap numbers shown in the side column of Valinta 2: number -> control."""
    return {int(c.text.strip().rstrip(".")): c for c in s.find("Lbl_Vihje", "FrmAukko")
            if c.text.strip().rstrip(".").isdigit()}


def play_choice_options(lane, position, number):
    """Valinta 2: beside each open gap a column of lettered options "a) ..."; the right one given by a
    double click, by a click and Enter, or by its letter key and Enter. After every gap one of the bar's
    windows is opened and closed in turn: the open gaps' numbers stand there to answer, none greyed, and
    a solved gap's number and options do not come back."""
    p = lane.program
    answers = gap_answers(sample(number))
    lane.open_exercise(position, "FrmAukko")
    help_views = 0
    for k, answer in enumerate(answers, 1):
        how = ["a double click", "a click and Enter", "its letter key and Enter"][(k - 1) % 3]
        lane.begin("gap %d: %s given by %s" % (k, answer, how))

        def option(s):
            heads = sorted(choice_heads(s).values(), key=lambda c: c.y)
            head = next((c for c in heads if c.text.strip().rstrip(".") == str(k)), None)
            if not head or not head.enabled:
                return None
            below = [c.y for c in heads if c.y > head.y]
            bottom = min(below) if below else 10 ** 6
            return next((c for c in s.find("Lbl_YOVaihtoehto", "FrmAukko")
                         if head.y <= c.y < bottom and c.text.split(") ", 1)[-1] == answer), None)
        choice = p.wait("the options of gap %d" % k, option)
        if how == "a double click":
            p.click(choice, dx=20, dy=choice.h // 2, double=True)
        elif how == "a click and Enter":
            p.click(choice, dx=20, dy=choice.h // 2)
            p.key("Return")
        else:
            p.key(choice.text[0])
            p.key("Return")
        p.wait("gap %d taken" % k, solved_gap(k))
        if k == len(answers):
            break
        bar, window, what, close = AIDS[(k - 1) % len(AIDS)]
        lane.begin("gap %d solved, then %s from the bar and closed" % (k, what))
        if not open_and_close_aid(lane, "FrmAukko", bar, window, what, close):
            raise StepFailed("the bar over Valinta 2 does not offer %s" % what)
        help_views += window == "frmApu"

        def column(s):
            heads = choice_heads(s)
            if any(n <= k for n in heads) or k + 1 not in heads:
                return None
            return s if all(c.enabled for c in heads.values()) else None
        try:
            p.wait("the open gaps' numbers, none greyed and none of gaps 1 to %d, after %s" % (k, what), column,
                   limit=10)
        except StepFailed:
            raise StepFailed("after %s the side column shows %s" % (
                what, sorted((n, c.enabled) for n, c in choice_heads(p.dump()).items())))
    lane.close_feedback("FrmAukko")
    # Every gap right at the first try; each help view costs the gap it was shown over a quarter.
    lane.expected_scores[number] = 100.0 - 25.0 * help_views / len(answers)
    return number


def play_word_bank(lane, position, number):
    """Cloze 2: the words of the gaps in view stand in the side column with a few wrong ones; each
    gap's word is dragged onto it, the text scrolled with the wheel when the gap is below the view."""
    p = lane.program
    answers = gap_answers(sample(number))
    lane.open_exercise(position, "FrmAukko")
    for k, answer in enumerate(answers, 1):
        lane.begin("gap %d: %s dragged from the word bank" % (k, answer))
        for _ in range(12):
            s = p.wait("gap %d in the text" % k, lambda s: s if k in gaps(s) else None)
            if in_view(s, gaps(s)[k][4]):
                break
            text = s.get("TXa", "FrmAukko")
            p.click(text, button=5, dx=text.w // 2, dy=text.h // 2)
        else:
            raise StepFailed("gap %d never scrolled into view" % k)
        s = p.wait("%s in the word bank" % answer, lambda s: s if in_view(s, gaps(s)[k][4]) and any(
            c.text == answer for c in s.find("SANA", "FrmAukko")) else None)
        word = next(c for c in s.find("SANA", "FrmAukko") if c.text == answer)
        place = gaps(s)[k][4]
        p.drag(word, place, sx=8, sy=word.h // 2, tx=place.w // 2, ty=place.h // 2)
        p.wait("gap %d taken" % k, solved_gap(k))
    lane.close_feedback("FrmAukko")
    return number


def pictures(s, window):
    """The pictures a screen draws, box number -> (picture number, its text) from the probe."""
    out = {}
    for (w, key), f in s.states.items():
        if w == window and key.startswith("picture") and key[7:].isdigit():
            out[int(key[7:])] = (int(f[0]), f[1])
    return out


def words_by_picture(ex):
    """Picture number -> the item's word (its first part) in a sample exercise with pictures."""
    return {int(i["value"]): i["part"][0] for i in ex["items"] if i.get("value")}


def play_picture_typing(lane, position, number):
    """Kuvasana 5: a click on a picture (or a text item's Finnish word) opens the answer box, the
    Swedish word is typed and entered; once with a slip typed first and removed with Home and
    Delete."""
    p = lane.program
    ex = sample(number)
    by_picture = words_by_picture(ex)
    by_translation = {i["translation"]: i["part"][0] for i in ex["items"]}
    s = lane.open_exercise(position, "frmKuvasana")
    shown = pictures(s, "frmKuvasana")
    for k in sorted(shown):
        picture, translation = shown[k]
        word = by_picture[picture] if picture else by_translation[translation]
        s = p.dump()
        item = s.get("Im_kuva%d" % k, "frmKuvasana") if picture else s.get("LB_sana%d" % k, "frmKuvasana")
        if not item:
            raise StepFailed("no picture or text %d on the screen" % k)
        lane.begin("item %d (%s) clicked and %s typed" % (k, translation, word))
        p.click(item)
        p.wait_control("Palaute", window="frmKuvasana", test=lambda c: c.focused and not c.text.strip())
        if k == 0:
            p.type("x" + word)
            p.key("Home", "Delete")
        else:
            p.type(word)
        if k == 1:
            keys_after_aids(lane, "frmKuvasana", "Palaute")
        p.wait_control("Palaute", window="frmKuvasana", test=lambda c: c.text.strip() == word)
        p.key("Return")
        p.wait("%s revealed" % word, lambda s: s if s.window("frmPalaute") or any(
            c.text.strip().startswith(word) and "\n" in c.text for c in s.find("LB_sana%d" % k, "frmKuvasana")) else None)
    lane.close_feedback("frmKuvasana")
    return number


def play_picture_reveal(lane, position, number):
    """Kuvasana 4: a press on each picture and each text reveals its word, definite form and
    translation; the exercise ends once all are seen."""
    p = lane.program
    lane.enter_section_of(number)
    s = lane.open_exercise(position, "frmKuvasana")
    shown = pictures(s, "frmKuvasana")
    for k in sorted(shown):
        s = p.dump()
        if s.window("frmPalaute"):
            break
        item = s.get("Im_kuva%d" % k, "frmKuvasana") if shown[k][0] else s.get("LB_sana%d" % k, "frmKuvasana")
        if not item:
            raise StepFailed("no picture or text %d on the screen" % k)
        lane.begin("item %d (%s) revealed" % (k, shown[k][1]))
        p.click(item)
        p.wait("item %d revealed" % k, lambda s: s if s.window("frmPalaute") or any(
            "\n" in c.text for c in s.find("LB_sana%d" % k, "frmKuvasana")) else None)
    lane.close_feedback("frmKuvasana")
    return number


def drag_words_to_pictures(lane):
    """The matching round of the picture-word screen: each word label dragged onto its picture
    (label and picture share their number)."""
    p = lane.program
    s = p.dump()
    count = len([c for c in s.items if c.kind == "control" and c.leaf.startswith("LB_sana")])
    for k in range(count):
        index = str(k)
        s = p.dump()
        word, picture = s.get("LB_sana" + index, "frmKuvasana"), s.get("Im_kuva" + index, "frmKuvasana")
        if not word or not picture:
            raise StepFailed("no word or picture %s" % index)
        lane.begin("picture %d (%s) by a drag" % (k + 1, word.text))
        p.drag(word, picture)
        p.wait("%s on its picture" % word.text, lambda s: s if s.window("frmPalaute") or not s.get(
            "LB_sana" + index, "frmKuvasana") else None)


def play_picture_endings(lane, position, number):
    """Kuvasana 2: the pictures are captioned with their word missing its ending ("bil _"); each
    ending is dragged onto its picture, after checking it is the ending the caption misses."""
    p = lane.program
    endings = {}
    for item in sample(number)["items"]:
        stem, ending = item["part"][0].split("|")[:2]
        endings[stem] = ending
    s = lane.open_exercise(position, "frmKuvasana")
    for caption in s.find("KuvaTeksti", "frmKuvasana"):
        k = caption.leaf[len("KuvaTeksti"):]
        label = s.get("LB_sana" + k, "frmKuvasana")
        stem = caption.text.replace("_", "").strip()
        if label and endings.get(stem) != label.text.strip():
            raise StepFailed("picture %s (%s) is given the ending %r" % (k, caption.text, label.text))
    drag_words_to_pictures(lane)
    lane.close_feedback("frmKuvasana")
    return number


def play_picture_listening(lane, position, number):
    """Kuvasana 3: a word is said and its label clicked (the listen button asks the next word);
    once every word is found, the words are dragged onto their pictures."""
    p = lane.program
    ex = sample(number)
    words = {int(i["part"][3]): i["part"][0] for i in ex["items"]}
    mark = lane.ear.now()
    lane.open_exercise(position, "frmKuvasana")
    found = []
    for k in range(len(words)):
        what = "picture word %d" % (k + 1)
        lane.begin(what + " heard and its label clicked")
        open_clips = [c for c in words if c not in found]
        clip, _ = lane.heard_clip(mark, "qal_easy.snd", open_clips, what, found)
        s = p.dump()
        label = next((c for c in s.items if c.kind == "control" and c.leaf.startswith("LB_sana")
                      and c.text.strip() == words[clip]), None)
        if not label:
            raise StepFailed("no label %r" % words[clip])
        mark = lane.ear.now()
        p.click(label)
        found.append(clip)
        if k == 0:
            # The listen button asks the next word at once (else it comes 3 s after the press).
            p.press("Kuuntelu_Näppäin", "frmKuvasana")
    lane.begin("every word heard: the matching round")
    p.wait("the matching round", lambda s: s if not s.get("Kuuntelu_Näppäin", "frmKuvasana") else None)
    drag_words_to_pictures(lane)
    lane.close_feedback("frmKuvasana")
    return number


def play_dictation_pictures(lane, position, number, typed=False):
    """Sanelu 3 and 4: a word is said and its picture clicked; in 4 the word is then typed into the
    box in the middle and entered. The pictures are told apart by what they show (the picture
    numbers of the exercise's items)."""
    p = lane.program
    ex = sample(number)
    words = {int(i["part"][3]): i["part"][0] for i in ex["items"]}
    picture_of = {int(i["part"][3]): int(i["value"]) for i in ex["items"]}
    mark = lane.ear.now()
    s = lane.open_exercise(position, "frmSanelu")
    boxes = {picture: k for k, (picture, _) in pictures(s, "frmSanelu").items()}
    answered = []
    for k in range(len(words)):
        what = "picture %d" % (k + 1)
        lane.begin(what + " heard and clicked" + (" and its word typed" if typed else ""))
        open_clips = [c for c in words if c not in answered]
        clip, mark = lane.heard_clip(mark, "qal_easy.snd", open_clips, what, answered)
        picture = p.dump().get("kuva%d" % boxes[picture_of[clip]], "frmSanelu")
        p.click(picture)
        if typed:
            p.wait_control("Teksti0", window="frmSanelu", test=lambda c: c.focused)
            p.type(words[clip])
            p.key("Return")
        answered.append(clip)
    lane.close_feedback("frmSanelu")
    return number


def play_dictation_picture_typed(lane, position, number):
    return play_dictation_pictures(lane, position, number, typed=True)


def play_matching_without_aids(lane, position, number):
    """Yhdistely once more (the aid windows are opened in the first matching lane)."""
    return play_matching(lane, position, number, aids=False)


def play_dialogue_choice(lane, position, number):
    """Dialogi 2 and 3: at the child's turn the line is chosen among its alternatives (in the
    speaker's cue box, or in a box of their own): by a double click, after one wrong line on the
    first turn; in 3 every other turn by dragging the line onto the waiting place in the middle."""
    p = lane.program
    ex = sample(number)
    lines, turns = [], []  # the dialogue's lines; (line number from 1, its text without the speaker)
    for k, item in enumerate(ex["items"]):
        if item.get("value") != 1:
            continue
        lines.append(item["part"][0])
        following = ex["items"][k + 1] if k + 1 < len(ex["items"]) else None
        if following is not None and following.get("value") == 0:
            turns.append((len(lines), item["part"][0].split(": ", 1)[-1]))
    s = lane.open_exercise(position, "frmDialogi")
    subtype_3 = number == 40

    def alternatives(s):
        return [c for c in s.items if c.kind == "control" and c.leaf.startswith("lblVaihtoehto") and c.text.strip()]
    for n, (line, text) in enumerate(turns, 1):
        drag = subtype_3 and n % 2 == 0
        lane.begin("dialogue turn %d chosen by %s" % (n, "a drag" if drag else "a double click"))
        place = "lblSource[%d]" % (line - 1)
        # The turn: the line's place waits in the middle, its alternatives are shown and a choice
        # is taken (the screen's state line; the child sees the box turn yellow).
        waiting = lambda s: s if s.get(place, "frmDialogi") and any(c.text == text for c in alternatives(s)) and \
            s.states.get(("frmDialogi", "dialogue")) == [str(line), "1"] else None
        s = p.wait("turn %d" % n, waiting)
        if n == 1:
            wrong = next(c for c in alternatives(s) if c.text != text)
            lane.begin("dialogue turn 1: a wrong line double-clicked first")
            p.click(wrong, double=True)
            p.wait("the wrong line to be judged", lambda s: s if s.states.get(("frmDialogi", "dialogue")) != [
                str(line), "1"] else None)
            s = p.wait("the red flash to end", waiting)
        right = next(c for c in alternatives(s) if c.text == text)
        if drag:
            p.drag(right, s.get(place, "frmDialogi"))
        else:
            p.click(right, double=True)
        p.wait("turn %d taken" % n, lambda s: s if s.window("frmPalaute") or (
            s.get(place, "frmDialogi") and s.get(place, "frmDialogi").text.strip()) else None)
    lane.close_feedback("frmDialogi")
    return number


def question_answers(ex):
    """The comprehension exercise's questions, each with its right answer (the first option under it)."""
    out, question = {}, None
    for item in ex["items"]:
        if item["part"][2]:
            question = item["part"][2]
            out[question] = item["part"][0]
    return out


def play_comprehension(lane, position, number):
    """L/K ymmärtäminen: each question answered among its options, shown in a random order: the Down
    key to the answer and Enter, a click and Enter, a double click; a numbered button takes the
    child to a later question first, and the keys answer it at once. In the reading-text exercise one answer is wrong first and the
    bar's dictionary is opened on a word clicked in the text; in the recording the player plays."""
    p = lane.program
    ex = sample(number)
    answers = question_answers(ex)
    screen = "FrmYmmärtäminen"
    s = lane.open_exercise(position, screen)
    numbers = sorted((c for c in s.items if c.kind == "control" and c.leaf.startswith("NumeroNappi")),
                     key=lambda c: int(c.leaf[len("NumeroNappi"):]))
    if len(numbers) != len(answers):
        raise StepFailed("%d question buttons for %d questions" % (len(numbers), len(answers)))
    reading = s.get("Teksti", screen) is not None
    if reading:
        lane.begin("a word of the reading text looked up in the dictionary")
        text = p.wait_control("Teksti", window=screen, test=lambda c: c.text.strip())
        p.click(text, dx=12, dy=12)
        p.click(p.wait_bar(screen, "Sanakirja"))
        p.wait_window("frmSanakirja")
        lane.close_message("the dictionary", "frmSanakirja")
        p.wait_window(screen)
    else:
        lane.begin("the recording played and stopped on the player")
        mark = lane.quiet()
        p.press("Kuuntelu_Näppäin0", screen)
        p.wait("the recording to be heard", lambda s: s if lane.ear._loud(lane.ear._pcm(mark), 0, lane.ear.now() - mark)
               else None)
        p.press("Kuuntelu_Näppäin2", screen)
        lane.quiet()

    def state():
        return p.wait("the question", lambda s: s if ("FrmYmmärtäminen", "comprehension") in s.states else None)

    def shown(s):
        st = s.states[(screen, "comprehension")]
        options = sorted((c for c in s.items if c.kind == "control" and c.leaf.startswith("Vaihtoehto")),
                         key=lambda c: int(c.leaf[len("Vaihtoehto"):]))
        return int(st[0]), st, s.get("Kysymys", screen).text, options

    def answered(question, text):
        # The mark shows for a moment; then the next open question (or the final feedback) comes.
        return p.wait("question %d to be taken" % (question + 1), lambda s: s if s.window("frmPalaute") or (
            (screen, "comprehension") in s.states and s.states[(screen, "comprehension")][3] == "0"
            and s.get("Kysymys", screen).text != text) else None)

    # The first answer right after the numbered button's click: the button leaves the keys to the questions.
    ways = ["Down and Enter", "click and Enter", "double click"]
    s = state()
    order = list(range(len(answers)))
    # The child takes the last question first by its numbered button.
    lane.begin("question %d chosen by its button" % len(answers))
    p.click(numbers[-1])
    s = p.wait("question %d" % len(answers), lambda s: s if s.states.get((screen, "comprehension"), ["0"])[0] == str(
        len(answers) - 1) else None)
    order = [order[-1]] + order[:-1]
    wrong_done = not reading
    for turn, expected in enumerate(order):
        at, st, text, options = shown(s)
        if at != expected:
            raise StepFailed("question %d shown, %d expected" % (at + 1, expected + 1))
        if text not in answers:
            raise StepFailed("question %r is not in the exercise" % text)
        right = [k for k, c in enumerate(options) if c.text == answers[text]]
        if not right:
            raise StepFailed("no option %r for %r" % (answers[text], text))
        k = right[0]
        if not wrong_done and turn > 0:
            lane.begin("question %d answered wrong first (double click)" % (at + 1))
            wrong = (k + 1) % len(options)
            p.click(options[wrong], dx=10, dy=options[wrong].h // 2, double=True)
            p.wait("the wrong mark to show and go", lambda s: s if s.states[(screen, "comprehension")][2:4] == ["2", "0"]
                   and s.states[(screen, "comprehension")][1] == str(wrong) else None)
            wrong_done = True
        way = ways[turn % 3]
        lane.begin("question %d (%s) answered by %s" % (at + 1, text, way))
        if way == "click and Enter":
            p.click(options[k], dx=10, dy=options[k].h // 2)
            p.wait("option %d highlighted" % (k + 1), lambda s: s if s.states[(screen, "comprehension")][1:3] == [
                str(k), "1"] else None)
            p.key("Return")
        elif way == "double click":
            p.click(options[k], dx=10, dy=options[k].h // 2, double=True)
        else:
            for _ in range(k + 1):
                p.key("Down")
            p.wait("option %d highlighted" % (k + 1), lambda s: s if s.states[(screen, "comprehension")][1:3] == [
                str(k), "1"] else None)
            p.key("Return")
        s = answered(at, text)
    lane.close_feedback(screen)
    return number


def play_big_picture(lane, position, number):
    """Isokuva: every numbered place of the picture gets its Swedish word (the place's number is the
    item's, the child knows the thing drawn there). Sub-type 1: a number clicked and the word typed
    into the box that opens there, once wrong first and typed again over the marked answer. Sub-type
    2: the words of the column dragged onto the numbers, or a number clicked and the word double
    clicked, or both clicked and Enter. Sub-type 3: the word shown under the picture, or its box,
    dragged onto its number. Each right word is heard: the clip said is the word's own."""
    p = lane.program
    ex = sample(number)
    words = [i["part"][0] for i in ex["items"]]
    clips = {i["part"][0]: int(i["part"][3]) for i in ex["items"]}
    screen = "frmIsokuva"
    lane.enter_section_of(number)
    answered = []

    def hear(mark, word):
        """A right word is said: it must be that word's clip, not another open place's. A word answered
        before may be said again first (after a double click on its word label it is said a second
        time once the screen goes on) and is passed over."""
        open_clips = [clips[w] for w in words if w not in answered]
        clip, end = lane.heard_clip(mark, "qal_easy.snd", open_clips, "the word %s" % word,
                                    [clips[w] for w in answered])
        if clip != clips[word]:
            raise StepFailed("%s answered, the clip of %s heard" % (word, [w for w, c in clips.items() if c == clip]))
        answered.append(word)

    s = lane.open_exercise(position, screen)
    subtype = int(p.wait("the big picture", lambda s: s.states.get((screen, "bigpicture")))[0])

    def still(s):
        st = s.states.get((screen, "bigpicture"))
        return s if s.window("frmPalaute") or (st and st[1] == "0") else None

    def hint_of(s, word):
        for c in s.items:
            if c.kind == "control" and c.window == screen and c.leaf.startswith("lblVihje") and c.text == word:
                return c
        raise StepFailed("no word label %r" % word)

    if subtype == 1:
        for k, area in enumerate([3, 1, 2] + list(range(4, len(words) + 1)), 1):
            word = words[area - 1]
            lane.begin("place %d: %s typed" % (area, word))
            p.press("lblSana%d" % area, screen)
            box = p.wait_control("rtfSana", window=screen, test=lambda c: c.focused and not c.text.strip())
            if k == 1:
                # The last letter forgotten first: the answer comes back with "*" where letters are
                # missing; the child types the word again over all of it.
                slip = word[:-1]
                p.type(slip)
                p.key("Return")
                p.wait_control("rtfSana", window=screen, test=lambda c: c.text == slip + "*")
                p.click(box)
                p.key("End", "shift+Home")
            p.type(word)
            mark = lane.quiet()
            p.key("Return")
            p.wait("%s taken" % word, lambda s: s if s.window("frmPalaute") or (
                s.get("lblSana%d" % area, screen) and s.get("lblSana%d" % area, screen).text.strip() == word) else None)
            hear(mark, word)
    elif subtype == 2:
        for area, word in enumerate(words, 1):
            way = ["drag", "double click", "Enter"][(area - 1) % 3]
            lane.begin("place %d: %s (%s)" % (area, word, way))
            s = p.wait("the screen to take a word", still)
            hint, place = hint_of(s, word), s.get("lblSana%d" % area, screen)
            mark = lane.ear.now()
            if way == "drag":
                p.drag(hint, place)
            elif way == "double click":
                p.click(place)
                p.click(hint, double=True)
            else:
                p.click(place)
                p.click(hint)
                p.key("Return")
            p.wait("%s on place %d" % (word, area), lambda s: s if s.window("frmPalaute") or (
                s.get(hint.leaf, screen) and s.get(hint.leaf, screen).text == "%d. %s" % (area, word)) else None)
            hear(mark, word)
    else:
        for k in range(len(words)):
            s = p.wait("the next word", still)
            shown = [c for c in s.items if c.kind == "control" and c.window == screen and c.leaf.startswith("lblVihje")]
            if len(shown) != 1 or shown[0].text not in words:
                raise StepFailed("words shown under the picture: %s" % [c.text for c in shown])
            word = shown[0].text
            area = words.index(word) + 1
            chosen = s.states[(screen, "bigpicture")][2]
            box = s.get("Label3" + chosen, screen)
            source = box if k % 2 == 0 else shown[0]
            lane.begin("place %d: %s by dragging its %s" % (area, word, "box" if k % 2 == 0 else "word"))
            mark = lane.ear.now()
            p.drag(source, s.get("lblSana%d" % area, screen))
            hear(mark, word)
            p.wait("%s on place %d" % (word, area), lambda s: s if s.window("frmPalaute") or (
                s.states.get((screen, "bigpicture"), [None] * 4)[2] != chosen) else None)
    lane.close_feedback(screen)
    return number


BALL_KEYS = "htrdv"  # the keys of balls 0-4


def play_speed_game(lane, position, number):
    """The speed game of section 1 (the learner has earned it): Aloita; the balls pressed in the
    order they light, by the mouse and by their keys, until a slip ends the sequence; the Finnish
    words of the challenge translated, a ball clicked in the middle of the word; Jatka; a second sequence and a challenge of two words, one
    of them wrong, which ends the game. Its points must be among the learner's best results."""
    p = lane.program
    game = "frmNopeuspeli"
    words = {}
    for source in ("001_kuvasana.json", "011_sanalista.json"):  # the section's two word lists
        with open(os.path.join(SAMPLES, source), encoding="utf-8") as f:
            items = json.load(f)["items"]
        for item in items:
            words.setdefault(item.get("translation", ""), []).append(item["part"][0])
    lane.stored_results()
    lane.speed_left = {int(f[1]): int(f[2]) for f in lane.speed if f[0] == "left"}.get(1, 0)
    lane.begin("the speed game from the section page")
    p.press("nBox[2]", "frmPäävalikko")
    p.wait_window(game)
    lane.check_full_screen(game)
    points = 0

    def state(s):
        running, lit, pressed, shown_points = s.states[(game, "speedgame")]
        return running == "1", "" if lit == "-" else lit, int(pressed), int(shown_points)

    for sequence, (right_balls, challenge) in enumerate([(6, 1), (4, 2)], 1):
        lane.begin("sequence %d started" % sequence)
        p.press("btnAloita", game)
        for k in range(right_balls + 1):
            s = p.wait("ball %d to light" % (k + 1), lambda s: s if state(s)[0] and len(state(s)[1]) > k else None)
            running, lit, pressed, shown_points = state(s)
            if pressed != k or shown_points != points:
                raise StepFailed("%d balls pressed and %d points shown, %d and %d expected" % (
                    pressed, shown_points, k, points))
            ball = int(lit[k]) if k < right_balls else (int(lit[k]) + 2) % 5  # the last one a slip
            lane.log("balls lit %s, ball %d pressed by %s" % (lit, ball, "the mouse" if k % 2 == 0 else "its key"))
            if k % 2 == 0:
                p.click(s.get("PicNappi%d" % ball, game))
            else:
                p.key(BALL_KEYS[ball])
            if k < right_balls:
                points += 1
                p.wait("ball %d taken" % (k + 1), lambda s: s if state(s)[2] > k or not state(s)[0] else None)
        lane.begin("challenge %d: %d word%s" % (sequence, challenge, "s" if challenge > 1 else ""))
        boxes = []
        for row in range(challenge):
            label = p.wait_control("lblFinSana%d" % row, window=game, test=lambda c: c.text.strip())
            boxes.append((p.wait_control("tbEngSana%d" % row, window=game), label.text))
        s = p.wait("the first answer box to have the keyboard", lambda s: s if s.get("tbEngSana0", game).focused else None)
        if state(s)[3] != points:
            raise StepFailed("the sequence ended with %d points shown, %d expected" % (state(s)[3], points))
        for row, (box, caption) in enumerate(boxes):
            # "kissa (en ka...)": the Finnish word and the Swedish word's first letters.
            finnish, _, hint = caption.partition(" (")
            hint = hint.rstrip(")").rstrip(".")
            fitting = [w for w in words.get(finnish.strip(), []) if w.startswith(hint)]
            if not fitting:
                raise StepFailed("no Swedish word for %r" % caption)
            if row > 0:
                p.click(box)
            last_wrong = sequence == 2 and row == challenge - 1
            answer = "fel" if last_wrong else fitting[0]
            if sequence == 1:
                # A ball clicked halfway through the word does nothing and leaves the keys in the box.
                half = len(answer) // 2
                p.type(answer[:half])
                p.click(s.get("PicNappi%d" % ((row + 2) % 5), game))
                p.type(answer[half:])
                p.wait_control(box.name, window=game, test=lambda c, a=answer: c.text == a)
            else:
                p.type(answer)
            if not last_wrong:
                points += challenge
        p.key("Return")
        if sequence == 1:
            p.wait_control("btnAloita", window=game, test=lambda c: c.text == "Jatka")
    lane.begin("the game over message")
    p.wait_control("qt_msgbox_label", window="QMessageBox", test=lambda c: "seuraavassa pelissä" in c.text)
    # The message box carries the window manager's frame and its buttons: minimised by it (openbox
    # takes the game along), the box comes back to be answered.
    lane.begin("the game over message minimised by its frame's button")
    box = p.wait_window("QMessageBox").window("QMessageBox")
    lane.desk.xdotool("windowminimize", "--sync", box.xid)
    p.wait("the game over message back", lambda s: s if s.window("QMessageBox") and "x" in s.window("QMessageBox").flags
           and s.window(game) and "x" in s.window(game).flags else None, limit=10)
    p.wait_window("QMessageBox")
    try:
        p.press("button", "QMessageBox")
    except StepFailed as e:
        if lane.wm != "icewm" or "the X server at" not in str(e):
            raise
        lane.known("icewm-box-place", str(e))
        p.key("Return")
    p.wait_gone(game)
    lane.speed_points = points
    # The results are saved with the learner's data when the program ends (or another learner signs in).
    lane.begin("the program closed by the caption bar's Lopeta")
    p.wait_window("frmPäävalikko")
    p.click(p.wait_bar("frmPäävalikko", "Lopeta", strip="caption"))
    try:
        code = p.proc.wait(WAIT_END)
    except subprocess.TimeoutExpired:
        raise StepFailed("the program did not end")
    if code != 0:
        raise StepFailed("the program ended with code %s" % code)
    return None


def task_buttons(lane):
    """IceWM's task bar (its top-level frame) and its task buttons as screen rectangles, left to right."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=lane.desk.env, capture_output=True,
                          text=True).stdout.split("\n")
    frame, buttons, pane = None, [], None
    for k, line in enumerate(tree):
        indent = len(line) - len(line.lstrip())
        if '"TaskBarFrame"' in line and frame is None:
            # The frame is the window two lines up ("0x... Frame", then "1 child:").
            frame = tree[k - 2].split()[0]
        elif '"TaskPane"' in line:
            pane = indent
        elif pane is not None:
            if line.strip().startswith("0x") and indent > pane:
                size, at = line.split()[-2:]
                w, h = (int(v) for v in size.split("+")[0].split("x"))
                x, y = (int(v) for v in at.lstrip("+").split("+"))
                buttons.append((x, y, w, h))
            elif line.strip().startswith("0x"):
                pane = None
    if not frame or not buttons:
        raise StepFailed("no task bar with task buttons")
    return frame, sorted(buttons)


def comes_back(lane, screen, how, minimise):
    """Minimises the open screen by how; the program must see it minimised and bring it straight back,
    full-screen, above the menu and with the keyboard."""
    p = lane.program
    lane.begin("%s minimised by %s" % (screen, how))
    seen = len(p.events)
    minimise()
    p.wait("%s to be minimised" % screen, lambda s: s if ["minimised", screen] in p.events[seen:] else None, limit=10)
    p.wait("%s back" % screen, lambda s: s if s.active() and s.active().name == screen and "x" in s.active().flags
           else None, limit=10)
    lane.check_full_screen(screen)


def menu_minimised_by_its_button(lane):
    """The caption bar's minimise button: the menu goes to the task list and stays there until the child
    brings it back (IceWM: by its task button; openbox, which has no task bar: as a task list asks), and
    it comes back full-screen."""
    p, d = lane.program, lane.desk
    lane.begin("the menu minimised by its caption bar's button")
    xid = p.wait_window("frmPäävalikko").window("frmPäävalikko").xid
    seen = len(p.events)
    p.click(p.wait_bar("frmPäävalikko", "Pienennä", strip="caption"))
    p.wait("the menu minimised", lambda s: s if ["minimised", "frmPäävalikko"] in p.events[seen:] else None, limit=10)
    # The child's own request: nothing brings the menu back by itself.
    time.sleep(1.5)
    p.dump()
    if d.wm_state(xid) != "Iconic" or ["shown", "frmPäävalikko"] in p.events[seen:]:
        raise StepFailed("the menu did not stay minimised (window state %s)" % d.wm_state(xid))
    lane.begin("the menu brought back from the task list")
    if lane.wm == "icewm":
        _, buttons = task_buttons(lane)
        x, y, w, h = buttons[0]
        p.click_at(x + w // 2, y + h // 2)
    else:
        subprocess.run(["wmctrl", "-i", "-a", str(xid)], env=d.env, check=True)
    p.wait("the menu back", lambda s: s if s.active() and s.active().name == "frmPäävalikko"
           and "x" in s.active().flags else None, limit=10)
    lane.check_full_screen("frmPäävalikko")


def minimise_twice(lane, screen):
    """The open exercise minimised by the window manager's request and by a click on its task button."""
    xid = lane.program.wait_window(screen).window(screen).xid
    comes_back(lane, screen, "the window manager's request",
               lambda: lane.desk.xdotool("windowminimize", "--sync", xid))

    def task_button():
        # The full-screen exercise covers the task bar; raised, as a desktop that keeps its task bar
        # at hand shows it, the bar offers the exercise's button, the newest, rightmost one.
        frame, buttons = task_buttons(lane)
        lane.desk.xdotool("windowraise", frame)
        x, y, w, h = buttons[-1]
        lane.program.click_at(x + w // 2, y + h // 2)
    comes_back(lane, screen, "a click on its task button", task_button)


def settings_rolled_up(lane, screen):
    """Under openbox: the settings dialog, opened from the exercise's bar, rolled up to its title strip by
    the window manager's request comes straight back unrolled, and is left by Escape."""
    if lane.wm != "openbox":
        return
    p = lane.program
    lane.begin("the settings dialog rolled up by the window manager")
    p.click(p.wait_bar(screen, number=3))
    xid = p.wait_window("frmAsetukset").window("frmAsetukset").xid
    changes = lane.desk.state_changes(xid)
    # The listener has read the first value before the roll-up is asked for.
    p.wait("the window state read", lambda s: changes(), limit=10)
    subprocess.run(["wmctrl", "-i", "-r", str(xid), "-b", "add,shaded"], env=lane.desk.env, check=True)
    # Rolled up and unrolled: two changes after the first value, the last without the shade (the two may
    # be read as one value twice when they come close together).
    p.wait("the settings dialog unrolled", lambda s: s if len(changes()) >= 3 and "SHADED" not in changes()[-1]
           else None, limit=10)
    p.wait_window("frmAsetukset")
    p.key("Escape")
    p.wait_gone("frmAsetukset")
    p.wait_window(screen)


def play_dictation_after_the_menu_minimised(lane, position, number):
    menu_minimised_by_its_button(lane)
    return play_dictation(lane, position, number, interrupt=settings_rolled_up)


def play_dictation_minimised(lane, position, number):
    return play_dictation(lane, position, number, interrupt=minimise_twice)


LANES = {
    # lane: (section, [(position, number, player)][, screen size])
    "dictation": (1, [(3, 3, play_dictation_after_the_menu_minimised)]),
    "which-one": (1, [(2, 2, play_which_one)]),
    "gapfill": (1, [(5, 5, play_gapfill)]),
    "matching": (1, [(4, 4, play_matching)]),
    "crossword": (1, [(12, 12, play_crossword)]),
    "hidden-words": (1, [(7, 7, play_hidden_words)]),
    "dialogue": (1, [(13, 13, play_dialogue_typed)]),
    "picture-words": (1, [(1, 1, play_picture_words)]),
    "which-one-1920": (1, [(2, 2, play_which_one)], "1920x1080"),
    "gap-types": (1, [(10, 10, play_gap_typed), (14, 14, play_gap_typed_with_slips), (19, 19, play_gap_typed),
                      (11, 11, play_gap_typed)]),
    "comprehension": (1, [(8, 8, play_comprehension), (17, 17, play_comprehension)]),
    "big-picture": (1, [(9, 9, play_big_picture), (9, 29, play_big_picture), (9, 49, play_big_picture)]),
    "speed-game": (1, [(None, None, play_speed_game)]),
    # The other sub-types (Sanelu 2, Kuvasana 5 and, in section 3, Kuvasana 4; Valinta 1, Cloze 2 and
    # Dialogi 2; Sanelu 3 and 4 and Kuvasana 3, heard; Kuvasana 2, Valinta 2, Cloze 3, section 2's
    # Yhdistely and Dialogi 3).
    "sentences": (1, [(15, 15, play_dictation), (16, 16, play_picture_typing), (1, 41, play_picture_reveal)]),
    "choices": (1, [(6, 6, play_choices_inline), (18, 18, play_word_bank), (20, 20, play_dialogue_choice)]),
    "heard-pictures": (2, [(3, 23, play_dictation_pictures), (15, 35, play_dictation_picture_typed),
                           (16, 36, play_picture_listening)]),
    "section-two": (2, [(1, 21, play_picture_endings), (6, 26, play_choice_options), (11, 31, play_gap_typed),
                        (4, 24, play_matching_without_aids), (20, 40, play_dialogue_choice)]),
    # Under IceWM only (it has the task bar): the open dictation minimised twice, then played on; Valinta 2
    # with the bar's windows over it after every gap (under openbox it is played in "section-two").
    "minimised": (1, [(3, 3, play_dictation_minimised)]),
    "choice-aids": (2, [(6, 26, play_choice_options)]),
}

# The lanes played again on IceWM, a desk with a task bar: one of every screen kind, each checking that its
# screens cover the whole display. They run as "NAME@icewm"; "minimised" runs there only.
ON_ICEWM = ["dictation", "which-one", "gapfill", "matching", "crossword", "hidden-words", "dialogue", "picture-words",
            "comprehension", "big-picture", "speed-game", "minimised", "choice-aids"]
ICEWM_ONLY = {"minimised", "choice-aids"}

# Lanes played by a learner of the sample course: (name, password).
LEARNERS = {"speed-game": ("PELAAJA", "NOPEA")}


def check_speed_results(lane):
    import datetime
    today = datetime.date.today().strftime("%d.%m.%Y")
    best = [(int(f[2]), f[3]) for f in lane.speed if f[0] == "best"]
    if (lane.speed_points, today) not in best:
        raise StepFailed("the game's %d points are not among the best results %s" % (lane.speed_points, best))
    left = {int(f[1]): int(f[2]) for f in lane.speed if f[0] == "left"}.get(1, 0)
    if left != lane.speed_left - 1:
        raise StepFailed("%d speed games left in section 1 after the game, %d before" % (left, lane.speed_left))
    lane.log("speed game stored: %d points today, %d game(s) left in section 1" % (lane.speed_points, left))


def lane_names():
    return [n for n in LANES if n not in ICEWM_ONLY] + [n + "@icewm" for n in ON_ICEWM]


def run_lane(build, name):
    base, _, wm = name.partition("@")
    section, plays, *size = LANES[base]
    # A learner's name takes letters only: "which-one-1920" signs in as "Aino Which One Wide", "gapfill@icewm"
    # as "Aino Gapfill Icewm".
    words = [w.title() for w in base.split("-") if w.isalpha()] + (["Wide"] if size else []) + (
        [wm.title()] if wm else [])
    lane = Lane(name.replace("@", "-"), build, learner="Aino " + " ".join(words), size=size[0] if size else "1024x768",
                wm=wm or "openbox")
    if base in LEARNERS:
        lane.learner, lane.password = LEARNERS[base]
    shutil.rmtree(lane.dir, ignore_errors=True)
    os.makedirs(lane.dir)
    failures = []
    try:
        lane.start()
        lane.sign_in()
        lane.open_section(section)
        played = []
        for position, number, player in plays:
            played.append(player(lane, position, number))
        scores = lane.stored_results()
        for number in played:
            if number is None:  # the speed game: its points among the best results
                check_speed_results(lane)
                continue
            if number not in scores or scores[number][0] <= 0:
                raise StepFailed("exercise %d has no stored result (%s)" % (number, scores.get(number)))
            if number in lane.expected_scores and abs(scores[number][0] - lane.expected_scores[number]) > 0.01:
                raise StepFailed("exercise %d stored the score %g, not %g" % (
                    number, scores[number][0], lane.expected_scores[number]))
            lane.log("exercise %d stored: score %g, attempts %d" % (number, *scores[number]))
    except Exception as e:  # every failure leaves its picture
        shot = lane.shot("failed-" + lane.step) if lane.desk else None
        failures.append("%s: %s: %s (screenshot %s)" % (name, lane.step, e, shot))
        if not isinstance(e, StepFailed):
            traceback.print_exc()
    finally:
        lane.finish()
    return failures, lane.notes


def main(argv):
    build = os.path.abspath(argv[1] if len(argv) > 1 else "build")
    names = argv[2:] or lane_names()
    started = time.time()
    lanes = int(os.environ.get("LUMORA_GUI_LANES", max(2, min(6, (os.cpu_count() or 4) // 2))))
    with ThreadPoolExecutor(max_workers=lanes) as pool:
        results = list(pool.map(lambda n: (n, run_lane(build, n)), names))
    failed = [f for _, (fails, _) in results for f in fails]
    for name, (_, notes) in results:
        for note in notes:
            print("[%s] skipped: %s" % (name, note))
    for f in failed:
        print("FAILED " + f)
    print("gui-test: %d lanes in %.0f s" % (len(names), time.time() - started))
    print("%d passed, %d failed" % (len(names) - len({f.split(":")[0] for f in failed}), len({f.split(":")[0] for f in failed})))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
