#!/usr/bin/env python3
# Draws every icon of the program. The windows' icons are small SVGs rendered to PNG (22 and 44
# pixels) with ImageMagick, because Qt loads PNG without its SVG plugin: the main window's in
# src/ui/icons, the editor's (in the same style) in src/ui/editor/icons. The desktop icons of
# the install (the program's and the project file's) are then rendered from the main window's
# pictures in the hicolor sizes a desktop asks for, into packaging/icons, with rsvg-convert
# (librsvg2-bin). Run after changing a picture; the PNGs are kept in the repository so that a
# build needs no SVG renderer.
import os, subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main_window_icons():
    B="#3465a4"; G="#4e9a06"; R="#cc0000"; Y="#edd400"; YD="#c4a000"; GR="#555753"
    def page(extra_lines=False, dashed=False):
        s = f'<path d="M4.5 1.5h8l4 4v15h-12z" fill="#ffffff" stroke="{GR}" stroke-width="1"/><path d="M12.5 1.5v4h4" fill="none" stroke="{GR}" stroke-width="1"/>'
        if extra_lines:
            d = ' stroke-dasharray="2,1"' if dashed else ''
            for y in (8,11,14,17):
                s += f'<path d="M6.5 {y}.5h8" stroke="#888a85" stroke-width="1"{d}/>'
        return s
    def plus(cx=16, cy=16, c=G):
        return f'<circle cx="{cx}" cy="{cy}" r="5" fill="{c}" stroke="none"/><path d="M{cx-3} {cy}h6M{cx} {cy-3}v6" stroke="#fff" stroke-width="2"/>'
    def folder(fill=Y, stroke=YD):
        return f'<path d="M1.5 4.5h7l2 2h10v13h-19z" fill="{fill}" stroke="{stroke}" stroke-width="1"/><path d="M1.5 8.5h19" stroke="{stroke}" stroke-width="1"/>'
    def floppy(x=0,y=0,s=1.0):
        return (f'<g transform="translate({x} {y}) scale({s})"><path d="M2.5 2.5h14l3 3v14h-17z" fill="{B}" stroke="#204a87" stroke-width="1"/>'
                f'<rect x="6" y="3" width="9" height="6" fill="#eeeeec" stroke="none"/><rect x="12" y="4" width="2" height="4" fill="{B}" stroke="none"/>'
                f'<rect x="5" y="12" width="12" height="7" fill="#ffffff" stroke="none"/></g>')
    def pencil(x=0,y=0):
        return f'<g transform="translate({x} {y})"><path d="M8 20l1-4 9-9 3 3-9 9z" fill="{Y}" stroke="#8f5902" stroke-width="1"/><path d="M8 20l1-4 3 3z" fill="#2e3436" stroke="none"/></g>'
    def circle(c=B): return f'<circle cx="11" cy="11" r="9.5" fill="{c}" stroke="#204a87" stroke-width="1"/>'
    def clock(cx=15, cy=15, r=6):
        return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff" stroke="{B}" stroke-width="1.5"/><path d="M{cx} {cy-r+2}v{r-2}h{r-2.5}" fill="none" stroke="{B}" stroke-width="1.5"/>'
    def lens(cx=13, cy=13):
        return f'<circle cx="{cx}" cy="{cy}" r="4.5" fill="#dbe7f5" stroke="{GR}" stroke-width="1.8"/><path d="M{cx+3.2} {cy+3.2}l4 4" stroke="{GR}" stroke-width="2.5"/>'
    def arrow_right(y=15, c=G):
        return f'<path d="M9 {y-2}h6v-3l5 5-5 5v-3h-6z" fill="{c}" stroke="#2d5f04" stroke-width="0.8"/>'
    icons = {
     "new": page() + plus(),
     "open": f'<path d="M1.5 4.5h7l2 2h9v4h-18z" fill="{YD}" stroke="#8f5902" stroke-width="1"/><path d="M1.5 19.5l3-9h17l-3 9z" fill="{Y}" stroke="#8f5902" stroke-width="1"/>',
     "save": floppy(),
     "save_as": floppy(0,0,0.85) + pencil(0,0),
     "properties": page(True) + f'<circle cx="16" cy="16" r="5" fill="{B}" stroke="none"/><path d="M16 15v4M16 12.5v1" stroke="#fff" stroke-width="2"/>',
     "export": page(True) + arrow_right(),
     "about": circle() + '<path d="M11 9v8M11 5v2" stroke="#fff" stroke-width="2.5"/>',
     "help": circle() + '<path d="M7.5 8.5c0-4.8 7.2-4.8 7.2-0.3 0 2.6-3.7 2.4-3.7 5.6" fill="none" stroke="#fff" stroke-width="2.2"/><path d="M11 15.3v2.7" stroke="#fff" stroke-width="2.6"/>',
     "editor": page(True) + pencil(0,0),
     "go": f'<path d="M5 2.5l14 8.5-14 8.5z" fill="{G}" stroke="#2d5f04" stroke-width="1" stroke-linejoin="round"/>',
     "stop": f'<rect x="3.5" y="3.5" width="15" height="15" rx="2" fill="{R}" stroke="#a40000" stroke-width="1"/>',
     "new_template": page(True, True) + plus(),
     "save_template": page(True, True) + floppy(7,7,0.65),
     "view_last": page(True) + clock(),
     "view_log": page(True) + lens(14,14),
     "clear": page(True) + f'<circle cx="16" cy="16" r="5" fill="{R}" stroke="none"/><path d="M13.5 13.5l5 5M18.5 13.5l-5 5" stroke="#fff" stroke-width="2"/>',
     "save_log": page(True) + floppy(7,7,0.65),
     "folder_destination": folder() + f'<path d="M6 13.5h5v-3l5 4-5 4v-3h-5z" fill="{G}" stroke="#2d5f04" stroke-width="0.8"/>',
     "folder_source": folder() + f'<path d="M16 13.5h-5v-3l-5 4 5 4v-3h5z" fill="{B}" stroke="#204a87" stroke-width="0.8"/>',
     "recent": clock(11, 11, 9),
     "fill": f'<rect x="1.5" y="6.5" width="19" height="9" rx="1" fill="#fff" stroke="{GR}" stroke-width="1"/><path d="M4 11h9" stroke="{B}" stroke-width="2"/><path d="M13 8l4 3-4 3z" fill="{B}" stroke="none"/>',
     "mask": f'<path d="M2 3.5h18l-7 8v7l-4 2v-9z" fill="{B}" stroke="#204a87" stroke-width="1" stroke-linejoin="round"/>',
     "browse": folder() + '<circle cx="7" cy="14" r="1.3" fill="#2e3436"/><circle cx="11" cy="14" r="1.3" fill="#2e3436"/><circle cx="15" cy="14" r="1.3" fill="#2e3436"/>',
     "project": page() + f'<path d="M8 9l-1 9M12 9l-1 9M6 12h8M5.5 15h8" stroke="{B}" stroke-width="1.3"/>',
     "exit": f'<path d="M3.5 2.5h10v17h-10z" fill="#eeeeec" stroke="{GR}" stroke-width="1"/><path d="M9 11h7v-3l5 3-5 3v-3" fill="{R}" stroke="#a40000" stroke-width="1" stroke-linejoin="round"/>',
     "settings": '<path d="M16.77 9.34L20.84 9.21L20.84 12.79L16.77 12.66z" fill="#555753" stroke="none"/><path d="M16.25 13.90L19.22 16.69L16.69 19.22L13.90 16.25z" fill="#555753" stroke="none"/><path d="M12.66 16.77L12.79 20.84L9.21 20.84L9.34 16.77z" fill="#555753" stroke="none"/><path d="M8.10 16.25L5.31 19.22L2.78 16.69L5.75 13.90z" fill="#555753" stroke="none"/><path d="M5.23 12.66L1.16 12.79L1.16 9.21L5.23 9.34z" fill="#555753" stroke="none"/><path d="M5.75 8.10L2.78 5.31L5.31 2.78L8.10 5.75z" fill="#555753" stroke="none"/><path d="M9.34 5.23L9.21 1.16L12.79 1.16L12.66 5.23z" fill="#555753" stroke="none"/><path d="M13.90 5.75L16.69 2.78L19.22 5.31L16.25 8.10z" fill="#555753" stroke="none"/>' + f'<circle cx="11" cy="11" r="6.5" fill="{GR}" stroke="none"/><circle cx="11" cy="11" r="2.8" fill="#fff" stroke="none"/>',
     "mivotextgen": f'<rect x="1.5" y="1.5" width="19" height="19" rx="3" fill="{B}" stroke="#204a87" stroke-width="1"/><path d="M8.5 5l-1.5 12M14 5l-1.5 12M5 9h12.5M4.5 13.5h12.5" stroke="#fff" stroke-width="1.8"/>',
    }
    return icons


def editor_icons():
    B="#3465a4"; BD="#204a87"; G="#4e9a06"; R="#cc0000"; Y="#edd400"; YD="#c4a000"; GR="#555753"
    def page(x=4.5, y=1.5, w=12, h=19, lines=True):
        s = f'<path d="M{x} {y}h{w-4}l4 4v{h-4}h-{w}z" fill="#ffffff" stroke="{GR}" stroke-width="1"/>'
        if lines:
            for ly in range(int(y) + 6, int(y + h) - 2, 3):
                s += f'<path d="M{x+2} {ly}.5h{w-4}" stroke="#888a85" stroke-width="1"/>'
        return s
    def lens(cx=9, cy=9, r=5.5):
        return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#dbe7f5" stroke="{GR}" stroke-width="1.8"/>'
                f'<path d="M{cx+r*0.7} {cy+r*0.7}l5 5" stroke="{GR}" stroke-width="3" stroke-linecap="round"/>')
    def curved(flip=False):
        t = ' transform="translate(22 0) scale(-1 1)"' if flip else ''
        return (f'<g{t}><path d="M18 17c0-6-4-9-10-9" fill="none" stroke="{B}" stroke-width="3"/>'
                f'<path d="M9 3l-6 5 6 5z" fill="{B}" stroke="{BD}" stroke-width="0.8" stroke-linejoin="round"/></g>')
    def badge(c, minus=False):
        s = f'<circle cx="16" cy="16" r="5" fill="{c}" stroke="none"/><path d="M13 16h6" stroke="#fff" stroke-width="2"/>'
        return s if minus else s + '<path d="M16 13v6" stroke="#fff" stroke-width="2"/>'
    icons = {
     "cut": (f'<path d="M6 2l9 12M16 2l-9 12" stroke="{GR}" stroke-width="1.8"/>'
             f'<circle cx="6" cy="17" r="3.2" fill="none" stroke="{R}" stroke-width="2"/>'
             f'<circle cx="16" cy="17" r="3.2" fill="none" stroke="{R}" stroke-width="2"/>'),
     "copy": page(2.5, 1.5, 11, 14) + page(8.5, 6.5, 11, 14),
     "paste": (f'<rect x="2.5" y="3.5" width="14" height="17" rx="1" fill="{YD}" stroke="#8f5902" stroke-width="1"/>'
               f'<rect x="6.5" y="1.5" width="6" height="4" rx="1" fill="#babdb6" stroke="{GR}" stroke-width="1"/>'
               + page(9.5, 8.5, 10, 12)),
     "undo": curved(),
     "redo": curved(True),
     "find": lens(),
     "replace": page(1.5, 1.5, 12, 17) + lens(13, 13, 4.5),
     "find_again": lens(8, 8, 5) + f'<path d="M17 3v9h-3l4.5 5 4.5-5h-3v-9z" fill="{G}" stroke="#2d5f04" stroke-width="0.8" transform="translate(-2 0)"/>',
     "plate_add": page(lines=True) + badge(G),
     "plate_delete": page(lines=True) + badge(R, True),
    }
    return icons


def draw(folder, icons):
    os.makedirs(folder, exist_ok=True)
    for name, body in icons.items():
        svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="22" height="22" viewBox="0 0 22 22">{body}</svg>\n'
        p = os.path.join(folder, name + ".svg")
        open(p, "w").write(svg)
        subprocess.run(["convert", "-background", "none", "-density", "96", p, "-define", "png:color-type=6", "-depth", "8", os.path.join(folder, name + ".png")], check=True)
        subprocess.run(["convert", "-background", "none", "-density", "192", p, "-resize", "44x44", "-depth", "8", os.path.join(folder, name + "@2x.png")], check=True)
    return len(icons)


def desktop_icons(pictures, out):
    for size in (16, 22, 24, 32, 48, 64, 128, 256):
        folder = os.path.join(out, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        for svg, png in (("mivotextgen.svg", "mivotextgen.png"),
                         ("project.svg", "application-x-mivotextgen-project.png")):
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                            os.path.join(folder, png), os.path.join(pictures, svg)], check=True)


main_folder = os.path.join(ROOT, "src", "ui", "icons")
print(draw(main_folder, main_window_icons()))
print(draw(os.path.join(ROOT, "src", "ui", "editor", "icons"), editor_icons()))
desktop_icons(main_folder, os.path.join(ROOT, "packaging", "icons"))
