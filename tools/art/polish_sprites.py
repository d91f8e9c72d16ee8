#!/usr/bin/env python3
"""Draws the map's top bar art: the bar itself and the rounded chips behind lives and gems.

Writes self-contained SVGs (gradients, no filters) to assets/Sprites/Polish/.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sprites", "Polish")


def top_bar():
    # A deep violet strip with a soft gloss and a gold rim along its lower edge; it is stretched
    # sideways to the screen's width, so it only varies from top to bottom.
    return """<svg xmlns="http://www.w3.org/2000/svg" width="512" height="128" viewBox="0 0 512 128">
<defs>
<linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#2c1656"/><stop offset="0.7" stop-color="#46237e"/><stop offset="1" stop-color="#3a1c6a"/>
</linearGradient>
<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ffffff" stop-opacity="0.22"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ffe9a0"/><stop offset="1" stop-color="#c8861e"/>
</linearGradient>
<linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#000000" stop-opacity="0.35"/><stop offset="1" stop-color="#000000" stop-opacity="0"/>
</linearGradient>
</defs>
<rect x="0" y="0" width="512" height="108" fill="url(#body)"/>
<rect x="0" y="0" width="512" height="46" fill="url(#gloss)"/>
<rect x="0" y="104" width="512" height="8" fill="url(#rim)"/>
<rect x="0" y="112" width="512" height="16" fill="url(#shade)"/>
</svg>
"""


def chip():
    # A rounded slot, darker than the bar, for a value with its icon at the left end.
    return """<svg xmlns="http://www.w3.org/2000/svg" width="300" height="84" viewBox="0 0 300 84">
<defs>
<linearGradient id="edge" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ffe08a"/><stop offset="1" stop-color="#b3711a"/>
</linearGradient>
<linearGradient id="well" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#140a2c"/><stop offset="1" stop-color="#2b1650"/>
</linearGradient>
<linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ffffff" stop-opacity="0.16"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
</linearGradient>
</defs>
<rect x="2" y="2" width="296" height="80" rx="40" ry="40" fill="url(#edge)"/>
<rect x="7" y="7" width="286" height="70" rx="35" ry="35" fill="url(#well)"/>
<rect x="20" y="10" width="260" height="26" rx="13" ry="13" fill="url(#shine)"/>
</svg>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, svg in (("top_bar.svg", top_bar()), ("chip.svg", chip())):
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(svg)


if __name__ == "__main__":
    main()
