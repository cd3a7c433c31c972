"""The four music loops. Chord roots are MIDI notes near middle C; every loop is a whole number of bars."""

MINOR = (0, 2, 3, 5, 7, 8, 10)
MAJOR = (0, 2, 4, 5, 7, 9, 11)
PHRYGIAN = (0, 1, 3, 5, 7, 8, 10)

A, B, C, D, E, F, G = 57, 59, 60, 62, 64, 65, 67
Bb, Fs = 58, 66


def _intro_drums(bar):
    rows = ["k x.......x.......", "h ..x...x...x...x."]
    if bar >= 4:
        rows.append("s ........x.......")
    if bar % 4 == 3:
        rows.append("t ............x.x.")
    return rows


def _menu_drums(bar):
    rows = ["k x.....x.x.......", "s ....x.......x...", "h x.x.x.x.x.x.x.x."]
    if bar % 8 == 7:
        rows = ["k x.....x.x.......", "s ....x.......xxxx", "h x.x.x.x.x.x....."]
    return rows


def _gameplay_drums(bar):
    rows = ["k x...x...x...x...", "s ....x.......x...", "h xxxxxxxxxxxxxxxx".replace("xxxx", "x.xx"), "o ..x...x...x...x."]
    if bar % 4 == 3:
        rows[1] = "s ....x.......x.xx"
    return rows


def _boss_drums(bar):
    rows = ["k x..x..x.x..x..x.", "s ....x.......x...", "h xxxxxxxxxxxxxxxx"]
    if bar % 4 == 3:
        rows = ["k x..x..x.x.x.x.x.", "s ....x...x.xxxxxx", "h xxxxxxxxxxxxxxxx"]
    return rows


SONGS = {
    # Calm and curious: the board powering up.
    "Intro": dict(bpm=100, key=A, scale=MINOR, seed=3, lead_from=4, lead_duty=0.5,
                  chords=[(A, "m"), (F, "M"), (C, "M"), (G, "M"), (A, "m"), (F, "M"), (C, "M"), (E, "M"),
                          (F, "M"), (G, "M"), (A, "m"), (E, "sus")],
                  bass="r.......o.......", arp=(0, 1, 2, 3, 2, 1), drums=_intro_drums),
    # Bright and bouncy, for browsing menus.
    "Menu": dict(bpm=112, key=C, scale=MAJOR, seed=5, lead_from=0, lead_duty=0.25,
                 chords=[(C, "M"), (G, "M"), (A, "m"), (F, "M"), (C, "M"), (G, "M"), (F, "M"), (G, "M"),
                         (A, "m"), (F, "M"), (C, "M"), (G, "M"), (A, "m"), (F, "M"), (G, "sus"), (G, "M")],
                 bass="r.r...o.r.r...f.", arp=(0, 1, 2, 3), drums=_menu_drums),
    # Driving minor groove for running and shooting.
    "Gameplay": dict(bpm=132, key=D, scale=MINOR, seed=11, lead_from=0, lead_duty=0.5,
                     chords=[(D, "m"), (Bb, "M"), (C, "M"), (A, "m"), (D, "m"), (Bb, "M"), (C, "M"), (C, "M"),
                             (G, "m"), (Bb, "M"), (D, "m"), (C, "M"), (G, "m"), (Bb, "M"), (A, "M"), (A, "M")],
                     bass="r.rorr.or.rorr.o", arp=(0, 2, 1, 3), drums=_gameplay_drums),
    # Tense and fast: phrygian half steps over a pounding sixteenth bass.
    "SuperBossGameplay": dict(bpm=156, key=E, scale=PHRYGIAN, seed=17, lead_from=0, lead_duty=0.25,
                              chords=[(E, "m"), (F, "M"), (E, "m"), (D, "M"), (E, "m"), (F, "M"), (G, "M"), (Fs, "dim"),
                                      (C, "M"), (B, "M"), (E, "m"), (F, "M"), (C, "M"), (B, "M"), (E, "m"), (B, "aug")],
                              bass="rrorrrorrrorrofo", arp=(0, 1, 2, 1, 3, 2), drums=_boss_drums),
}
