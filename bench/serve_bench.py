#!/usr/bin/python3
"""Figures of watch and serve: change to reload, idle processor, memory, a long watch.

  1. The sample site served (--serve) and open in headless chromium: from a source file's
     change to the reloaded page's load event (goal: 300 ms).
  2. The same on the 1,000-file benchmark corpus, with one page added (goal: the run's own
     time plus 200 ms).
  3. The corpus server left alone for --idle seconds: its processor time (goal: 0 %).
  4. A watch of the 10,000-file corpus: its memory (VmRSS, VmHWM) once the first run is done.
  5. A long watch of the 1,000-file corpus: --runs changes one after the other, each timed
     from the change to the run's closing line (run and save); the last five against the first
     five (goal: within 1.2 times), and the project file's growth.

Usage: bench/serve_bench.py [BUILD_DIR] [--idle 60] [--rounds 5] [--runs 100]
Needs chromium, chromium-driver and python3-selenium (scripts/setup.sh).
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def environment(home):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               LC_ALL="C.UTF-8")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    return env


class Program:
    """The program watching or serving a project; its output read line by line."""

    def __init__(self, program, project, home, *options):
        self.process = subprocess.Popen([program, project, "-comp", "--quiet", *options],
                                        stdout=subprocess.PIPE, text=True, bufsize=1,
                                        env=environment(home))
        self.address = None
        self.runs = 0
        self.next_run()

    def next_run(self):
        """Reads up to the next run's closing line; returns the run's own time in seconds."""
        took = None
        for line in self.process.stdout:
            if line.startswith("Serving "):
                self.address = line.split()[1]
            if "Execution finished in " in line:
                # "HH:MM:SS.mmm", the milliseconds as a count (".32" is 32 ms).
                h, m, s = line.split("Execution finished in ")[1].split(".  ")[0].split(":")
                seconds, millis = s.split(".")
                took = int(h) * 3600 + int(m) * 60 + int(seconds) + int(millis) / 1000
            if line.startswith("Problems: "):
                self.runs += 1
                return took
        raise SystemExit("the program ended")

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.process.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def memory(self):
        values = {}
        with open("/proc/%d/status" % self.process.pid) as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = value.strip()
        return values

    def stop(self):
        self.process.send_signal(signal.SIGINT)
        self.process.communicate(timeout=60)
        return self.process.returncode


def browser(folder):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--user-data-dir=" + os.path.join(folder, "chromium")):
        options.add_argument(arg)
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)


def change_to_load(driver, program, path, make_text, rounds):
    """Per round: writes the source, waits for the page, returns (change to load event, run)."""
    figures = []
    for i in range(rounds):
        marker = "marker-%d-%d" % (os.getpid(), i)
        with open(path, "w", encoding="utf-8") as f:
            f.write(make_text(marker))
        changed = time.time() * 1000
        start = time.monotonic()
        while True:
            try:
                if marker in driver.find_element("tag name", "body").text:
                    loaded = driver.execute_script(
                        "var n = performance.getEntriesByType('navigation')[0];"
                        "return n.loadEventEnd > 0 ? performance.timeOrigin + n.loadEventStart : 0")
                    if loaded:
                        break
            except Exception:
                pass
            if time.monotonic() - start > 30:
                raise SystemExit("the page did not change")
            time.sleep(0.005)
        run = program.next_run()
        figures.append((loaded - changed, (run or 0) * 1000))
        time.sleep(0.3)
    return figures


def report(name, figures, goal):
    waits = [w for w, _ in figures]
    runs = [r for _, r in figures]
    print("%-34s change to load event: median %4.0f ms (min %.0f, max %.0f); run %4.0f ms; goal %s"
          % (name, statistics.median(waits), min(waits), max(waits), statistics.median(runs), goal))


def make_corpus(folder, files):
    subprocess.run([sys.executable, os.path.join(HERE, "make_corpus.py"), folder, "--files",
                    str(files), "--log-lines", "0", "--long-log-lines", "0"],
                   check=True, stdout=subprocess.DEVNULL)
    project = os.path.join(folder, "bench_empty.mgproj")
    with open(project, encoding="utf-8", newline="") as f:
        text = f.read()
    with open(project, "w", encoding="utf-8", newline="") as f:
        f.write(text.replace("Mask=*.txt", "Mask=*.txt;*.html"))
    return project


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--idle", type=int, default=60)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--runs", type=int, default=100)
    args = parser.parse_args()
    program_path = os.path.realpath(os.path.join(args.build, "mivotextgen"))

    with tempfile.TemporaryDirectory() as folder:
        home = os.path.join(folder, "home")
        driver = browser(folder)
        try:
            # 1. The sample.
            site = os.path.join(folder, "site")
            shutil.copytree(os.path.join(ROOT, "examples", "website"), site,
                            ignore=shutil.ignore_patterns("output"))
            template = os.path.join(site, "src", "about.mgTemplate")
            with open(template, encoding="utf-8") as f:
                original = f.read()
            sample = Program(program_path, os.path.join(site, "website.mgproj"), home, "--serve")
            driver.get(sample.address + "about.html")
            report("sample site", change_to_load(
                driver, sample, template, lambda m: original.replace("</main>", "<p>%s</p></main>" % m),
                args.rounds), "300 ms")
            sample.stop()

            # 2. and 3. The 1,000-file corpus.
            corpus = os.path.join(folder, "corpus")
            project = make_corpus(corpus, 1000)
            page = os.path.join(corpus, "src", "index.html")
            with open(page, "w") as f:
                f.write("<html><body><p>#TITLE#</p></body></html>\n")
            served = Program(program_path, project, home, "--serve")
            driver.get(served.address + "index.html")
            report("1,000-file corpus", change_to_load(
                driver, served, page, lambda m: "<html><body><p>#TITLE# %s</p></body></html>\n" % m,
                args.rounds), "run + 200 ms")
            driver.get("about:blank")
            if args.idle:
                before = served.cpu_seconds()
                time.sleep(args.idle)
                used = served.cpu_seconds() - before
                print("%-34s %.2f s of processor in %d s: %.2f %% (goal 0 %%)"
                      % ("idle server", used, args.idle, 100 * used / args.idle))
            served.stop()
        finally:
            driver.quit()

        # 4. Memory while watching the 10,000-file corpus.
        large = os.path.join(folder, "large")
        watch = Program(program_path, make_corpus(large, 10000), home, "--watch")
        memory = watch.memory()
        print("%-34s VmRSS %s, VmHWM %s" % ("watching 10,000 files", memory.get("VmRSS"), memory.get("VmHWM")))
        watch.stop()
        shutil.rmtree(large)

        # 5. A long watch.
        shutil.rmtree(corpus)
        project = make_corpus(corpus, 1000)
        source = os.path.join(corpus, "src", "d00", "s00", "file0000.txt")
        long_watch = Program(program_path, project, home, "--watch")
        times = []
        for i in range(args.runs):
            with open(source, "a") as f:
                f.write("line %d\n" % i)
            start = time.monotonic()
            long_watch.next_run()
            times.append((time.monotonic() - start) * 1000)
        size = os.path.getsize(project)
        long_watch.stop()
        first = statistics.mean(times[:5])
        last = statistics.mean(times[-5:])
        print("%-34s first five %.0f ms, last five %.0f ms: %.2f times (goal 1.2); project file %.1f MB"
              % ("%d runs of one watch" % args.runs, first, last, last / first, size / 1e6))


if __name__ == "__main__":
    main()
