#!/usr/bin/python3
"""Live reload in a real browser: headless chromium driven by selenium.

Serves a copy of the sample site with `PROJECT -comp --serve`, opens its page, edits a
source and waits for the new text; then breaks an include, waits for the error overlay, mends
it and waits for the overlay to go; last, stops the server, starts it again on its port and
waits for the page to load from it. With --screenshot FILE the overlay is also saved as a
picture of the browser's window.

Usage: live_reload_browser.py PROGRAM SAMPLE_FOLDER [--screenshot FILE]
Exit status 77 (skipped) when chromium, chromedriver or selenium is missing.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    print("selenium is missing (python3-selenium)")
    sys.exit(77)

CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")
RELOAD_LIMIT = 2.0  # seconds from the edit to the new text on the page


def start_server(program, project, home, *options):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               LC_ALL="C.UTF-8")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    server = subprocess.Popen([program, project, "-comp", "--quiet", *(options or ["--serve"])],
                              stdout=subprocess.PIPE, text=True, env=env)
    address = None
    for line in server.stdout:
        if line.startswith("Serving "):
            address = line.split()[1]
        if line.startswith("Problems: "):
            break
    if not address:
        server.kill()
        sys.exit("the program did not say where it serves")
    return server, address


def browser(folder):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--window-size=1000,700", "--user-data-dir=" + os.path.join(folder, "chromium")):
        options.add_argument(arg)
    return webdriver.Chrome(service=Service(DRIVER), options=options)


def wait_until(what, check, limit):
    start = time.monotonic()
    while time.monotonic() - start < limit:
        try:
            if check():
                return time.monotonic() - start
        except Exception:  # the page is between two loads
            pass
        time.sleep(0.02)
    sys.exit("FAILED: %s not within %.1f s" % (what, limit))


def edit(path, old, new):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if old not in text:
        sys.exit("FAILED: %s does not hold %r" % (path, old))
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace(old, new))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("sample")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    if not CHROMIUM or not DRIVER:
        print("chromium or chromedriver is missing")
        return 77

    with tempfile.TemporaryDirectory() as folder:
        site = os.path.join(folder, "site")
        shutil.copytree(args.sample, site, ignore=shutil.ignore_patterns("output"))
        home = os.path.join(folder, "home")
        server, address = start_server(args.program, os.path.join(site, "website.mgproj"), home)
        driver = browser(folder)
        try:
            template = os.path.join(site, "src", "index.mgTemplate")
            driver.get(address + "index.html")
            wait_until("the first page", lambda: "Opening hours" in driver.find_element("tag name", "body").text, 5)

            edit(template, "<h3>Opening hours</h3>", "<h3>Opening hours, changed in the editor</h3>")
            took = wait_until("the edited text",
                              lambda: "changed in the editor" in driver.find_element("tag name", "body").text,
                              RELOAD_LIMIT)
            print("edited text shown after %.0f ms" % (took * 1000))

            overlay = "return document.getElementById('mivotextgen-problems')"
            edit(template, "#INCLUDE=src/parts/footer.mgInc#", "#INCLUDE=src/parts/footer-gone.mgInc#")
            # The page loaded again (its footer went with the include) and shows the error.
            wait_until("the error overlay on the page without its footer",
                       lambda: "footer-gone.mgInc" in driver.execute_script(overlay + ".textContent")
                       and "Generated on" not in driver.find_element("tag name", "body").text,
                       RELOAD_LIMIT)
            print("overlay: " + driver.execute_script(overlay + ".textContent"))
            if args.screenshot:
                time.sleep(0.2)
                driver.save_screenshot(args.screenshot)

            # A page opened while the error stands shows it as well.
            driver.get(address + "about.html")
            wait_until("the overlay on another page", lambda: driver.execute_script(overlay) is not None, 5)

            edit(template, "#INCLUDE=src/parts/footer-gone.mgInc#", "#INCLUDE=src/parts/footer.mgInc#")
            wait_until("the overlay to go and the footer to come back",
                       lambda: driver.execute_script(overlay) is None
                       and "Generated on" in driver.find_element("tag name", "body").text,
                       RELOAD_LIMIT)
            print("overlay gone after the clean run")

            # The server goes and comes back on its port: the page finds it and loads again.
            loaded = driver.execute_script("return performance.timeOrigin")
            server.send_signal(signal.SIGINT)
            server.wait(10)
            port = address.rstrip("/").rsplit(":", 1)[1]
            server, _ = start_server(args.program, os.path.join(site, "website.mgproj"), home,
                                     "--serve=" + port)
            wait_until("the page to load again from the new server",
                       lambda: driver.execute_script("return performance.timeOrigin") != loaded, 5)
            print("reloaded from the server that came back")
        finally:
            driver.quit()
            server.send_signal(signal.SIGINT)
            status = server.wait(10)
        if status != 0:
            sys.exit("FAILED: the program ended with %d after SIGINT" % status)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
