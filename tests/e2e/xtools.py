"""Looking at and steering the windows of a test program on an Xvfb server:
xwininfo for the window tree, xwd and netpbm for the pixels, xdotool for
clicks and keys, and libX11 through ctypes for a window manager's close
request. Every wait is bounded, so that a program that never ends fails its
test instead of hanging it."""
import ctypes
import ctypes.util
import os
import re
import subprocess
import time

from harness import Image
from harness import program as test_program

TREE_LINE = re.compile(r'^\s*(0x[0-9a-f]+) "([^"]*)":.*?\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+\+(-?\d+)\+(-?\d+)\s*$')


class Window:
    def __init__(self, wid, title, width, height, x, y):
        self.id, self.title = wid, title
        self.width, self.height, self.x, self.y = width, height, x, y


def windows(env):
    """The top-level windows whose title starts with VELUMO."""
    r = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True, text=True, timeout=10)
    found = []
    for line in r.stdout.splitlines():
        m = TREE_LINE.match(line)
        if m and m.group(2).startswith("VELUMO"):
            found.append(Window(m.group(1), m.group(2), int(m.group(3)), int(m.group(4)),
                                int(m.group(7)), int(m.group(8))))
    return found


def shown(env, window):
    """The window as it is now, if it is mapped (None if not): a window is
    created where the toolkit first puts it and may be moved before it is
    mapped, so only a mapped window's place is the one the user sees."""
    r = subprocess.run(["xwininfo", "-id", window.id], env=env, capture_output=True, text=True, timeout=10)
    fields = dict(line.strip().split(":", 1) for line in r.stdout.splitlines() if ":" in line)
    if r.returncode != 0 or fields.get("Map State", "").strip() != "IsViewable":
        return None
    number = lambda name: int(fields[name].strip())
    return Window(window.id, window.title, number("Width"), number("Height"), number("Absolute upper-left X"),
                  number("Absolute upper-left Y"))


def wait_for_title(env, text, proc=None, timeout=15, other_than=None, exact=False):
    """The first window whose title contains text (is text, when exact) and
    that is not the window other_than; fails after the timeout or when the
    program ended without showing it."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for w in windows(env):
            shown = w.title == text if exact else text in w.title
            if shown and (other_than is None or w.id != other_than.id):
                return w
        if proc is not None and proc.poll() is not None:
            raise AssertionError(f"the program ended (status {proc.returncode}) before a window titled {text!r}")
        time.sleep(0.05)
    raise AssertionError(f"no window titled {text!r} within {timeout} s: {[w.title for w in windows(env)]}")


def grab(env, window, path):
    """The window's pixels as an RGB image (8 bits per component)."""
    cmd = f"xwd -silent -id {window.id} | xwdtopnm 2>/dev/null | pamdepth 255 > {path}"
    subprocess.run(["sh", "-c", cmd], env=env, check=True, timeout=20)
    return Image(path)


def xdotool(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=True, timeout=10)


def click(env, window, button, x=100, y=100):
    xdotool(env, "mousemove", "--window", window.id, str(x), str(y), "click", str(button))


def key(env, window, name):
    xdotool(env, "mousemove", "--window", window.id, "50", "50", "key", name)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def request_close(env, window):
    """Sends the WM_DELETE_WINDOW message a window manager sends when the
    user closes the window."""
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_Event)]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(env["DISPLAY"].encode())
    assert display, "cannot open the display"
    event = _Event()
    wid = int(window.id, 16)
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = wid
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.xclient.data[1] = 0  # CurrentTime
    x.XSendEvent(display, wid, 0, 0, ctypes.byref(event))
    x.XCloseDisplay(display)


class Program:
    """A test program running on the display, with a watchdog: finish()
    waits at most the given time, then kills it and fails."""

    def __init__(self, test, path, *args, env, cwd):
        self.test = test
        self.proc = subprocess.Popen([path, *args], env=env, cwd=cwd, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.started = time.monotonic()

    def release(self):
        """Ends the program's read from standard input."""
        self.proc.stdin.write("\n")
        self.proc.stdin.close()

    def poll(self):
        return self.proc.poll()

    @property
    def returncode(self):
        return self.proc.returncode

    def running_after(self, seconds):
        """True when the program is still waiting after the given time."""
        time.sleep(seconds)
        return self.proc.poll() is None

    def finish(self, timeout=10, expect_stderr=None):
        """Waits for the end; returns (status, stdout, wall seconds, processor
        seconds of the program). Its standard error must be empty unless
        expect_stderr (as ScratchTest.run_program)."""
        end = time.monotonic() + timeout
        while True:
            pid, status, usage = os.wait4(self.proc.pid, os.WNOHANG)
            if pid != 0:
                break
            if time.monotonic() > end:
                self.proc.kill()
                self.proc.wait()
                self.test.fail(f"the program did not end within {timeout} s")
            time.sleep(0.02)
        wall = time.monotonic() - self.started
        self.proc.returncode = os.waitstatus_to_exitcode(status)
        out = self.proc.stdout.read()
        err = self.proc.stderr.read()
        for f in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            if not f.closed:
                f.close()
        self.test.assertQuietStderr(err, os.path.basename(self.proc.args[0]), expect_stderr)
        return self.proc.returncode, out, wall, usage.ru_utime + usage.ru_stime

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def window_picture(test, env, name, *args, title="Click MB2 or MB3", path="window.ppm"):
    """Runs a test program that draws into a window and waits at VELFIN: grabs
    the window once its title says so, clicks to go on, and returns (the
    picture, the exit status, standard output)."""
    p = Program(test, test_program(name), *args, env=env, cwd=test.dir)
    try:
        w = wait_for_title(env, title, p)
        img = grab(env, w, test.path(path))
        click(env, w, 2)
        status, out, _, _ = p.finish()
    finally:
        p.kill()
    return img, status, out
