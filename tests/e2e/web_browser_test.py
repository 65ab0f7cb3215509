#!/usr/bin/env python3
"""The station's web page in a real browser.

corvexd runs over the simulator with its web page at https://127.0.0.1
(a throwaway authority and certificate made by the openssl command here,
the browser trusting exactly that certificate's key), and headless
Chromium, driven through its WebDriver by Selenium, is the operator: it logs
in with a token, presses TA and sees the switch reach the simulator's log
and the button say "on". A monitor's token sees every control disabled with
the reason, and the API refuses it. Requests the page never sends (another
site's, one without the session's CSRF header, one without a session) are
refused and send nothing. The session ends when its token leaves the file
and the service hears SIGHUP, and the page at a phone's width never scrolls
sideways. On air: another client's RadioText entry (corvex-cli's) shows
without a reload, an entry edited and Make Active pressed in the page reach
the simulator, a text the command line refuses is refused in its words, and
the journal's rows and the line monitor's lines appear.

The page is also checked as a person without a mouse or with poor sight
meets it: axe-core (tests/web, installed by scripts/install-deps.sh) is
injected through WebDriver, as the page itself loads nothing foreign, and
finds no breach of the WCAG level A rules on the login form and on the
station as an operator and as a monitor sees it, light and dark; Tab reaches
every control, each with its focus drawn; at 200 % zoom nothing scrolls
sideways or is cut.

Every wait is for a line, a page state or an answer, with a generous bound
that only ends a hang.

Usage: web_browser_test.py CORVEXD CORVEX_ENCODER_SIM CORVEX_CLI
Exit status 77 (skipped) when Chromium, its driver or Selenium is missing.
"""

import base64
import hashlib
import http.client
import json
import os
import re
import secrets
import shutil
import signal
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77
HANG_S = 30

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select
except ImportError:  # pragma: no cover - the machine lacks python3-selenium
    webdriver = None

CHROMIUM = shutil.which("chromium")
CHROMEDRIVER = shutil.which("chromedriver")
# The accessibility rules the test injects into the page (npm ci in tests/web).
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "node_modules",
                   "axe-core", "axe.min.js")
TA_ON = "02 0E 00 31 03 3E"   # STX, TA, index 0, "1", ETX, checksum
TA_OFF = "02 0E 00 30 03 3F"


def frame_hex(code, index, payload):
    """A write frame as the simulator's log shows it: STX, code, index, the
    payload, ETX, the XOR of them all."""
    data = bytes([0x02, code, index]) + payload + bytes([0x03])
    checksum = 0
    for byte in data:
        checksum ^= byte
    return " ".join("%02X" % byte for byte in data + bytes([checksum]))


def entry_hex(entry, seconds, text):
    """RadioText entry N (1-based) as it goes out: two time digits, 64
    characters padded with blanks."""
    return frame_hex(0x07, entry - 1, b"%02d" % seconds + text.encode("cp1252").ljust(64))


def wait_until(what, check, timeout=HANG_S):
    """Waits until check() is true; fails the test with `what` at the bound."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited in vain for " + what)
        time.sleep(0.05)


def openssl(folder, *args):
    subprocess.run(["openssl", *args], cwd=folder, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_certificates(folder):
    """A throwaway authority and the station's certificate for 127.0.0.1."""
    openssl(folder, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
            "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=web test CA")
    with open(os.path.join(folder, "station.ext"), "w") as ext:
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    openssl(folder, "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", "station.key", "-out", "station.csr", "-subj", "/CN=127.0.0.1")
    openssl(folder, "x509", "-req", "-in", "station.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
            "-CAcreateserial", "-out", "station.pem", "-days", "2", "-extfile", "station.ext")
    # The SHA-256 of the certificate's public key, base64: what Chromium is
    # told to trust, and nothing else.
    pub = subprocess.run(["openssl", "x509", "-in", "station.pem", "-pubkey", "-noout"],
                         cwd=folder, check=True, capture_output=True).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=pub,
                         check=True, capture_output=True).stdout
    return base64.b64encode(hashlib.sha256(der).digest()).decode()


def new_token():
    return base64.urlsafe_b64encode(secrets.token_bytes(32)).decode().rstrip("=")


def token_line(name, role, token):
    return "%s %s %s\n" % (name, role, hashlib.sha256(token.encode()).hexdigest())


# An element as the walks name it: its id, else its tag and its place in the
# document, so that controls without an id (a row's Edit button) stay apart.
ELEMENT_KEY = ("((e) => e.id || e.tagName + '#' +"
               " [...document.querySelectorAll('*')].indexOf(e))")


class Station:
    """The simulator and corvexd with its web page, in a folder of their own."""

    def __init__(self, corvexd, sim, folder, tls=True):
        self.folder = folder
        self.tls_listen = tls
        self.spki = make_certificates(folder)
        self.operator = new_token()
        self.monitor = new_token()
        self.tokens = os.path.join(folder, "tokens")
        self.write_tokens(with_operator=True)
        self.sim_log = open(os.path.join(folder, "sim.log"), "w+")
        link = os.path.join(folder, "tty")
        self.sim = subprocess.Popen([sim, "--link", link, "--log", "--quiet", "--baud", "19200"],
                                    stdout=subprocess.PIPE, stderr=self.sim_log,
                                    stdin=subprocess.DEVNULL, text=True)
        self.sim.stdout.readline()  # the device's path: it is ready
        self.log_path = os.path.join(folder, "corvexd.log")
        self.log = open(self.log_path, "w+")
        scheme = "https" if tls else "http"
        # A journal: the page's list of recent transactions reads it.
        os.makedirs(os.path.join(folder, "state"), mode=0o700)
        self.corvexd = subprocess.Popen(
            [corvexd, "--port", link, "--baud", "19200",
             "--listen", "unix:" + os.path.join(folder, "s.sock"),
             "--listen", scheme + "://127.0.0.1:0",
             "--tls-cert", os.path.join(folder, "station.pem"),
             "--tls-key", os.path.join(folder, "station.key"),
             "--tokens", self.tokens, "--verify-every", "0",
             "--state-dir", os.path.join(folder, "state")],
            stdout=subprocess.DEVNULL, stderr=self.log, stdin=subprocess.DEVNULL)
        try:
            found = wait_until("corvexd's web address in its log",
                               lambda: re.search(r"listening at " + scheme +
                                                 r"://127\.0\.0\.1:(\d+)", self.read_log()))
            self.port = int(found.group(1))
            self.origin = "%s://127.0.0.1:%d" % (scheme, self.port)
            wait_until("the line open", lambda: "open at 19200 baud" in self.read_log())
        except AssertionError:
            self.stop()
            raise
        self.tls = ssl.create_default_context(cafile=os.path.join(folder, "ca.pem"))

    def write_tokens(self, with_operator):
        text = "# the web test's tokens\n" + token_line("nagios", "monitor", self.monitor)
        if with_operator:
            text += token_line("studio", "operator", self.operator)
        with open(self.tokens, "w") as f:
            f.write(text)

    def read_log(self):
        with open(self.log_path) as f:
            return f.read()

    def sim_frames(self):
        with open(self.sim_log.name) as f:
            return re.findall(r"^rx #\d+ (.*)$", f.read(), re.MULTILINE)

    def request(self, method, path, headers=None, body=None):
        """One request outside the browser: (status, headers, body text)."""
        if self.tls_listen:
            connection = http.client.HTTPSConnection("127.0.0.1", self.port, context=self.tls,
                                                     timeout=HANG_S)
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=HANG_S)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read().decode()
        finally:
            connection.close()

    def stop(self):
        for process in (self.corvexd, self.sim):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(HANG_S)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.sim.stdout.close()
        self.log.close()
        self.sim_log.close()


class WebPageInChromium(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="corvex-web-")
        try:
            cls.station = Station(sys.argv[1], sys.argv[2], cls.folder)
        except Exception:
            shutil.rmtree(cls.folder, ignore_errors=True)
            raise
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        # The browser reaches the station alone: no name is looked up (the
        # suite may run where a name query is a fault), nothing is fetched
        # in the background.
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--disable-dev-shm-usage", "--no-first-run",
                         "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-default-apps", "--no-pings",
                         "--disable-domain-reliability",
                         "--user-data-dir=" + os.path.join(cls.folder, "chromium"),
                         "--ignore-certificate-errors-spki-list=" + cls.station.spki,
                         "--window-size=1200,900"):
            options.add_argument(argument)
        try:
            cls.browser = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except Exception:
            # No tearDownClass after a failed setUpClass: the processes go here.
            cls.station.stop()
            shutil.rmtree(cls.folder, ignore_errors=True)
            raise
        cls.browser.set_page_load_timeout(HANG_S)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.station.stop()
        if os.environ.get("CORVEX_KEEP_WEB_TEST") is None:
            shutil.rmtree(cls.folder, ignore_errors=True)

    # --- Helpers -------------------------------------------------------------

    def open_page(self):
        self.browser.delete_all_cookies()
        self.browser.get(self.station.origin + "/")

    def visible(self, element_id):
        return self.browser.find_element(By.ID, element_id).is_displayed()

    def wait_visible(self, element_id):
        wait_until(element_id + " shown", lambda: self.visible(element_id))

    def log_in(self, token):
        self.open_page()
        self.wait_visible("login-view")
        field = self.browser.find_element(By.ID, "token")
        field.clear()
        field.send_keys(token)
        field.send_keys(Keys.ENTER)
        self.wait_visible("station-view")

    def open_as(self, token):
        """The page logged in with `token`, its status shown; without a
        token, its login form."""
        if token:
            self.log_in(token)
            wait_until("the status shown", lambda: self.text("line-state") == "open")
        else:
            self.open_page()
            self.wait_visible("login-view")

    def text(self, element_id):
        return self.browser.find_element(By.ID, element_id).text

    def session_cookie(self):
        cookie = self.browser.get_cookie("corvex_session")
        self.assertIsNotNone(cookie, "the login set no session cookie")
        return cookie

    def no_horizontal_scroll(self):
        return self.browser.execute_script(
            "return document.documentElement.scrollWidth <= window.innerWidth")

    def color_scheme(self, scheme):
        """The page as a system set to light or dark shows it."""
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})

    def axe_violations(self):
        """axe-core's breaches of the WCAG level A rules on the page as it is
        now, each as "rule: where" lines."""
        if not self.browser.execute_script("return !!window.axe"):
            with open(AXE) as f:
                self.browser.execute_script(f.read())
        result = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {runOnly: {type: 'tag', values: ['wcag2a', 'wcag21a']},"
            "                   resultTypes: ['violations']})"
            "  .then(r => done(r.violations.map(v => v.id + ': ' + v.help + ' at ' +"
            "                  v.nodes.map(n => n.target.join(' ')).join(', '))))"
            "  .catch(e => done(['axe failed: ' + e]))")
        return result

    def tab_through(self):
        """Presses Tab from the page's start until the focus comes round:
        the ids of what it reached, with the computed focus ring of each
        focused and then not, whether one is drawn, and an outline's contrast
        with what it is drawn on (the background around the control; None
        for a ring drawn otherwise)."""
        self.browser.execute_script(
            "document.activeElement.blur(); window.scrollTo(0, 0); window.walkFirst = null")
        reached = []
        # Enough presses to come round a page with every section filled.
        for _ in range(400):
            ActionChains(self.browser).send_keys(Keys.TAB).perform()
            seen = self.browser.execute_script(
                "const e = document.activeElement;"
                "if (!e || e === document.body) return null;"
                "if (window.walkFirst === e) return 'round';"
                "if (!window.walkFirst) window.walkFirst = e;"
                "const ring = (s) => [s.outlineStyle, s.outlineWidth, s.outlineColor,"
                "                     s.boxShadow].join(' | ');"
                "const focused = ring(getComputedStyle(e));"
                "const style = getComputedStyle(e);"
                "const drawn = (style.outlineStyle !== 'none' &&"
                "               parseFloat(style.outlineWidth) >= 2) || style.boxShadow !== 'none';"
                "const rgb = (c) => (c.match(/[\\d.]+/g) || []).map(Number);"
                "let around = e.parentElement;"
                "while (around && (rgb(getComputedStyle(around).backgroundColor)[3] === 0))"
                "  around = around.parentElement;"
                "const under = around ? rgb(getComputedStyle(around).backgroundColor)"
                "                     : [255, 255, 255];"
                "const lum = ([r, g, b]) => [r, g, b].map((v) => {"
                "  v /= 255; return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);"
                "}).reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);"
                "const [a, b] = [lum(rgb(style.outlineColor)), lum(under)];"
                "const contrast = style.outlineStyle === 'none' ? null :"
                "                 (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);"
                "e.blur(); const plain = ring(getComputedStyle(e)); e.focus();"
                "return [" + ELEMENT_KEY + "(e), focused, plain, drawn, contrast]")
            if seen is None:
                continue
            if seen == "round":
                break
            reached.append(seen)
        return reached

    def controls(self):
        """The ids of the page's shown, enabled controls."""
        return self.browser.execute_script(
            "return [...document.querySelectorAll('button, input, select, textarea, a[href],"
            " [tabindex]')].filter(e => !e.disabled && e.getClientRects().length"
            " && getComputedStyle(e).visibility !== 'hidden').map(" + ELEMENT_KEY + ")")

    def layout_faults(self):
        """What scrolls sideways or is cut at the window's width: elements
        past the window's edges or their card's, content that runs out of
        its box sideways (cut, or over what stands beside it), and text cut
        by a box that hides what overflows it."""
        return self.browser.execute_script(
            "const faults = [];"
            "const width = document.documentElement.clientWidth;"
            "if (document.documentElement.scrollWidth > window.innerWidth)"
            "  faults.push('the page scrolls sideways: ' + document.documentElement.scrollWidth);"
            "const name = (e) => e.tagName.toLowerCase() + (e.id ? '#' + e.id : '') +"
            "                    (e.className ? '.' + e.className : '');"
            "for (const e of document.body.querySelectorAll('*')) {"
            "  if (!e.getClientRects().length) continue;"
            "  const r = e.getBoundingClientRect();"
            "  if (r.left < -0.5 || r.right > width + 0.5)"
            "    faults.push(name(e) + ' past the window: ' + r.left + '..' + r.right);"
            "  const card = e.parentElement && e.parentElement.closest('.card');"
            "  if (card) {"
            "    const c = card.getBoundingClientRect();"
            "    if (r.left < c.left - 0.5 || r.right > c.right + 0.5)"
            "      faults.push(name(e) + ' past its card: ' + r.left + '..' + r.right);"
            "  }"
            "  const s = getComputedStyle(e);"
            "  if (e.clientWidth > 0 && e.scrollWidth > e.clientWidth + 1)"
            "    faults.push(name(e) + ' runs out of its box: ' + e.scrollWidth + ' in ' +"
            "                e.clientWidth);"
            "  else if (s.overflowY !== 'visible' && e.scrollHeight > e.clientHeight + 1)"
            "    faults.push(name(e) + ' cuts its text');"
            "}"
            "return faults")

    # --- The tests -----------------------------------------------------------

    def test_1_without_a_session(self):
        status, headers, body = self.station.request("GET", "/")
        self.assertEqual(status, 200)
        self.assertIn('id="login-form"', body)
        self.assertEqual(headers.get("Content-Security-Policy"),
                         "default-src 'self'; frame-ancestors 'none'")
        self.assertEqual(headers.get("X-Content-Type-Options"), "nosniff")
        self.assertEqual(headers.get("Referrer-Policy"), "no-referrer")
        self.assertIn("max-age=", headers.get("Strict-Transport-Security", ""))
        for path in ("/api/status", "/api/events", "/api/session"):
            status, _, body = self.station.request("GET", path)
            self.assertEqual(status, 401, path)
            self.assertEqual(json.loads(body), {"error": "log in first"})
        status, _, body = self.station.request("GET", "/api/nothing")
        self.assertEqual((status, json.loads(body)), (404, {"error": "no such page"}))
        status, headers, _ = self.station.request("GET", "/api/live/ta")
        self.assertEqual((status, headers.get("Allow")), (405, "POST"))
        # The browser shows the login form, and a wrong token is refused.
        self.open_page()
        self.wait_visible("login-view")
        self.assertFalse(self.visible("station-view"))
        field = self.browser.find_element(By.ID, "token")
        field.send_keys("not-a-token")
        field.send_keys(Keys.ENTER)
        wait_until("the refusal shown", lambda: "does not know this token" in self.text("login-error"))
        self.assertIsNone(self.browser.get_cookie("corvex_session"))

    def test_2_an_operator_presses_ta(self):
        self.log_in(self.station.operator)
        wait_until("the status shown", lambda: self.text("line-state") == "open")
        self.assertIn("studio (operator)", self.text("who"))
        cookie = self.session_cookie()
        self.assertTrue(cookie["httpOnly"])
        self.assertTrue(cookie["secure"])
        self.assertEqual(cookie.get("sameSite"), "Strict")
        # The token is not kept anywhere the page's scripts reach.
        stored = self.browser.execute_script(
            "return JSON.stringify(localStorage) + JSON.stringify(sessionStorage) + document.cookie")
        self.assertNotIn(self.station.operator, stored)
        ta = self.browser.find_element(By.ID, "switch-ta")
        self.assertTrue(ta.is_enabled())
        before = self.station.sim_frames().count(TA_ON)
        ta.click()
        wait_until("the TA frame at the simulator",
                   lambda: self.station.sim_frames().count(TA_ON) == before + 1)
        wait_until("the button saying on", lambda: self.text("ta-state") == "on")
        self.assertEqual(ta.get_attribute("aria-pressed"), "true")
        # The service logged it as the token's, and the live update showed it.
        self.assertIn("web[studio@127.0.0.1] · Traffic announcement on · ok",
                      self.station.read_log())
        wait_until("the transaction in the list",
                   lambda: "Traffic announcement on" in self.text("recent"))
        # By keyboard: Tab reaches the button, its focus is drawn, and Enter
        # switches it off.
        self.browser.execute_script("document.activeElement.blur()")
        # (Past the page's other controls, around to the top.)
        for _ in range(40):
            ActionChains(self.browser).send_keys(Keys.TAB).perform()
            if self.browser.execute_script("return document.activeElement.id") == "switch-ta":
                break
        self.assertEqual(self.browser.execute_script("return document.activeElement.id"),
                         "switch-ta")
        outline = self.browser.execute_script(
            "const s = getComputedStyle(document.activeElement);"
            "return [s.outlineStyle, parseFloat(s.outlineWidth)]")
        self.assertEqual(outline[0], "solid")
        self.assertGreaterEqual(outline[1], 2)
        ActionChains(self.browser).send_keys(Keys.ENTER).perform()
        wait_until("the TA off frame", lambda: TA_OFF in self.station.sim_frames())
        wait_until("the button saying off", lambda: self.text("ta-state") == "off")

    def test_3_requests_the_page_never_sends_send_nothing(self):
        self.log_in(self.station.operator)
        cookie = "corvex_session=" + self.session_cookie()["value"]
        csrf = self.browser.execute_script(
            "return fetch('/api/session').then(r => r.json()).then(j => j.csrf)")
        self.assertTrue(csrf)
        before = len(self.station.sim_frames())
        body = json.dumps({"on": True})
        rows = [
            ("another site's page", {"Origin": "https://evil.example", "X-Corvex-CSRF": csrf},
             403, "a request from another site's page is refused"),
            ("without the CSRF header", {"Origin": self.station.origin},
             403, "the session's X-Corvex-CSRF header is missing or wrong"),
            ("a wrong CSRF header", {"Origin": self.station.origin, "X-Corvex-CSRF": "x" + csrf},
             403, "the session's X-Corvex-CSRF header is missing or wrong"),
        ]
        for name, headers, status, error in rows:
            with self.subTest(name):
                headers = dict(headers, Cookie=cookie)
                headers["Content-Type"] = "application/json"
                got, _, text = self.station.request("POST", "/api/live/ta", headers, body)
                self.assertEqual((got, json.loads(text)), (status, {"error": error}))
        # The same with everything right goes through: the rows failed for
        # what they lacked.
        got, _, text = self.station.request(
            "POST", "/api/live/ta", {"Cookie": cookie, "Origin": self.station.origin,
                                     "X-Corvex-CSRF": csrf, "Content-Type": "application/json"},
            json.dumps({"on": False}))
        self.assertEqual(got, 200, text)
        self.assertEqual(json.loads(text)["state"], "off")
        self.assertEqual(len(self.station.sim_frames()), before + 3)  # ENQ, connect, TA
        # A bad body, and a token the file does not hold.
        got, _, _ = self.station.request("POST", "/api/live/ta",
                                         {"Authorization": "Bearer " + self.station.operator},
                                         "{\"on\": 1}")
        self.assertEqual(got, 400)
        got, _, _ = self.station.request("GET", "/api/status",
                                         {"Authorization": "Bearer " + new_token()})
        self.assertEqual(got, 401)
        got, _, text = self.station.request(
            "POST", "/api/live/ta", {"Authorization": "Bearer " + self.station.operator,
                                     "Content-Type": "application/json"},
            json.dumps({"on": True, "pad": "x" * 5000}))
        self.assertEqual((got, json.loads(text)),
                         (413, {"error": "the body is longer than 4096 bytes"}))
        self.assertEqual(len(self.station.sim_frames()), before + 3)

    def test_4_a_monitor_sees_and_may_not_switch(self):
        self.log_in(self.station.monitor)
        wait_until("the status shown", lambda: self.text("line-state") == "open")
        for name in ("ta", "clock", "radiotext"):
            self.assertFalse(self.browser.find_element(By.ID, "switch-" + name).is_enabled(), name)
        self.assertIn("monitor token may look, not switch", self.text("controls-reason"))
        # The disabled TA cannot hold the focus: it goes to Log out, not lost.
        self.assertEqual(self.browser.execute_script("return document.activeElement.id"),
                         "logout")
        for control in ("activate-page", "activate-button", "rt-entry", "rt-time", "rt-text",
                        "rt-button"):
            self.assertFalse(self.browser.find_element(By.ID, control).is_enabled(), control)
        before = len(self.station.sim_frames())
        for path, body, error in (
                ("/api/radiotext/1", {"text": "x", "time": 5},
                 "a monitor token may not write (RadioText entry)"),
                ("/api/psn/active", {"page": 2}, "a monitor token may not write (Make Active)")):
            with self.subTest(path):
                got, _, text = self.station.request(
                    "POST", path, {"Authorization": "Bearer " + self.station.monitor,
                                   "Content-Type": "application/json"}, json.dumps(body))
                self.assertEqual((got, json.loads(text)), (403, {"error": error}))
        got, _, text = self.station.request("POST", "/api/live/ta",
                                            {"Authorization": "Bearer " + self.station.monitor,
                                             "Content-Type": "application/json"},
                                            json.dumps({"on": True}))
        self.assertEqual((got, json.loads(text)),
                         (403, {"error": "a monitor token may not write (Traffic announcement)"}))
        # A script's token reads the status.
        got, _, text = self.station.request("GET", "/api/status",
                                            {"Authorization": "Bearer " + self.station.monitor})
        self.assertEqual(got, 200)
        self.assertEqual(json.loads(text)["line"]["state"], "open")
        self.assertEqual(len(self.station.sim_frames()), before)
        # Log out: the page shows its login, and the session's cookie is no
        # good any more, even if kept.
        cookie = "corvex_session=" + self.session_cookie()["value"]
        self.browser.find_element(By.ID, "logout").click()
        self.wait_visible("login-view")
        status, _, body = self.station.request("GET", "/api/status", {"Cookie": cookie})
        self.assertEqual((status, json.loads(body)),
                         (401, {"error": "the session has ended; log in again"}))
        wait_until("the refusal in the log", lambda: re.search(
            r"web: refused 127\.0\.0\.1 \(token nagios\): a monitor token may not write",
            self.station.read_log()))

    def test_4b_on_air_radiotext_journal_and_line(self):
        self.log_in(self.station.operator)
        wait_until("the status shown", lambda: self.text("line-state") == "open")
        # Another client's entry appears on the page without a reload.
        cli = subprocess.run(
            [sys.argv[3], "radiotext", "set", "3", "Heard from the CLI", "--time", "12",
             "--port", "unix:" + os.path.join(self.folder, "s.sock")],
            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=HANG_S)
        self.assertEqual(cli.returncode, 0, cli.stderr)
        wait_until("the CLI's entry on the page",
                   lambda: "3 (12 s): Heard from the CLI" in self.text("rt-entries"))
        # An entry edited in the page reaches the simulator as the CLI's would.
        def fill(entry, seconds, text):
            for element_id, value in (("rt-entry", str(entry)), ("rt-time", str(seconds)),
                                      ("rt-text", text)):
                field = self.browser.find_element(By.ID, element_id)
                field.clear()
                field.send_keys(value)
            self.browser.find_element(By.ID, "rt-button").click()
        fill(5, 7, "Caf\u00e9 from the page")
        wait_until("the page's entry at the simulator",
                   lambda: entry_hex(5, 7, "Caf\u00e9 from the page") in self.station.sim_frames())
        wait_until("the entry on the page",
                   lambda: "5 (7 s): Caf" in self.text("rt-entries"))
        # What the CLI refuses, the page is refused in the same words, and
        # nothing is sent.
        before = len(self.station.sim_frames())
        for text, error in (("x" * 65, "TEXT is longer than 64 characters"),
                            ("\u0142\u00f3d\u017a", "TEXT must be UTF-8 with characters of "
                                                       "Windows-1252 only")):
            with self.subTest(error):
                fill(6, 5, text)
                wait_until("the refusal shown", lambda: self.text("message") == error)
        self.assertEqual(len(self.station.sim_frames()), before)
        # Make Active: the simulator gets the page's frame, the page shows it.
        Select(self.browser.find_element(By.ID, "activate-page")).select_by_visible_text("Page 4")
        self.browser.find_element(By.ID, "activate-button").click()
        wait_until("the active page at the simulator",
                   lambda: frame_hex(0x1D, 0, b"3") in self.station.sim_frames())
        wait_until("the active page on the page", lambda: self.text("onair-active") == "page 4")
        # The journal's rows and the line as it went.
        wait_until("the journal's rows",
                   lambda: "Activate page 4" in self.text("journal-rows"))
        self.assertIn("studio@127.0.0.1", self.text("journal-rows"))
        wait_until("the line monitor's lines", lambda: "1D" in self.text("monitor"))
        monitor = self.text("monitor")
        self.assertIn("[web[studio@127.0.0.1]]", monitor)
        # The connect code masked by the service, as for its socket watchers.
        self.assertIn('02 08 00 ** ** ** ** ** 03 **  connect #00 "*****"', monitor)

    def test_5_no_sideways_scrolling_at_a_phones_width(self):
        try:
            self.browser.set_window_size(360, 740)
            self.open_page()
            self.wait_visible("login-view")
            self.assertTrue(self.no_horizontal_scroll(), "the login form scrolls sideways")
            self.log_in(self.station.operator)
            wait_until("the status shown", lambda: self.text("line-state") == "open")
            self.assertTrue(self.no_horizontal_scroll(), "the station scrolls sideways")
            # One column: the cards stand one above the other.
            lefts = self.browser.execute_script(
                "return [...document.querySelectorAll('.grid > .card')].map(c => c.offsetLeft)")
            self.assertEqual(len(set(lefts)), 1, lefts)
        finally:
            self.browser.set_window_size(1200, 900)

    def test_5a_no_breach_of_the_wcag_a_rules(self):
        self.assertTrue(os.path.exists(AXE),
                        "axe-core is missing: scripts/install-deps.sh installs it (tests/web)")
        pages = [("the login form", None), ("an operator", self.station.operator),
                 ("a monitor", self.station.monitor)]
        try:
            for page, token in pages:
                self.open_as(token)
                for scheme in ("light", "dark"):
                    with self.subTest(page=page, scheme=scheme):
                        self.color_scheme(scheme)
                        self.assertEqual(self.axe_violations(), [])
            # The login form with its error shown, and the station with a
            # failure said: texts the page adds later are checked too.
            self.open_page()
            self.wait_visible("login-view")
            field = self.browser.find_element(By.ID, "token")
            field.send_keys("not-a-token")
            field.send_keys(Keys.ENTER)
            wait_until("the refusal shown", lambda: self.text("login-error"))
            with self.subTest(page="the login refused"):
                self.assertEqual(self.axe_violations(), [])
        finally:
            self.color_scheme("light")

    def test_5b_every_control_by_tab_with_its_focus_drawn(self):
        rows = [("the login form", None, {"token", "login-button"}),
                ("an operator", self.station.operator,
                 {"logout", "switch-ta", "switch-clock", "switch-radiotext"}),
                # A monitor's switches are disabled: Tab passes them by.
                ("a monitor", self.station.monitor, {"logout"})]
        try:
            for page, token, wanted in rows:
                self.open_as(token)
                for scheme in ("light", "dark"):
                    with self.subTest(page=page, scheme=scheme):
                        self.color_scheme(scheme)
                        controls = set(self.controls())
                        self.assertTrue(wanted <= controls, controls)
                        reached = self.tab_through()
                        self.assertEqual({r[0] for r in reached}, controls)
                        for control, focused, plain, drawn, contrast in reached:
                            self.assertTrue(drawn, control + " shows no focus: " + focused)
                            self.assertNotEqual(focused, plain,
                                                control + "'s focus looks as without")
                            # A ring as faint as its background is not seen:
                            # 3:1 at least, as for any part of a control.
                            if contrast is not None:
                                self.assertGreaterEqual(contrast, 3, control + ": " + focused)
        finally:
            self.color_scheme("light")

    def test_5c_legible_at_200_percent_zoom_and_at_a_phones_width(self):
        # A window at 200 % zoom lays the page out as one half as wide at
        # twice the pixel density: that is what the browser is told.
        rows = [("a 1280 px window at 200 %", 640, 2, 2),
                ("a 1024 px window at 200 %", 512, 2, 1),
                ("a small phone", 320, 3, 1)]
        try:
            for name, width, density, columns in rows:
                self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": 700, "deviceScaleFactor": density,
                    "mobile": False})
                for page, token in (("the login form", None),
                                    ("an operator", self.station.operator)):
                    with self.subTest(window=name, page=page):
                        if token:
                            self.log_in(token)
                            wait_until("the status shown",
                                       lambda: self.text("line-state") == "open")
                            lefts = self.browser.execute_script(
                                "return [...document.querySelectorAll('.grid > .card')]"
                                ".map(c => c.getBoundingClientRect().left)")
                            self.assertEqual(len(set(lefts)), columns, lefts)
                        else:
                            self.open_page()
                            self.wait_visible("login-view")
                        self.assertEqual(self.layout_faults(), [])
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_6_the_session_ends_with_its_token(self):
        self.log_in(self.station.operator)
        wait_until("the status shown", lambda: self.text("line-state") == "open")
        cookie = "corvex_session=" + self.session_cookie()["value"]
        self.assertEqual(self.station.request("GET", "/api/status", {"Cookie": cookie})[0], 200)
        self.station.write_tokens(with_operator=False)
        self.station.corvexd.send_signal(signal.SIGHUP)
        wait_until("the tokens read again", lambda: "read again" in self.station.read_log())
        status, _, body = self.station.request("GET", "/api/status", {"Cookie": cookie})
        self.assertEqual((status, json.loads(body)),
                         (401, {"error": "the session has ended; log in again"}))
        # The page's live updates end with the session: it shows the login.
        self.wait_visible("login-view")
        self.assertIn("the sessions of the token studio ended", self.station.read_log())
        before = len(self.station.sim_frames())
        got, _, _ = self.station.request("POST", "/api/live/ta",
                                         {"Authorization": "Bearer " + self.station.operator,
                                          "Content-Type": "application/json"},
                                         json.dumps({"on": True}))
        self.assertEqual(got, 401)
        self.assertEqual(len(self.station.sim_frames()), before)
        self.station.write_tokens(with_operator=True)
        self.station.corvexd.send_signal(signal.SIGHUP)

    def test_7_a_stop_with_live_updates_open(self):
        # A script's stream, read as it comes: the status first.
        connection = http.client.HTTPSConnection("127.0.0.1", self.station.port,
                                                 context=self.station.tls, timeout=HANG_S)
        connection.request("GET", "/api/events",
                           headers={"Authorization": "Bearer " + self.station.monitor})
        response = connection.getresponse()
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Type"), "text/event-stream; charset=utf-8")
        self.assertEqual(response.readline(), b"retry: 5000\n")
        response.readline()
        self.assertEqual(response.readline(), b"event: status\n")
        self.assertTrue(response.readline().startswith(b"data: {"))
        # The page's stream is open too; the service stops all the same, at
        # once, and the streams end.
        self.log_in(self.station.operator)
        self.station.corvexd.send_signal(signal.SIGTERM)
        self.assertEqual(self.station.corvexd.wait(HANG_S), 0)
        self.assertIn("\nstopped\n", self.station.read_log())
        # The stream came to its end: the read comes back (a stream left
        # open would run into the socket's time-out and raise).
        response.read()
        connection.close()


class BehindAProxy(unittest.TestCase):
    """The page in plain http on the loopback, as a reverse proxy reaches it:
    the browser's Origin and Host are the proxy's; no request needs a
    browser here."""

    PROXY = "studio.example.net"

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="corvex-web-proxy-")
        try:
            cls.station = Station(sys.argv[1], sys.argv[2], cls.folder, tls=False)
        except Exception:
            shutil.rmtree(cls.folder, ignore_errors=True)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.station.stop()
        if os.environ.get("CORVEX_KEEP_WEB_TEST") is None:
            shutil.rmtree(cls.folder, ignore_errors=True)

    def proxied(self, method, path, body=None, **headers):
        headers = dict(headers)
        headers.setdefault("Host", self.PROXY)
        headers.setdefault("Origin", "https://" + self.PROXY)
        if body is not None:
            headers["Content-Type"] = "application/json"
            body = json.dumps(body)
        return self.station.request(method, path, headers, body)

    def test_1_a_session_through_the_proxy(self):
        status, headers, body = self.proxied("POST", "/api/login", {"token": self.station.operator})
        self.assertEqual(status, 200, body)
        self.assertNotIn("Strict-Transport-Security", headers)
        cookie = headers["Set-Cookie"]
        self.assertIn("HttpOnly", cookie)
        self.assertIn("SameSite=Strict", cookie)
        # The service cannot tell whether the proxy serves the browser over
        # TLS: no Secure flag.
        self.assertNotIn("Secure", cookie)
        session = cookie.split(";")[0]
        csrf = json.loads(body)["csrf"]
        status, _, body = self.proxied("POST", "/api/live/clock", {"on": True}, Cookie=session,
                                       **{"X-Corvex-CSRF": csrf})
        self.assertEqual(status, 200, body)
        self.assertEqual((json.loads(body)["state"], json.loads(body)["result"]), ("on", "ok"))
        # Flag 4, bank A, on, code 01: what the clock's Enable sends.
        self.assertIn("02 09 04 30 31 30 31 03 0C", self.station.sim_frames())
        # Another host behind the same proxy is another site.
        status, _, _ = self.proxied("POST", "/api/live/clock", {"on": False}, Cookie=session,
                                    Origin="https://evil.example", **{"X-Corvex-CSRF": csrf})
        self.assertEqual(status, 403)
        status, headers, body = self.proxied("POST", "/api/logout", Cookie=session,
                                             **{"X-Corvex-CSRF": csrf})
        self.assertEqual((status, json.loads(body)), (200, {"ok": True}))
        self.assertIn("Max-Age=0", headers["Set-Cookie"])
        status, _, body = self.proxied("GET", "/api/status", Cookie=session)
        self.assertEqual((status, json.loads(body)),
                         (401, {"error": "the session has ended; log in again"}))
        self.assertEqual(self.station.sim_frames().count("02 09 04 30 30 30 31 03 0D"), 0)

    def open_stream(self, token):
        connection = http.client.HTTPConnection("127.0.0.1", self.station.port, timeout=HANG_S)
        connection.request("GET", "/api/events", headers={"Authorization": "Bearer " + token})
        response = connection.getresponse()
        self.assertEqual(response.status, 200)
        self.assertEqual(response.readline(), b"retry: 5000\n")
        return connection, response

    def test_2_live_updates_bounded_per_token(self):
        # A fifth stream of one token ends its first (a reloaded page's old
        # stream); the others stay open.
        streams = [self.open_stream(self.station.monitor) for _ in range(5)]
        try:
            streams[0][1].read()  # comes back: the stream ended
            for _, response in streams[1:]:
                response.fp.raw._sock.settimeout(0.5)
                with self.assertRaises(TimeoutError):
                    response.read1(1 << 16)  # the status, then nothing: still open
                    response.read1(1 << 16)
                    response.read1(1 << 16)
        finally:
            for connection, _ in streams:
                connection.close()

    def test_9_an_address_that_guesses_waits(self):
        before = len(self.station.sim_frames())
        for _ in range(10):
            status, _, _ = self.proxied("GET", "/api/status",
                                        Authorization="Bearer " + new_token())
            self.assertEqual(status, 401)
        # Its right token too, until the oldest guess is a minute old.
        status, headers, body = self.proxied("POST", "/api/live/ta", {"on": True},
                                             Authorization="Bearer " + self.station.operator)
        self.assertEqual(
            (status, json.loads(body)),
            (429, {"error": "too many failures from this address in the last minute; "
                            "try again later"}))
        self.assertGreater(int(headers["Retry-After"]), 0)
        self.assertLessEqual(int(headers["Retry-After"]), 60)
        self.assertEqual(len(self.station.sim_frames()), before)
        wait_until("the refusals in the log", lambda: re.search(
            r"web: refused 127\.0\.0\.1: the station service does not know this token \(401\)",
            self.station.read_log()))


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    if webdriver is None or CHROMIUM is None or CHROMEDRIVER is None:
        print("skipped: needs chromium, chromium-driver and python3-selenium", file=sys.stderr)
        return SKIP
    program = unittest.main(argv=[sys.argv[0], "-v"], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
