#pragma once
#include <array>
#include <string_view>

// The tags that carry game rules between components. Scene and template files write the same texts.
struct TagsEnum {
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* ENEMY = "Enemy";
    static constexpr const char* COIN = "Coin";     // a flash
    static constexpr const char* HEALTH = "Health"; // a heart
    static constexpr const char* SECRET_WALL = "SecretWall";
    static constexpr const char* INVISIBLE_PLATFORM = "InvisiblePlatform";
    static constexpr const char* PLATFORM = "Platform";
    static constexpr const char* TELEPORT = "Teleport";
    static constexpr const char* SUPER_BOSS = "SuperBoss";
    static constexpr const char* BULLET_PLAYER = "BulletPlayer";
    static constexpr const char* ELECTRON = "Electron"; // freezes the player
    static constexpr const char* CHEST = "Chest";
    static constexpr const char* VFX_PLAYER = "VfxPlayer";
    static constexpr const char* SOUND_TREE = "SoundTree";
    // What a one-time reveal leaves behind; the engine gives every new object the same tag.
    static constexpr const char* UNTAGGED = "Untagged";

    // Tags some scene or template must carry, because code looks them up (the freeze listens for
    // ELECTRON, which the capacitors' charges carry).
    static constexpr std::array<std::string_view, 13> lookedUp = {
        PLAYER,     ENEMY,         COIN,  HEALTH,     SECRET_WALL, INVISIBLE_PLATFORM, PLATFORM, TELEPORT,
        SUPER_BOSS, BULLET_PLAYER, CHEST, VFX_PLAYER, ELECTRON};
};

// The scene objects that code finds by name.
struct ObjectNamesEnum {
    // Level target and HUD
    static constexpr const char* TARGET_INFO = "TargetInfo";
    static constexpr const char* TARGET_PANEL = "TargetPanel";
    static constexpr const char* TARGET_SYMBOL = "TargetSymbol";
    static constexpr const char* INSTRUCTION = "Instruction";
    static constexpr const char* COUNT_LEFT_FLASHES = "CountLeftFlashes";
    static constexpr const char* CHEST_ALERT = "ChestAlert";
    static constexpr const char* TOUCH_SCREEN_PANEL = "TouchScreenPanel";
    static constexpr const char* SLOWLY_ICON = "slowlyIcon";
    static constexpr const char* SUPER_BOSS_HEALTH = "SuperBossHealth";
    static constexpr const char* GAME_OVER_PANEL = "GameOverPanel";
    // Pause
    static constexpr const char* PAUSE_PANEL = "PausePanel";
    static constexpr const char* PAUSE_BUTTON = "PauseButton";
    static constexpr const char* MENU_BUTTON = "MenuButton";
    static constexpr const char* RESUME_PAUSE_BUTTON = "ResumePauseButton";
    // Player and boss parts
    static constexpr const char* SUPER_WEAPON_VFX = "super-weapon-vfx2000";
    static constexpr const char* FIRE_POINT = "FirePoint";
    static constexpr const char* BOSS_SPRITE = "Sprite";
    // Background layers are "Parallax1" to "Parallax3".
    static constexpr const char* PARALLAX_PREFIX = "Parallax";
    static constexpr int PARALLAX_LAYERS = 3;
    // The full-screen sprite that the flash hazards show.
    static constexpr const char* LIGHT_FLASH = "LightFlash";
    // Server notices: the main menu's version line, and the banner's canvas and image (made by code).
    static constexpr const char* VERSION_INFO = "VersionInfo";
    static constexpr const char* BM_INFORM = "BmInform";
    static constexpr const char* BM_INFORM_IMAGE = "AdBa";

    static constexpr std::array<std::string_view, 19> lookedUp = {
        TARGET_INFO, TARGET_PANEL,       TARGET_SYMBOL, INSTRUCTION,         COUNT_LEFT_FLASHES,
        CHEST_ALERT, TOUCH_SCREEN_PANEL, SLOWLY_ICON,   SUPER_BOSS_HEALTH,   GAME_OVER_PANEL,
        PAUSE_PANEL, PAUSE_BUTTON,       MENU_BUTTON,   RESUME_PAUSE_BUTTON, SUPER_WEAPON_VFX,
        FIRE_POINT,  BOSS_SPRITE,        "Parallax1",   LIGHT_FLASH};
};

// The daily bonus and exchange panels' objects, and the main menu's popup that shows tomorrow's bonus.
struct BonusPanelNamesEnum {
    static constexpr const char* EXIT_BUTTON = "ExitButton";
    static constexpr const char* POPUP_MESSAGE = "PopupMessage";
    static constexpr const char* POPUP_TEXT = "PopupText";
    static constexpr const char* ACCEPT_BONUS_BUTTON = "AcceptBonusButton";
    static constexpr const char* ACCEPT_WITH_ADS_BUTTON = "AcceptWithAdsButton";
    static constexpr const char* TODAY_DAY = "TodayDay";
    static constexpr const char* DAY_PREFIX = "Day";          // "Day1" to "Day8": the day numbers
    static constexpr const char* DAY_CELL_PREFIX = "DayCell"; // "DayCell1" to "DayCell8"
    static constexpr const char* V_COIN = "VCoin";
    static constexpr const char* S_COIN = "SCoin";
    static constexpr const char* LOCK_BG = "LockBg";
    static constexpr const char* SCROLL_VIEW = "ScrollView";
    static constexpr const char* VIEWPORT = "Viewport";
    static constexpr const char* TABLE = "Table";
    static constexpr const char* DESCRIPTION = "Description";
    static constexpr const char* ICON = "Icon";
    static constexpr const char* LOOT_IMAGE = "LootImage";

    static constexpr std::array<std::string_view, 13> lookedUp = {EXIT_BUTTON,
                                                                  POPUP_MESSAGE,
                                                                  POPUP_TEXT,
                                                                  ACCEPT_BONUS_BUTTON,
                                                                  ACCEPT_WITH_ADS_BUTTON,
                                                                  TODAY_DAY,
                                                                  "Day1",
                                                                  "DayCell1",
                                                                  V_COIN,
                                                                  S_COIN,
                                                                  LOCK_BG,
                                                                  TABLE,
                                                                  DESCRIPTION};
};

// The rewards menu's objects: its column, its two buttons of its own, and each menu button with the
// panel it opens (in the order the menu goes through them).
struct RewardsMenuNamesEnum {
    static constexpr const char* MAIN_BUTTON_CONTAINER = "MainButtonContainer";
    static constexpr const char* BONUS_DISPLAY_BUTTON = "BonusDisplayButton";
    static constexpr const char* HIDE_MARKETING_MENU_BUTTON = "HideMarketingMenuButton";
    static constexpr const char* DAY_BY_DAY_BUTTON = "DayByDayButton";
    static constexpr const char* LEVELS_PASS_BUTTON = "LevelsPassButton";
    static constexpr const char* EXCHANGE_CONTAINER_BUTTON = "ExchangeContainerButton";
    static constexpr const char* TRIPS_BUTTON = "TripsButton";
    static constexpr const char* REFERRAL_BONUS_BUTTON = "ReferralBonusButton";
    static constexpr const char* SUBSCRIBE_BONUS_BUTTON = "SubscribeBonusButton";
    static constexpr const char* LEADERS_BUTTON = "LeadersButton";
    static constexpr const char* DAILY_BONUS_CONTAINER = "DailyBonusContainer";
    static constexpr const char* LEVELS_PASS_CONTAINER = "LevelsPassContainer";
    static constexpr const char* EXCHANGE_BONUS_CONTAINER = "ExchangeBonusContainer";
    static constexpr const char* ADVENTURE_CONTAINER = "AdventureContainer";
    static constexpr const char* FRIENDS_BONUS_CONTANER = "FriendsBonusContaner";
    static constexpr const char* SUBSCIBE_CONTAINER = "SubscibeContainer";
    static constexpr const char* LEADERS_CONTAINER = "LeadersContainer";
    // The leaderboard's way on after a game over.
    static constexpr const char* PLAY_AGAIN_BUTTON = "PlayAgainButton";
};

// The subscription panel's own objects.
struct SubscribePanelNamesEnum {
    static constexpr const char* SUBSCRIBE_DESCRIPTION = "SubscribeDescription";
    static constexpr const char* SUBSCRIBED_TEXT = "Subscribed";
};

// The results screens' share form.
struct ShareFormNamesEnum {
    static constexpr const char* NAME_FIELD = "NameField";
    static constexpr const char* EMAIL_FIELD = "EmailField";
    static constexpr const char* NAME_ERROR_FIELD = "NameErrorField";
    static constexpr const char* EMAIL_ERROR_FIELD = "EmailErrorField";
    static constexpr const char* IS_AGREE_INPUT_FIELD = "IsAgreeInputField";
};

// The sign-in screen's objects, and the main menu's way to it.
struct AuthNamesEnum {
    static constexpr const char* LOGIN_BUTTON = "LoginButton";
    static constexpr const char* REGISTER_BUTTON = "RegisterButton";
    static constexpr const char* RESEND_CODE_BUTTON = "ResendCodeButton";
    static constexpr const char* SUBMIT_AUTH_BUTTON = "SubmitAuthButton";
    static constexpr const char* BACK_FROM_AUTH_BUTTON = "BackFromAuthButton";
    static constexpr const char* IS_AGREE_INPUT_FIELD = "IsAgreeInputField";
    static constexpr const char* NAME_INPUT_FIELD = "NameInputField";
    static constexpr const char* EMAIL_INPUT_FIELD = "EmailInputField";
    static constexpr const char* PASSWORD_INPUT_FIELD = "PasswordInputField";
    static constexpr const char* VERIFICATION_CODE_INPUT_FIELD = "VerificationCodeInputField";
    static constexpr const char* AGREEMENT_CONTAINER = "AgreementContainer";
    static constexpr const char* LOGIN_TEXT = "LoginText";
    static constexpr const char* REGISTER_TEXT = "RegisterText";
    static constexpr const char* COMMON_MESSAGE = "CommonMessage";
    // A transparent button over a field or the toggle: pointer, touch and keyboard focus reach the
    // widget under it through it.
    static constexpr const char* FIELD_HIT_AREA = "HitArea";
    static constexpr const char* ACCOUNT_BUTTON = "AccountButton";
};

// The loading and narration screens' objects, and the typed target's label over its background.
struct ScreenNamesEnum {
    static constexpr const char* SHAPE_IMAGE = "ShapeImage";
    static constexpr const char* LOGO = "Logo";
    static constexpr const char* NARRATION_TEXT = "NarrationText";
    static constexpr const char* SKIP_NARRATION_BUTTON = "SkipNarrationButton";
    static constexpr const char* TARGET_BG = "targetBg";
    static constexpr const char* LEVEL_TARGET_TEXT = "LevelTargetText";

    static constexpr std::array<std::string_view, 6> lookedUp = {
        SHAPE_IMAGE, LOGO, NARRATION_TEXT, SKIP_NARRATION_BUTTON, TARGET_BG, LEVEL_TARGET_TEXT};
};
