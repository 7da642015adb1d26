#!/usr/bin/env python3
"""Generates the benchmark corpus for an unattended run.

Layout below the output folder:
  src/dNN/sNN/fileNNNN.txt  1,000 files of 400 lines in folders two levels deep; every fifth
                            line holds a tag (property tags, two custom tags, a file tag, a
                            date tag), the other lines are plain text.
  bench.mgproj              the project, its log already holding 5,000 lines
  bench_empty.mgproj        the same project with an empty log
  bench_long.mgproj         the same project with a log of --long-log-lines (50,000) lines
  subst.sed                 the same substitutions for sed, for the cp -r + sed comparison

The content is fixed by a seed, so every corpus is the same.
"""
import argparse
import os
import random

TAGS = [
    ("#TITLE#", "Benchmark Site"),
    ("#AUTHOR#", "Bench Author"),
    ("#EMAIL#", "bench@example.com"),
    ("#WEBSITE#", "https://bench.example.com"),
    ("#Product#", "Widget Deluxe"),
    ("#Motto#", "Always be generating"),
    ("#SOURCEFILEPART#", "file.txt"),
    ("#date#", "15/12/2026"),
]

WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
         "incididunt ut labore et dolore magna aliqua enim ad minim veniam quis nostrud").split()


def project_text(log_lines):
    lines = [
        "[Properties]",
        "Title=Benchmark Site",
        "Author=Bench Author",
        "Subject=Benchmark",
        "TagLine=",
        "Tags=",
        "EMail=bench@example.com",
        "Website=https://bench.example.com",
        "Copyright=Copyright (c) 2026, Bench Author",
        "Created=15/12/2026",
        "SourceDir=src/",
        "DestDir=out/",
        "Mask=*.txt",
        "CopyMask=",
        "MaintainDirs=1",
        "Overwrite=1",
        "Recurse=1",
        "TempFileOutExt=.html",
        "",
    ]
    if log_lines:
        lines.append("[Log]")
        lines.append("Count=%d" % len(log_lines))
        lines += ["%d=%s" % (i + 1, l) for i, l in enumerate(log_lines)]
        lines.append("")
    lines += [
        "[MojoTags]", "Count=2", "1=Product", "2=Motto", "",
        "[tag_Product]", "TagName=Product", "Count=1", "1=Widget Deluxe", "",
        "[tag_Motto]", "TagName=Motto", "Count=1", "1=Always be generating", "",
    ]
    return "\r\n".join(lines) + "\r\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="folder to create the corpus in")
    parser.add_argument("--files", type=int, default=1000)
    parser.add_argument("--lines", type=int, default=400)
    parser.add_argument("--log-lines", type=int, default=5000)
    parser.add_argument("--long-log-lines", type=int, default=50000)
    args = parser.parse_args()

    rng = random.Random(20261215)
    src = os.path.join(args.out, "src")
    for n in range(args.files):
        folder = os.path.join(src, "d%02d" % (n // 100), "s%02d" % (n // 10 % 10))
        os.makedirs(folder, exist_ok=True)
        out = []
        for i in range(args.lines):
            text = " ".join(rng.choice(WORDS) for _ in range(rng.randint(6, 12)))
            if i % 5 == 4:
                tag = TAGS[(n + i // 5) % len(TAGS)][0]
                text = "%s %s %s" % (text[: len(text) // 2], tag, text[len(text) // 2:])
            out.append(text)
        with open(os.path.join(folder, "file%04d.txt" % n), "w", newline="") as f:
            f.write("\n".join(out) + "\n")

    def log(count):
        return ["15/12/2026 09:%02d:%02d : Processing ... %s/d00/s00/file%04d.txt [%d of 1,000] files."
                % (i // 60 % 60, i % 60, src, i % 1000, i % 1000 + 1) for i in range(count)]
    with open(os.path.join(args.out, "bench.mgproj"), "w", newline="") as f:
        f.write(project_text(log(args.log_lines)))
    with open(os.path.join(args.out, "bench_long.mgproj"), "w", newline="") as f:
        f.write(project_text(log(args.long_log_lines)))
    with open(os.path.join(args.out, "bench_empty.mgproj"), "w", newline="") as f:
        f.write(project_text([]))
    with open(os.path.join(args.out, "subst.sed"), "w") as f:
        for tag, value in TAGS:
            f.write("s/%s/%s/gI\n" % (tag, value.replace("/", "\\/")))
    print("corpus: %d files of %d lines in %s" % (args.files, args.lines, src))


if __name__ == "__main__":
    main()
