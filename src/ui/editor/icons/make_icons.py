# Draws the editor's bundled icons, in the style of the main window's (see
# src/ui/icons/make_icons.py): small SVGs rendered to PNG (22 and 44 pixels) with ImageMagick.
# Run after changing a picture.
import os, subprocess
out = os.path.dirname(os.path.abspath(__file__))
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
for name, body in icons.items():
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="22" height="22" viewBox="0 0 22 22">{body}</svg>\n'
    p = os.path.join(out, name + ".svg")
    open(p, "w").write(svg)
    subprocess.run(["convert", "-background", "none", "-density", "96", p, "-define", "png:color-type=6", "-depth", "8", os.path.join(out, name + ".png")], check=True)
    subprocess.run(["convert", "-background", "none", "-density", "192", p, "-resize", "44x44", "-depth", "8", os.path.join(out, name + "@2x.png")], check=True)
print(len(icons))
