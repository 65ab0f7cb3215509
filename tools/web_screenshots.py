#!/usr/bin/python3
"""Pictures of the station's web page for docs/, made again whenever the
page changes.

corvexd runs over the simulator with its page at https://127.0.0.1, as in
the browser test (tests/e2e/web_browser_test.py, whose station and
certificates this uses); corvex-cli reads everything through it and sets two
RadioText entries and the active page; an operator logs in in headless Chromium and
switches TA on, and the whole page is taken at a desktop's and a phone's
width, light and dark:

  docs/screenshot-web-desktop-light.png   docs/screenshot-web-desktop-dark.png
  docs/screenshot-web-phone-light.png     docs/screenshot-web-phone-dark.png
  docs/screenshot-web-login.png

Usage: tools/web_screenshots.py [--build DIR] [--out DIR]
  --build DIR   where corvexd, corvex-cli and corvex-encoder-sim were built
                (default build; run `ninja corvexd corvex-cli corvex-encoder-sim`
                there first)
  --out DIR     where the pictures go (default docs)
Needs Debian's chromium, chromium-driver and python3-selenium
(scripts/install-deps.sh).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import web_browser_test as rig  # noqa: E402  (the browser test's station)

# The widths the pictures show: a desktop window and a phone.
WINDOWS = {"desktop": (1200, 800), "phone": (390, 844)}


def browser_for(folder, spki):
    options = rig.webdriver.ChromeOptions()
    options.binary_location = rig.CHROMIUM
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--hide-scrollbars",
                     "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", "--no-pings",
                     "--user-data-dir=" + os.path.join(folder, "chromium"),
                     "--ignore-certificate-errors-spki-list=" + spki,
                     "--window-size=1200,800", "--force-device-scale-factor=1"):
        options.add_argument(argument)
    browser = rig.webdriver.Chrome(service=rig.Service(rig.CHROMEDRIVER), options=options)
    browser.set_page_load_timeout(rig.HANG_S)
    return browser


def take(browser, width, height, scheme, path):
    """The whole page, however long, at WIDTH css pixels."""
    browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": scheme}]})
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    full = browser.execute_script("return document.documentElement.scrollHeight")
    browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": max(height if width > 600 else 0, full),
        "deviceScaleFactor": 1, "mobile": False})
    browser.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
    with open(path, "wb") as f:
        f.write(browser.get_screenshot_as_png())
    print(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs"))
    args = parser.parse_args()
    corvexd = os.path.join(args.build, "src", "station", "corvexd")
    sim = os.path.join(args.build, "tools", "encoder-sim", "corvex-encoder-sim")
    for program in (corvexd, sim):
        if not os.access(program, os.X_OK):
            sys.exit("%s is missing: build corvexd and corvex-encoder-sim first" % program)
    if rig.webdriver is None or rig.CHROMIUM is None or rig.CHROMEDRIVER is None:
        sys.exit("needs chromium, chromium-driver and python3-selenium")
    folder = tempfile.mkdtemp(prefix="corvex-web-pictures-")
    station = rig.Station(corvexd, sim, folder)
    browser = None
    try:
        # What a station holds on an ordinary day: a Read All through the
        # service tells its record every section, and the now-playing text
        # and the active page are set as the studio would set them.
        cli = os.path.join(args.build, "src", "cli", "corvex-cli")
        through = ["--port", "unix:" + os.path.join(folder, "s.sock")]
        for command in (["read-all", os.path.join(folder, "station.cvx")],
                        ["radiotext", "set", "1", "Now playing: Morning Show with Anna"],
                        ["radiotext", "set", "2", "Traffic and weather every 30 minutes"],
                        ["radiotext", "on"],
                        ["activate-page", "1"]):
            subprocess.run([cli] + through + command, check=True, stdout=subprocess.DEVNULL,
                           stdin=subprocess.DEVNULL, timeout=rig.HANG_S)
        browser = browser_for(folder, station.spki)
        wait_until = rig.wait_until
        browser.get(station.origin + "/")
        wait_until("the login form", lambda: browser.find_element(
            rig.By.ID, "login-view").is_displayed())
        take(browser, 1200, 560, "light", os.path.join(args.out, "screenshot-web-login.png"))
        browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        field = browser.find_element(rig.By.ID, "token")
        field.send_keys(station.operator)
        field.send_keys(rig.Keys.ENTER)
        text = lambda id: browser.find_element(rig.By.ID, id).text  # noqa: E731
        wait_until("the line open", lambda: text("line-state") == "open")
        # TA on, so that the pictures show a switch on and a transaction.
        browser.find_element(rig.By.ID, "switch-ta").click()
        wait_until("TA on", lambda: text("ta-state") == "on")
        wait_until("the transaction listed", lambda: "Traffic announcement on" in text("recent"))
        for window, (width, height) in WINDOWS.items():
            for scheme in ("light", "dark"):
                take(browser, width, height, scheme,
                     os.path.join(args.out, "screenshot-web-%s-%s.png" % (window, scheme)))
    finally:
        if browser is not None:
            browser.quit()
        station.stop()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
