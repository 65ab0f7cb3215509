#!/usr/bin/env python3
"""The station's web page measured in headless Chromium, against corvexd over
the simulator answering at line rate (19200 baud):

  1. TA pressed in the page (a real click through WebDriver) to the first
     byte of the TA frame on the line: the median of N presses, TA switched
     on and off in turn. A relay between corvexd and the simulator holds
     each byte corvexd writes for its 10 bit times, as the real line does
     (a pseudo-terminal would pass a frame at once), and notes when the
     first byte of each TA frame goes out. Measured from the click event in
     the page (its time stamp); also from the moment WebDriver was told to
     click. Target: median at most 100 ms.
  2. corvexd idle with P pages open, each logged in with a session of its
     own and its live updates (Server-Sent Events) connected: the CPU time
     of all of corvexd's threads (/proc/PID/task/*/schedstat) over S
     seconds of wall time. Target: under 0.1 % of a core.
  3. The page's weight: everything the browser loaded for the logged-in
     page, as its Performance API counts it (transferSize, encodedBodySize
     of the navigation and every resource). Target: at most 100 KB.

Prints the figures; ends with status 1 when one misses its target. Not a
test: nothing here runs under CTest.

Usage: bench/web_bench.py [--build DIR] [--ta-runs N] [--pages P]
                          [--idle-seconds S]
  (defaults: build, 20, 5, 60; a count of 0 leaves that part out)
Needs corvexd and corvex-encoder-sim built in DIR (bench/web_bench.sh builds
them), and Debian's chromium, chromium-driver and python3-selenium.
"""

import argparse
import glob
import http.client
import json
import os
import pty
import random
import re
import select
import shutil
import ssl
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import tty

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import web_browser_test as rig  # noqa: E402  (certificates, tokens, waits)

BAUD = 19200
BYTE_S = 10.0 / BAUD
TA_FRAMES = {bytes.fromhex(rig.TA_ON.replace(" ", "")): "on",
             bytes.fromhex(rig.TA_OFF.replace(" ", "")): "off"}
TA_TARGET_MS = 100
IDLE_TARGET = 0.001  # of a core
WEIGHT_TARGET = 100 * 1000


class Relay(threading.Thread):
    """corvexd's serial port: a pseudo-terminal whose bytes go on to the
    simulator's as a 19200 baud line would pass them, each held for its line
    time; the simulator's answers come back at once (it throttles them
    itself). Notes when the first byte of every TA frame goes out."""

    def __init__(self, sim_path):
        super().__init__(daemon=True)
        self.master, self.slave = pty.openpty()
        self.path = os.ttyname(self.slave)
        self.sim = os.open(sim_path, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.sim)
        self.frames = []  # (wall time of the first byte, "on" or "off")
        self.lock = threading.Condition()
        self.stopping = False

    def run(self):
        line_free = 0.0
        recent = b""
        while not self.stopping:
            ready, _, _ = select.select([self.master, self.sim], [], [], 0.2)
            if self.sim in ready:
                os.write(self.master, os.read(self.sim, 4096))
            if self.master in ready:
                try:
                    data = os.read(self.master, 4096)
                except OSError:
                    continue
                start = max(time.time(), line_free)
                seen = recent + data
                for frame, state in TA_FRAMES.items():
                    for found in re.finditer(re.escape(frame), seen):
                        offset = found.start() - len(recent)
                        if offset >= 0:
                            with self.lock:
                                self.frames.append((start + offset * BYTE_S, state))
                                self.lock.notify_all()
                recent = seen[-8:]
                line_free = start + len(data) * BYTE_S
                # The encoder has the bytes once the last one is through.
                delay = line_free - time.time()
                if delay > 0:
                    time.sleep(delay)
                os.write(self.sim, data)

    def stop(self):
        self.stopping = True
        self.join(2)
        for fd in (self.master, self.slave, self.sim):
            os.close(fd)


class Station:
    """The simulator at line rate, the relay, and corvexd with its page."""

    def __init__(self, build, folder):
        self.folder = folder
        self.spki = rig.make_certificates(folder)
        self.operator = rig.new_token()
        with open(os.path.join(folder, "tokens"), "w") as f:
            f.write(rig.token_line("bench", "operator", self.operator))
        sim = os.path.join(build, "tools", "encoder-sim", "corvex-encoder-sim")
        self.sim = subprocess.Popen([sim, "--throttle", "--baud", str(BAUD), "--quiet"],
                                    stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        self.relay = Relay(self.sim.stdout.readline().strip())
        self.relay.start()
        self.log_path = os.path.join(folder, "corvexd.log")
        self.log = open(self.log_path, "w")
        self.corvexd = subprocess.Popen(
            [os.path.join(build, "src", "station", "corvexd"), "--port", self.relay.path,
             "--baud", str(BAUD), "--listen", "unix:" + os.path.join(folder, "s.sock"),
             "--listen", "https://127.0.0.1:0",
             "--tls-cert", os.path.join(folder, "station.pem"),
             "--tls-key", os.path.join(folder, "station.key"),
             "--tokens", os.path.join(folder, "tokens"), "--verify-every", "0"],
            stdout=subprocess.DEVNULL, stderr=self.log, stdin=subprocess.DEVNULL)
        found = rig.wait_until("corvexd's web address", lambda: re.search(
            r"listening at https://127\.0\.0\.1:(\d+)", self.read_log()))
        self.port = int(found.group(1))
        self.origin = "https://127.0.0.1:%d" % self.port
        rig.wait_until("the line open", lambda: "open at 19200 baud" in self.read_log())

    def read_log(self):
        with open(self.log_path) as f:
            return f.read()

    def cpu_seconds(self):
        total = 0
        for stat in glob.glob("/proc/%d/task/*/schedstat" % self.corvexd.pid):
            with open(stat) as f:
                total += int(f.read().split()[0])
        return total / 1e9

    def wakeups(self):
        total = 0
        for status in glob.glob("/proc/%d/task/*/status" % self.corvexd.pid):
            with open(status) as f:
                found = re.search(r"^voluntary_ctxt_switches:\s+(\d+)", f.read(), re.MULTILINE)
                total += int(found.group(1)) if found else 0
        return total

    def connections(self):
        """corvexd's established TCP connections on its web port."""
        inodes = set()
        for fd in glob.glob("/proc/%d/fd/*" % self.corvexd.pid):
            try:
                target = os.readlink(fd)
            except OSError:
                continue
            if target.startswith("socket:["):
                inodes.add(target[8:-1])
        count = 0
        for table in ("/proc/net/tcp", "/proc/net/tcp6"):
            with open(table) as f:
                for row in f.readlines()[1:]:
                    fields = row.split()
                    if (int(fields[1].split(":")[1], 16) == self.port and fields[3] == "01"
                            and fields[9] in inodes):
                        count += 1
        return count

    def stop(self):
        self.corvexd.terminate()
        try:
            self.corvexd.wait(rig.HANG_S)
        except subprocess.TimeoutExpired:
            self.corvexd.kill()
            self.corvexd.wait()
        self.sim.terminate()
        self.sim.wait(rig.HANG_S)
        self.relay.stop()
        self.sim.stdout.close()
        self.log.close()


def open_browser(folder, spki):
    options = rig.webdriver.ChromeOptions()
    options.binary_location = rig.CHROMIUM
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", "--no-pings",
                     "--user-data-dir=" + os.path.join(folder, "chromium"),
                     "--ignore-certificate-errors-spki-list=" + spki, "--window-size=1200,900"):
        options.add_argument(argument)
    # The browser's own account of its network: what the Performance API
    # leaves out (the icon, the live updates' stream still open).
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    browser = rig.webdriver.Chrome(service=rig.Service(rig.CHROMEDRIVER), options=options)
    browser.set_page_load_timeout(rig.HANG_S)
    return browser


def log_in(browser, station):
    """A new session in the current tab: the cookie of any other goes (from
    the whole browser: WebDriver's own call reaches only the tab's site)."""
    browser.execute_cdp_cmd("Network.clearBrowserCookies", {})
    browser.get(station.origin + "/")
    field = rig.wait_until("the login form", lambda: browser.find_element(rig.By.ID, "token")
                           if browser.find_element(rig.By.ID, "login-view").is_displayed()
                           else None)
    field.send_keys(station.operator)
    field.send_keys(rig.Keys.ENTER)
    rig.wait_until("the line open", lambda: browser.find_element(
        rig.By.ID, "line-state").text == "open")


def text(browser, element_id):
    return browser.find_element(rig.By.ID, element_id).text


def measure_ta(browser, station, runs):
    """Click to frame, in ms: (from the click event, from WebDriver's click)."""
    log_in(browser, station)
    button = browser.find_element(rig.By.ID, "switch-ta")
    # The click's own time stamp, as the page's handler sees it.
    browser.execute_script(
        "arguments[0].addEventListener('click', (e) => {"
        "  window.benchPressed = performance.timeOrigin + e.timeStamp; }, {capture: true})",
        button)
    from_event, from_command = [], []
    for run in range(runs):
        time.sleep(random.uniform(0.2, 0.6))  # varied moments
        state = text(browser, "ta-state")
        wanted = "off" if state == "on" else "on"
        with station.relay.lock:
            seen = len(station.relay.frames)
        commanded = time.time()
        button.click()
        with station.relay.lock:
            station.relay.lock.wait_for(lambda: len(station.relay.frames) > seen, rig.HANG_S)
            if len(station.relay.frames) <= seen:
                raise AssertionError("no TA frame on the line after press %d" % (run + 1))
            on_line, frame_state = station.relay.frames[seen]
        if frame_state != wanted:
            raise AssertionError("the press sent TA %s, not %s" % (frame_state, wanted))
        rig.wait_until("the button saying " + wanted, lambda: text(browser, "ta-state") == wanted
                       and button.get_attribute("aria-busy") == "false")
        pressed = browser.execute_script("return window.benchPressed") / 1000.0
        from_event.append((on_line - pressed) * 1000)
        from_command.append((on_line - commanded) * 1000)
    return from_event, from_command


def measure_idle(browser, station, pages, seconds):
    """corvexd's CPU share, its wakeups, and its web connections before and
    after, with PAGES pages open and connected."""
    first = browser.current_window_handle
    handles = [first]
    log_in(browser, station)
    for _ in range(pages - 1):
        browser.switch_to.new_window("tab")
        handles.append(browser.current_window_handle)
        log_in(browser, station)
    time.sleep(2)  # the logins' requests through, their connections settled
    connected = station.connections()
    cpu, wakeups, start = station.cpu_seconds(), station.wakeups(), time.monotonic()
    time.sleep(seconds)
    cpu = station.cpu_seconds() - cpu
    wakeups = station.wakeups() - wakeups
    wall = time.monotonic() - start
    still = station.connections()
    # Every page still shows the station, none says it cannot be reached.
    for handle in handles:
        browser.switch_to.window(handle)
        if text(browser, "line-state") != "open" or "cannot be reached" in text(browser, "message"):
            raise AssertionError("a page lost the station while idle")
    for handle in handles[1:]:
        browser.switch_to.window(handle)
        browser.close()
    browser.switch_to.window(first)
    return cpu, wall, wakeups, connected, still


def measure_weight(browser, station):
    """Every resource the logged-in page loaded, as its Performance API
    counts them: (path, kind, transferSize, encodedBodySize,
    decodedBodySize); and as the browser's network saw every request of the
    page's load: {path: bytes received, headers and all}."""
    browser.get_log("performance")  # what came before
    log_in(browser, station)
    time.sleep(1)  # the live updates' first status in, the icon fetched
    entries = browser.execute_script(
        "return performance.getEntriesByType('navigation')"
        ".concat(performance.getEntriesByType('resource'))"
        ".map(e => [new URL(e.name).pathname, e.initiatorType, e.transferSize,"
        "           e.encodedBodySize, e.decodedBodySize])")
    urls, received = {}, {}
    for entry in browser.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        params = message.get("params", {})
        if message["method"] == "Network.requestWillBeSent":
            urls[params["requestId"]] = params["request"]["url"]
        elif message["method"] == "Network.dataReceived":
            received.setdefault(params["requestId"], [0, 0])[0] += params["encodedDataLength"]
        elif message["method"] == "Network.eventSourceMessageReceived":
            received.setdefault(params["requestId"], [0, 0])[0] += len(params["data"])
        elif message["method"] == "Network.loadingFinished":
            received.setdefault(params["requestId"], [0, 0])[1] = params["encodedDataLength"]
    network = {}
    for request, url in urls.items():
        if url.startswith(station.origin):
            streamed, finished = received.get(request, [0, 0])
            path = url[len(station.origin):]
            network[path] = network.get(path, 0) + max(streamed, finished)
    # The icon: a browser with a window fetches it, a headless one does not.
    if "/icon.svg" not in network:
        context = ssl.create_default_context(cafile=os.path.join(station.folder, "ca.pem"))
        connection = http.client.HTTPSConnection("127.0.0.1", station.port, context=context,
                                                 timeout=rig.HANG_S)
        connection.request("GET", "/icon.svg")
        response = connection.getresponse()
        headers = sum(len(k) + len(v) + 4 for k, v in response.getheaders())
        network["/icon.svg (asked apart)"] = len(response.read()) + headers
        connection.close()
    return entries, network


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--ta-runs", type=int, default=20)
    parser.add_argument("--pages", type=int, default=5)
    parser.add_argument("--idle-seconds", type=int, default=60)
    args = parser.parse_args()
    if rig.webdriver is None or rig.CHROMIUM is None or rig.CHROMEDRIVER is None:
        sys.exit("web_bench: needs chromium, chromium-driver and python3-selenium")
    folder = tempfile.mkdtemp(prefix="corvex-web-bench-")
    station = Station(args.build, folder)
    browser = None
    missed = []
    try:
        browser = open_browser(folder, station.spki)
        if args.ta_runs > 0:
            from_event, from_command = measure_ta(browser, station, args.ta_runs)
            median = statistics.median(from_event)
            print("TA pressed in the page -> TA frame on the line (19200 baud), %d presses:"
                  % args.ta_runs)
            print("  from the click event:        median %.1f ms, min %.1f ms, max %.1f ms"
                  % (median, min(from_event), max(from_event)))
            print("  from WebDriver's click:      median %.1f ms, min %.1f ms, max %.1f ms"
                  % (statistics.median(from_command), min(from_command), max(from_command)))
            if median > TA_TARGET_MS:
                missed.append("TA press to frame")
        if args.pages > 0 and args.idle_seconds > 0:
            cpu, wall, wakeups, connected, still = measure_idle(browser, station, args.pages,
                                                                args.idle_seconds)
            share = cpu / wall
            print("corvexd idle, %d pages open with their live updates, %.1f s:" % (args.pages,
                                                                                   wall))
            print("  CPU %.3f ms (%.4f %% of a core), %d wakeups; web connections %d, after %d"
                  % (cpu * 1000, share * 100, wakeups, connected, still))
            if share >= IDLE_TARGET:
                missed.append("idle CPU")
        entries, network = measure_weight(browser, station)
        transfer = sum(e[2] for e in entries)
        encoded = sum(e[3] for e in entries)
        decoded = sum(e[4] for e in entries)
        print("page weight (logged in, Performance API), %d entries:" % len(entries))
        for path, kind, t, en, de in entries:
            print("  %-14s %-11s transfer %6d B, body %6d B (decoded %6d B)" % (path, kind, t, en,
                                                                              de))
        print("  in all: transfer %d B, bodies %d B (decoded %d B)" % (transfer, encoded, decoded))
        print("the same as the browser's network saw it (headers too; the stream's data so far):")
        for path, size in sorted(network.items()):
            print("  %-24s %6d B" % (path, size))
        print("  in all: %d B" % sum(network.values()))
        if max(transfer, encoded, sum(network.values())) > WEIGHT_TARGET:
            missed.append("page weight")
    finally:
        if browser is not None:
            browser.quit()
        station.stop()
        shutil.rmtree(folder, ignore_errors=True)
    if missed:
        print("missed: " + ", ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
