"""Every sound effect of the game, one small recipe each, keyed by the clip name the game plays."""

from synth import (RATE, adsr, concat, decay, gain, highpass, lowpass, midi_hz, mix, noise, rng, silence,
                   sweep_lowpass, tone, tremolo)


def blip(note, seconds, kind="square", duty=0.25, fall=None, level=1.0):
    """One short chip note that dies away; `fall` shortens its decay."""
    return gain(decay(tone(seconds, midi_hz(note), kind=kind, duty=duty), fall or seconds), level)


def arpeggio(notes, step, hold=None, kind="square", duty=0.25, level=1.0):
    hold = hold or step * 2
    return mix([(i * step, blip(n, hold, kind, duty, level=level)) for i, n in enumerate(notes)])


def thump(f0=150, f1=40, seconds=0.25):
    return decay(tone(seconds, f0, f1, kind="sine"), seconds)


def burst(seconds, cutoff, hold_hz=None, level=1.0):
    return gain(decay(lowpass(noise(seconds, hold_hz), cutoff), seconds), level)


def take():
    return concat(arpeggio([76, 80, 83, 88, 92], 0.035, 0.12, duty=0.25), silence(0.05))


def damage():
    return mix([(0, gain(thump(180, 45, 0.35), 1.2)), (0, burst(0.2, 900, level=0.6)),
                (0, gain(decay(tone(0.25, 110, 70, duty=0.5), 0.25), 0.35))])


def win():
    notes = [72, 76, 79, 84, 88, 91]
    chord = mix([(0, blip(n, 0.9, duty=0.5, level=0.4)) for n in (84, 88, 91)])
    return mix([(0, arpeggio(notes, 0.08, 0.2)), (0.48, chord)])


def win_game():
    melody = [(0, 67, 0.15), (0.16, 72, 0.15), (0.32, 76, 0.15), (0.48, 79, 0.4), (0.96, 76, 0.15),
              (1.12, 79, 0.6), (1.8, 84, 1.2)]
    lead = [(t, gain(adsr(tone(d, midi_hz(n), duty=0.5, vibrato=(6, 0.15)), 0.005, 0.08, 0.7, 0.08), 0.5)) for t, n, d in melody]
    harmony = [(t, gain(adsr(tone(d, midi_hz(n - 5), duty=0.25), 0.005, 0.08, 0.6, 0.08), 0.25)) for t, n, d in melody]
    bass = [(t, gain(adsr(tone(0.3, midi_hz(n), kind="triangle")), 0.6)) for t, n in ((0, 48), (0.48, 55), (0.96, 52), (1.12, 55), (1.8, 48))]
    drums = [(t, burst(0.15, 4000, level=0.3)) for t in (0, 0.48, 0.96, 1.12, 1.8)]
    sparkle = [(1.8 + i * 0.06, blip(96 + (i % 3) * 4, 0.1, level=0.2)) for i in range(12)]
    return mix(lead + harmony + bass + drums + sparkle + [(1.8, gain(thump(120, 50, 0.6), 0.7))])


def lose_game():
    notes = [(0, 67), (0.3, 66), (0.6, 65)]
    parts = [(t, gain(adsr(tone(0.28, midi_hz(n), duty=0.5), 0.005, 0.05, 0.7, 0.05), 0.5)) for t, n in notes]
    parts.append((0.9, gain(decay(tone(1.2, midi_hz(64), midi_hz(58), duty=0.5, vibrato=(5, 0.4)), 1.2), 0.55)))
    parts.append((0.9, gain(decay(tone(1.2, midi_hz(40), kind="triangle"), 1.2), 0.6)))
    return mix(parts)


def click():
    return mix([(0, gain(decay(tone(0.05, 1800, 1200, duty=0.5), 0.035), 0.6)), (0, burst(0.008, 8000, level=0.5)),
                (0.012, gain(decay(tone(0.03, 2600, duty=0.5), 0.02), 0.25))])


def jump():
    return adsr(tone(0.16, 280, 880, duty=0.25), 0.003, 0.04, 0.7, 0.06)


def hit():
    return mix([(0, burst(0.08, 5000)), (0, gain(decay(tone(0.12, 420, 180, duty=0.5), 0.12), 0.6))])


def hit_tree():
    knock = decay(tone(0.18, 240, 200, kind="triangle"), 0.12)
    return mix([(0, knock), (0, gain(decay(lowpass(highpass(noise(0.05), 500), 2000), 0.05), 0.6)),
                (0.07, gain(knock, 0.4))])


def run():
    steps = [(i * 0.125, gain(decay(lowpass(noise(0.05), 1800 + 400 * (i % 2)), 0.045), 0.6 + 0.15 * (i % 2))) for i in range(4)]
    return mix(steps, length=int(0.5 * RATE))


def cure():
    shimmer = tremolo(mix([(i * 0.07, blip(n, 0.5, kind="sine", level=0.5)) for i, n in enumerate([72, 76, 79, 83, 86, 88, 91])]), 14, 0.4)
    return mix([(0, shimmer), (0, gain(adsr(tone(0.7, midi_hz(60), midi_hz(72), kind="triangle"), 0.05, 0.1, 0.6, 0.3), 0.35))])


def yahoo():
    ya = adsr(tone(0.2, 330, 620, duty=0.35, vibrato=(7, 0.3)), 0.01, 0.05, 0.8, 0.05)
    hoo = adsr(tone(0.42, 700, 440, duty=0.35, vibrato=(7, 0.5)), 0.01, 0.1, 0.8, 0.15)
    return lowpass(concat(ya, silence(0.03), hoo), 3000)


def die():
    fall = decay(tone(1.0, 820, 70, duty=0.5, vibrato=(9, 1.0)), 1.0)
    return mix([(0, gain(fall, 0.7)), (0.65, burst(0.5, 1200, hold_hz=2000, level=0.5))])


def shoot():
    return decay(tone(0.13, 1400, 280, duty=0.5), 0.13)


def electron_shoot():
    return mix([(0, gain(decay(tone(0.09, 2200, 700, kind="sine"), 0.09), 0.8)),
                (0, gain(decay(tone(0.09, 1100, 350, duty=0.125), 0.08), 0.4)), (0, burst(0.01, 9000, level=0.4))])


def squish_water():
    bubbles = [(t, gain(decay(tone(0.06, f, f * 1.8, kind="sine"), 0.06), 0.7))
               for t, f in ((0, 300), (0.05, 420), (0.11, 360), (0.17, 520), (0.24, 460))]
    return mix(bubbles + [(0, burst(0.3, 700, level=0.5))])


def squish_sand():
    grains = noise(0.32, hold_hz=6000)
    gated = [v * (1 if (i // 350) % 3 else 0.2) for i, v in enumerate(grains)]
    return decay(lowpass(highpass(gated, 800), 3500), 0.32)


def explosion():
    roar = decay(sweep_lowpass(noise(1.3, hold_hz=9000), 5000, 150), 1.3)
    return mix([(0, roar), (0, gain(thump(90, 28, 0.9), 1.1))])


def empty_gun():
    tick = concat(gain(decay(tone(0.012, 3200, kind="square", duty=0.5), 0.01), 0.6), silence(0.003))
    return mix([(0, tick), (0, burst(0.01, 7000, level=0.4)), (0.07, gain(tick, 0.8)), (0.07, burst(0.01, 6000, level=0.3))])


def swap():
    return concat(blip(72, 0.07, duty=0.5, level=0.7), blip(79, 0.1, duty=0.5, level=0.7))


def fire_soft():
    return mix([(0, burst(0.12, 1500, level=0.7)), (0, gain(decay(tone(0.12, 520, 200, kind="sine"), 0.12), 0.6))])


def fire_hard():
    return mix([(0, burst(0.3, 3000, hold_hz=12000)), (0, gain(decay(tone(0.3, 220, 55, duty=0.5), 0.3), 0.6)),
                (0, gain(thump(140, 40, 0.3), 0.8))])


def enemy_die():
    squeal = decay(tone(0.4, 900, 110, duty=0.25), 0.4)
    crushed = [round(v * 4) / 4 for v in squeal]
    return mix([(0, gain(crushed, 0.6)), (0.3, burst(0.15, 2500, level=0.6))])


def enemy_angry():
    growl = tone(0.6, 85, 95, duty=0.4, vibrato=(11, 1.2))
    return adsr(tremolo(lowpass(growl, 1400), 13, 0.7), 0.03, 0.1, 0.8, 0.15)


def super_weapon():
    charge = adsr(tone(0.5, 180, 2000, duty=0.25, vibrato=(25, 0.6)), 0.01, 0.1, 0.8, 0.02)
    boom = mix([(0, decay(sweep_lowpass(noise(0.9), 8000, 300), 0.9)), (0, gain(thump(110, 30, 0.8), 1.1))])
    return mix([(0, gain(charge, 0.5)), (0.5, boom)])


def super_weapon_damage():
    crackle = noise(0.5, hold_hz=8000)
    gated = [v if rng.random() < 0.35 or (i // 441) % 4 == 0 else 0.0 for i, v in enumerate(crackle)]
    buzz = gain(tone(0.5, 120, duty=0.3), 0.3)
    return decay(mix([(0, gain(highpass(gated, 1200), 0.8)), (0, buzz)]), 0.5)


def digital_typing():
    """A seamless 1.6 s loop of teletype keys, some with a tiny beep; played looped under narration."""
    length = int(1.6 * RATE)
    parts, t = [], 0.0
    while t < 1.5:
        key = gain(decay(highpass(noise(0.018), 2500), 0.015), 0.7)
        parts.append((t, key))
        if rng.random() < 0.3:
            parts.append((t, blip(rng.choice([84, 86, 88, 91]), 0.04, duty=0.5, level=0.25)))
        t += rng.choice([0.07, 0.09, 0.11, 0.13, 0.2])
    return mix(parts, length=length)


def crush():
    chunks = [(t, burst(0.09, 1600, hold_hz=5000, level=0.7)) for t in (0, 0.06, 0.13, 0.21)]
    return mix(chunks + [(0, gain(thump(120, 40, 0.35), 0.9))])


def pop_up():
    return mix([(0, gain(decay(tone(0.14, 380, 1300, kind="sine"), 0.14), 0.9)), (0.1, burst(0.01, 6000, level=0.4))])


def teleport():
    warble = tone(0.65, 300, 2400, duty=0.25, vibrato=(30, 2.0))
    return adsr(mix([(0, gain(warble, 0.5)), (0, gain(tone(0.65, 600, 4800, kind="sine"), 0.25))]), 0.02, 0.1, 0.8, 0.2)


def frozen():
    chimes = [(i * 0.07, blip(n, 0.5, kind="sine", level=0.45)) for i, n in enumerate([100, 96, 93, 91, 88, 84])]
    crackle = gain(decay(highpass(noise(0.8, hold_hz=15000), 5000), 0.8), 0.35)
    return mix(chimes + [(0, crackle)])


def boss_hit():
    partials = [(0, gain(decay(tone(0.45, f, kind="sine"), 0.45 * k), 0.35)) for f, k in ((520, 1), (1190, 0.7), (1870, 0.5), (2630, 0.35))]
    return mix(partials + [(0, burst(0.04, 6000, level=0.6)), (0, gain(thump(200, 70, 0.15), 0.6))])


def boss_shoot():
    pulse = decay(tone(0.26, 320, 110, duty=0.5, vibrato=(40, 1.5)), 0.26)
    return mix([(0, gain(pulse, 0.7)), (0, burst(0.12, 2200, level=0.5))])


def two_bullet_collision():
    return mix([(0, gain(decay(highpass(noise(0.06), 3000), 0.06), 0.7)),
                (0, gain(decay(tone(0.1, 1500, 3200, kind="sine"), 0.1), 0.6))])


EFFECTS = {
    "WinGame": win_game, "LoseGame": lose_game, "Click": click, "Jump": jump, "Hit": hit, "HitTree": hit_tree,
    "Run": run, "Take": take, "Damage": damage, "Cure": cure, "Yahoo": yahoo, "Die": die, "Win": win,
    "Shoot": shoot, "SquishWater": squish_water, "SquishSand": squish_sand, "Explosion": explosion,
    "EmptyGun": empty_gun, "Swap": swap, "FireSoft": fire_soft, "FireHard": fire_hard, "EnemyDie": enemy_die,
    "EnemyAngry": enemy_angry, "SuperWeapon": super_weapon, "SuperWeaponDamage": super_weapon_damage,
    "DigitalTyping": digital_typing, "Crush": crush, "PopUp": pop_up, "Teleport": teleport, "Frozen": frozen,
    "BossHit": boss_hit, "BossShoot": boss_shoot, "ElectronShoot": electron_shoot,
    "TwoBulletCollision": two_bullet_collision,
}

# Loops must not fade at their end, or a click would mark every repeat.
LOOPED = {"DigitalTyping", "Run"}
