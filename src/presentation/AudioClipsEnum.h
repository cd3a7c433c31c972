/*
 * Gives the sounds their names as compile-time strings, so that code and the collections in scene
 * files can agree on one spelling. AudioSystem compares the whole string, case included, with the
 * names in its music or effects collection, and a name it cannot find is logged and not played.
 * ALL gathers the names in one array whose order matters: music at 0 to 3, effects at 4 to 37,
 * narration at 38 to 44. A new sound needs a constant, an entry in ALL and a larger array size.
 */
#pragma once
#include <array>

// The name of every sound the game plays; the four music names come first.
struct AudioClipsEnum {
    // PlayMusic searches only the music collection and the effect methods only the effects
    // collection, so a music name has to be listed in the first to be found as music.
    static constexpr const char* INTRO_MUSIC = "Intro";
    static constexpr const char* MENU_MUSIC = "Menu";
    static constexpr const char* GAMEPLAY_MUSIC = "Gameplay";
    // A fifth music name belongs right after this one, here and in ALL, with MUSIC_COUNT raised to
    // 5. Anywhere later it would fall outside the first MUSIC_COUNT entries.
    static constexpr const char* SUPER_BOSS_GAMEPLAY_MUSIC = "SuperBossGameplay";
    static constexpr const char* WIN_GAME_SFX = "WinGame";
    static constexpr const char* LOSE_GAME_SFX = "LoseGame";
    static constexpr const char* CLICK_SFX = "Click";
    static constexpr const char* JUMP_SFX = "Jump";
    static constexpr const char* HIT_SFX = "Hit";
    // Names match as a whole, so looking up "Hit" does not find a record called "HitTree".
    static constexpr const char* HIT_TREE_SFX = "HitTree";
    // The same text as AnimationSystem's RUN_ANIMATION, but the two never meet: one is looked up
    // in a sound collection, the other is played by an animator.
    static constexpr const char* RUN_SFX = "Run";
    static constexpr const char* TAKE_SFX = "Take";
    static constexpr const char* DAMAGE_SFX = "Damage";
    static constexpr const char* CURE_SFX = "Cure";
    static constexpr const char* YAHOO_SFX = "Yahoo";
    static constexpr const char* DIE_SFX = "Die";
    // The value is "Win", not "WinLevel". Scene file records must use the value, not the
    // constant's name.
    static constexpr const char* WIN_LEVEL_SFX = "Win";
    static constexpr const char* SHOOT_SFX = "Shoot";
    static constexpr const char* SQUISH_WATER_SFX = "SquishWater";
    static constexpr const char* SQUISH_SAND_SFX = "SquishSand";
    static constexpr const char* EXPLOSION_SFX = "Explosion";
    static constexpr const char* EMPTY_GUN_SFX = "EmptyGun";
    static constexpr const char* SWAP_SFX = "Swap";
    static constexpr const char* FIRE_SOFT_SFX = "FireSoft";
    static constexpr const char* FIRE_HARD_SFX = "FireHard";
    static constexpr const char* ENEMY_DIE_SFX = "EnemyDie";
    static constexpr const char* ENEMY_ANGRY_SFX = "EnemyAngry";
    static constexpr const char* SUPER_WEAPON_SFX = "SuperWeapon";
    static constexpr const char* SUPER_WEAPON_DAMAGE_SFX = "SuperWeaponDamage";
    static constexpr const char* DIGITAL_TYPING_SFX = "DigitalTyping";
    static constexpr const char* CRUSH_SFX = "Crush";
    static constexpr const char* POP_UP_SFX = "PopUp";
    static constexpr const char* TELEPORT_SFX = "Teleport";
    static constexpr const char* FROZEN_SFX = "Frozen";
    static constexpr const char* BOSS_HIT_SFX = "BossHit";
    static constexpr const char* BOSS_SHOOT_SFX = "BossShoot";
    static constexpr const char* ELECTRON_SHOOT_SFX = "ElectronShoot";
    // The last effect, at index 37 of ALL. An effect added after it takes 38 and moves the
    // narration to 39 to 45.
    static constexpr const char* TWO_BULLET_COLLISION_SFX = "TwoBulletCollision";
    // The story's voices, one per sentence of the narration screen.
    static constexpr const char* NARRATION_VOICES[] = {"Narration1", "Narration2", "Narration3", "Narration4",
                                                       "Narration5", "Narration6", "Narration7"};

    // Kept in step with the list by hand, as is the size of ALL: 4 music names, 34 effects and 7
    // voices make 45. Too small a size does not compile, but too large a one leaves null pointers
    // at the end.
    static constexpr size_t MUSIC_COUNT = 4;
    // Every name above, in the order of declaration.
    static constexpr std::array<const char*, 45> ALL = {INTRO_MUSIC,
                                                        MENU_MUSIC,
                                                        GAMEPLAY_MUSIC,
                                                        SUPER_BOSS_GAMEPLAY_MUSIC,
                                                        WIN_GAME_SFX,
                                                        LOSE_GAME_SFX,
                                                        CLICK_SFX,
                                                        JUMP_SFX,
                                                        HIT_SFX,
                                                        HIT_TREE_SFX,
                                                        RUN_SFX,
                                                        TAKE_SFX,
                                                        DAMAGE_SFX,
                                                        CURE_SFX,
                                                        YAHOO_SFX,
                                                        DIE_SFX,
                                                        WIN_LEVEL_SFX,
                                                        SHOOT_SFX,
                                                        SQUISH_WATER_SFX,
                                                        SQUISH_SAND_SFX,
                                                        EXPLOSION_SFX,
                                                        EMPTY_GUN_SFX,
                                                        SWAP_SFX,
                                                        FIRE_SOFT_SFX,
                                                        FIRE_HARD_SFX,
                                                        ENEMY_DIE_SFX,
                                                        ENEMY_ANGRY_SFX,
                                                        SUPER_WEAPON_SFX,
                                                        SUPER_WEAPON_DAMAGE_SFX,
                                                        DIGITAL_TYPING_SFX,
                                                        CRUSH_SFX,
                                                        POP_UP_SFX,
                                                        TELEPORT_SFX,
                                                        FROZEN_SFX,
                                                        BOSS_HIT_SFX,
                                                        BOSS_SHOOT_SFX,
                                                        ELECTRON_SHOOT_SFX,
                                                        TWO_BULLET_COLLISION_SFX,
                                                        NARRATION_VOICES[0],
                                                        NARRATION_VOICES[1],
                                                        NARRATION_VOICES[2],
                                                        NARRATION_VOICES[3],
                                                        NARRATION_VOICES[4],
                                                        NARRATION_VOICES[5],
                                                        NARRATION_VOICES[6]};
};
