#!/usr/bin/env python3
"""Random argument lists over Qt's own options, run against the real program.

    qtoptions-attack.py <path of infuzo> [--lists N] [--seed S] [--jobs J]
                        [--run-seconds T] [--replay 'ARGUMENTS']

Each list takes one to four of the options Qt documents for QGuiApplication
and QApplication, and those of its X11 (xcb) and Wayland platforms (the
latter are environment variables), with good, bad, empty and odd-file values:
FIFOs, folders, devices, missing files, a loop of links. The program's own
options come in now and then. Most lists run against a private Xvfb, some with
no display at all, some against a private headless weston.

A run that ends by itself must end with status 0, or with 1 or 2 and exactly
one line on stderr. One still running after --run-seconds gets SIGTERM once it
catches it (at most 30 s more, for a busy machine) and must end with status 0
(it is in its event loop then). Anything else fails the
list: a signal, another status, more lines, a hang at start (SIGTERM kills it)
or a hang (SIGTERM does not end it). The counts are printed at the end; every
failing list is printed with the command that replays it.

The seed is printed; the same seed gives the same lists. CI runs a bounded
number of lists (tests/e2e/CMakeLists.txt); the full attack is

    tests/e2e/qtoptions-attack.py build/app/infuzo --lists 600
"""

import argparse
import collections
import os
import random
import resource
import shlex
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib


def one_pixel_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0)  # 1 x 1, 8-bit RGBA
    pixels = zlib.compress(b"\x00\x20\x40\x60\xff")
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def make_fixtures(root):
    """Files of every kind the values name."""
    f = {}
    f["folder"] = os.path.join(root, "folder")
    os.mkdir(f["folder"])
    f["fifo"] = os.path.join(root, "fifo")
    os.mkfifo(f["fifo"])
    f["missing"] = os.path.join(root, "missing", "file")
    f["loop"] = os.path.join(root, "loop")
    os.symlink(f["loop"], f["loop"])
    f["qss"] = os.path.join(root, "style.qss")
    with open(f["qss"], "w") as out:
        out.write("QWidget { color: #202020; }\n")
    f["badqss"] = os.path.join(root, "bad.qss")
    with open(f["badqss"], "w") as out:
        out.write("QWidget { color: ; }}}{{{\n")
    # A style sheet that names files of every kind as images.
    f["urlqss"] = os.path.join(root, "url.qss")
    with open(f["urlqss"], "w") as out:
        out.write("QPushButton { image: url(%s); }\nQWidget { background-image: url('%s'); }\n"
                  "QLabel { border-image: url(\"%s\") 1 1 1 1; }\n" % (f["fifo"], f["folder"], "/dev/zero"))
    f["png"] = os.path.join(root, "icon.png")
    with open(f["png"], "wb") as out:
        out.write(one_pixel_png())
    f["garbage"] = os.path.join(root, "garbage.png")
    with open(f["garbage"], "wb") as out:
        out.write(os.urandom(4096))
    f["empty"] = os.path.join(root, "empty")
    open(f["empty"], "w").close()
    plugins = os.path.join(root, "plugins", "platforms")
    os.makedirs(plugins)
    os.mkfifo(os.path.join(plugins, "libqxcb.so"))
    f["pluginfolder"] = os.path.dirname(plugins)
    return f


def odd_files(f):
    return [f["fifo"], f["folder"], f["missing"], f["loop"], "/dev/null", "/dev/zero", "/dev/full",
            f["empty"], f["garbage"], ""]


# The values name the fixtures by placeholders, so that a printed list can be
# replayed in another run's fixtures.
PLACEHOLDERS = {name: "{%s}" % name for name in
                ("folder", "fifo", "missing", "loop", "qss", "badqss", "png", "garbage", "empty", "pluginfolder",
                 "display", "weston", "urlqss")}


def substitute(text, values):
    for name, value in values.items():
        text = text.replace("{%s}" % name, value)
    return text


def qt_options():
    """The options and the values each is tried with: good ones first."""
    f = PLACEHOLDERS
    display = "{display}"
    odd = odd_files(f)
    return {
        # QGuiApplication
        "platform": ["xcb", "XCB", ":xcb", "offscreen", "minimal", "xcb;offscreen", "wayland;xcb", "vnc:port=0",
                     "eglfs", "linuxfb", "minimalegl", "vkkhrdisplay", "wayland", "wayland-egl", "nosuch", "",
                     ";", ":", "linuxfb:fb=" + f["fifo"], "linuxfb:fb=/dev/null", "linuxfb:tty=" + f["folder"],
                     "vnc:size=0x0:port=0", "vnc:depth=7:port=0", "xcb:" + f["fifo"], "eglfs;offscreen"],
        "platformpluginpath": ["/usr/lib/x86_64-linux-gnu/qt6/plugins", f["pluginfolder"]] + odd,
        "platformtheme": ["gtk3", "xdgdesktopportal", "qt5ct", "nosuch", f["fifo"]] + odd[:3],
        "plugin": ["evdevtouch", "evdevkeyboard:" + f["fifo"], "evdevmouse:/dev/null", "libinput", "tslib",
                   "evdevtablet:" + f["folder"], "nosuch", ""],
        "qmljsdebugger": ["port:3768", "port:3768,block", "file:" + f["fifo"], "", "garbage"],
        "qwindowgeometry": ["200x100+10+10", "0x0", "-1x-1", "99999999x99999999+0+0", "1x1-5-5",
                            "+2147483647+2147483647", "garbage", ""],
        "qwindowicon": ["tea", f["png"]] + odd,
        "qwindowtitle": ["Tea", "", "%s%n%x", "\u010daj " * 50, "x" * 100000],
        "reverse": None,
        "session": ["1234_5678", "", "_", "x" * 5000, "../../etc"],
        # X11 aliases and the xcb platform
        "display": [display, display + ".0", display + ".5", ":9999", "", "garbage", f["fifo"], ":-1",
                    ":99999999999", "localhost:9999", "unix" + display],
        "geometry": ["300x200+0+0", "garbage", "0x0", ""],
        "title": ["Tea", "", "\x01\x02"],
        "icon": ["tea", f["png"], f["fifo"], f["folder"], ""],
        "name": ["foo", "", "x" * 10000],
        "visual": ["0x21", "0x40", "0x20", "0", "1", "5", "0x100", "foo", "", "0xffffffff", "-1", "4294967296"],
        "nograb": None,
        "dograb": None,
        # QApplication
        "style": ["fusion", "Fusion", "windows", "nosuch", "", f["fifo"]],
        "stylesheet": [f["qss"], f["badqss"], "{urlqss}"] + odd,
        "widgetcount": None,
    }


# Options Qt also takes joined by '=' from the same argument.
JOINED = {"style", "stylesheet", "qmljsdebugger"}

# The Wayland platform's own settings, from the environment.
WAYLAND_ENVIRONMENT = {
    "WAYLAND_DISPLAY": ["<weston>", "wayland-nosuch", "<fifo>", "<folder>", ""],
    "QT_WAYLAND_SHELL_INTEGRATION": ["xdg-shell", "wl-shell", "ivi-shell", "nosuch", ""],
    "QT_WAYLAND_DECORATION": ["bradient", "nosuch", ""],
    "QT_WAYLAND_DISABLE_WINDOWDECORATION": ["1", "garbage"],
    "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": ["wayland-egl", "nosuch"],
}

OWN = [["-t", "1:00"], ["-t", "0"], ["--time=bad"], ["--help"], ["--version"], ["-v"], ["-t", "5"]]


def one_list(rng, options, weston_name):
    """Arguments and environment of one run."""
    arguments = []
    names = list(options)
    for _ in range(rng.randint(1, 4)):
        name = rng.choice(names)
        values = options[name]
        dashes = rng.choice(["-", "-", "--"])
        if values is None:
            arguments.append(dashes + name)
            continue
        value = values[0] if rng.random() < 0.3 else rng.choice(values)
        if name in JOINED and rng.random() < 0.4:
            arguments.append("%s%s=%s" % (dashes, name, value))
        else:
            arguments += [dashes + name, value]
    if rng.random() < 0.25:
        own = rng.choice(OWN)
        position = rng.randint(0, len(arguments))
        arguments[position:position] = own
    if rng.random() < 0.03:
        arguments.append(arguments.pop(0) if arguments else "-reverse")  # a value left without its option
    environment = {}
    mode = rng.random()
    if mode < 0.15:
        environment["DISPLAY"] = None
    elif mode < 0.3 and weston_name:
        arguments = ["-platform", rng.choice(["wayland", "wayland-egl", "wayland;xcb"])] + arguments
        for name, values in WAYLAND_ENVIRONMENT.items():
            if rng.random() < 0.5:
                value = rng.choice(values)
                environment[name] = {"<weston>": "{weston}", "<fifo>": "{fifo}",
                                     "<folder>": "{folder}"}.get(value, value)
        environment.setdefault("WAYLAND_DISPLAY", "{weston}")
    if rng.random() < 0.05:
        environment["QT_QPA_PLATFORM"] = rng.choice(options["platform"])
    return arguments, environment


# How long a program that does not yet catch SIGTERM may take to start.
START_GRACE_SECONDS = 30


def catches_sigterm(pid):
    """Whether the process has a handler for SIGTERM: it has got past Qt's start."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("SigCgt:"):
                    return bool(int(line.split()[1], 16) & (1 << (signal.SIGTERM - 1)))
    except (OSError, ValueError):
        pass
    return False


class Runner:
    def __init__(self, program, base_environment, run_seconds, values):
        self.program = program
        self.base = base_environment
        self.run_seconds = run_seconds
        self.values = values  # of the placeholders

    def run(self, arguments, environment):
        env = dict(self.base)
        for name, value in environment.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = substitute(value, self.values)
        arguments = [substitute(argument, self.values) for argument in arguments]

        def limits():
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            os.setsid()

        process = subprocess.Popen([self.program] + arguments, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=limits)
        output = {}

        def drain(stream, key):
            output[key] = stream.read()

        readers = [threading.Thread(target=drain, args=(process.stdout, "out")),
                   threading.Thread(target=drain, args=(process.stderr, "err"))]
        for reader in readers:
            reader.start()
        outcome = None
        try:
            process.wait(self.run_seconds)
        except subprocess.TimeoutExpired:
            # On a busy machine the start takes longer: SIGTERM waits until the
            # program catches it (its event loop is near), or a while longer.
            deadline = time.time() + START_GRACE_SECONDS
            while process.poll() is None and not catches_sigterm(process.pid) and time.time() < deadline:
                time.sleep(0.1)
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                status = process.wait(5)
                outcome = "ran" if status == 0 else (
                    "hang at start" if status == -signal.SIGTERM else "status %d after SIGTERM" % status)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
                outcome = "hang"
        # Whatever it started (a child in its group) goes with it.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        for reader in readers:
            reader.join(10)
        err = output.get("err", b"")
        out = output.get("out", b"")
        if outcome is None:
            status = process.returncode
            if status < 0:
                outcome = "signal %s" % signal.Signals(-status).name
            elif status in (1, 2):
                lines = err.count(b"\n")
                outcome = "status %d" % status if lines == 1 and err.startswith(b"infuzo: ") else (
                    "status %d with %d lines" % (status, lines))
            elif status == 0:
                outcome = "status 0" if out else "status 0, nothing said"
            else:
                outcome = "status %d" % status
        return outcome, err


GOOD = {"ran", "status 0", "status 1", "status 2"}


def start_server(command, ready, what):
    server = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 15
    while time.time() < deadline:
        if ready():
            return server
        if server.poll() is not None:
            break
        time.sleep(0.1)
    server.kill()
    server.wait()
    sys.exit("%s did not start" % what)


def start_xvfb():
    for _ in range(8):
        n = random.SystemRandom().randint(100, 899)
        if os.path.exists("/tmp/.X%d-lock" % n):
            continue
        server = subprocess.Popen(["Xvfb", ":%d" % n, "-noreset", "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 15
        while time.time() < deadline and server.poll() is None:
            if subprocess.run(["xdpyinfo", "-display", ":%d" % n], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return server, ":%d" % n
            time.sleep(0.1)
        server.kill()
        server.wait()
    sys.exit("Xvfb did not start")


def start_weston(runtime):
    name = "wayland-attack"
    path = os.path.join(runtime, name)

    def answers():
        try:
            with socket.socket(socket.AF_UNIX) as probe:
                probe.connect(path)
            return True
        except OSError:
            return False

    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    env.pop("DISPLAY", None)
    server = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=" + name, "--idle-time=0",
                               "--width=1024", "--height=768"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    deadline = time.time() + 15
    while time.time() < deadline and server.poll() is None:
        if answers():
            return server, name
        time.sleep(0.1)
    server.kill()
    server.wait()
    return None, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("--lists", type=int, default=int(os.environ.get("INFUZO_ATTACK_LISTS", "600")))
    parser.add_argument("--seed", type=int, default=int(os.environ.get("INFUZO_ATTACK_SEED",
                                                                       str(random.SystemRandom().randrange(1 << 30)))))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--run-seconds", type=float, default=3.0)
    parser.add_argument("--replay", help="one argument list, as the report prints it, instead of random ones")
    parser.add_argument("--replay-env", default="", help="its environment, NAME=VALUE words; NAME= unsets")
    options = parser.parse_args()

    program = os.path.abspath(options.program)
    started = time.time()
    with tempfile.TemporaryDirectory(prefix="infuzo-attack.") as root:
        fixtures = make_fixtures(root)
        runtime = os.path.join(root, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(root, "config")
        xvfb, display = start_xvfb()
        weston, weston_name = start_weston(runtime)
        base = {name: value for name, value in os.environ.items()
                if not name.startswith(("QT_", "WAYLAND", "XDG_SESSION"))}
        base.update(DISPLAY=display, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=runtime, HOME=root,
                    PULSE_SERVER="unix:" + os.path.join(root, "no-sound-server"),
                    DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(root, "no-bus"),
                    ASAN_OPTIONS="detect_leaks=0")
        values = dict(fixtures, display=display, weston=weston_name or "wayland-none")
        runner = Runner(program, base, options.run_seconds, values)
        try:
            if options.replay is not None:
                environment = {}
                for word in shlex.split(options.replay_env):
                    name, _, value = word.partition("=")
                    environment[name] = value if value else None
                outcome, err = runner.run(shlex.split(options.replay), environment)
                print("%s\n%s" % (outcome, err.decode(errors="replace")))
                return 0 if outcome in GOOD else 1
            rng = random.Random(options.seed)
            all_options = qt_options()
            lists = [one_list(rng, all_options, weston_name) for _ in range(options.lists)]
            print("seed %d, %d lists, %d at a time, %s s each before SIGTERM%s" % (
                options.seed, len(lists), options.jobs, options.run_seconds,
                "" if weston else " (no weston: no Wayland runs)"), flush=True)
            counts = collections.Counter()
            failures = []
            lock = threading.Lock()
            queue = list(enumerate(lists))

            def worker():
                while True:
                    with lock:
                        if not queue:
                            return
                        index, (arguments, environment) = queue.pop(0)
                    outcome, err = runner.run(arguments, environment)
                    with lock:
                        counts[outcome] += 1
                        if outcome not in GOOD:
                            failures.append((index, arguments, environment, outcome, err))

            workers = [threading.Thread(target=worker) for _ in range(options.jobs)]
            for thread in workers:
                thread.start()
            for thread in workers:
                thread.join()
        finally:
            for server in (weston, xvfb):
                if server:
                    server.terminate()
                    server.wait()
        leftovers = sorted(name for name in os.listdir(os.path.join(config, "Quellin"))
                           if name != "Infuzo.conf") if os.path.isdir(os.path.join(config, "Quellin")) else []

    print("outcomes:")
    for outcome, count in sorted(counts.items(), key=lambda item: -item[1]):
        print("  %5d  %s" % (count, outcome))
    for index, arguments, environment, outcome, err in sorted(failures):
        env_words = " ".join("%s=%s" % (name, shlex.quote(value or "")) for name, value in environment.items())
        print("FAIL list %d: %s\n  replay: %s %s --replay %s%s\n  stderr: %s" % (
            index, outcome, sys.argv[0], program, shlex.quote(shlex.join(arguments)),
            " --replay-env " + shlex.quote(env_words) if env_words else "",
            err.decode(errors="replace")[:600].replace("\n", "\n          ")))
    if leftovers:
        print("FAIL: left beside the settings file: %s" % " ".join(leftovers))
    print("%d lists in %.0f s" % (len(lists), time.time() - started))
    return 1 if failures or leftovers else 0


if __name__ == "__main__":
    sys.exit(main())
