#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

template <class T>
concept SaveValueType = std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, int64_t> ||
    std::same_as<T, float> || std::same_as<T, std::string> || std::same_as<T, std::vector<std::string>>;

// The game's typed save store over the platform's preference store. Every value is kept as the JSON
// text {"value":...}; a write is durable when SaveData returns.
class SaveSystem {
  public:
    static constexpr const char* GAME_TIME_KEY = "GameTimeKey";
    static constexpr const char* UI_KEY = "UIKey";
    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr const char* SFX_VOLUME_KEY = "SFXVolume";
    static constexpr const char* PROGRESS_LEVEL_KEY = "Level";
    static constexpr const char* PROGRESS_SUPER_BOSS_LEVEL_KEY = "SuperBossLevel";
    static constexpr const char* PROGRESS_HEALTH_KEY = "PlayerHealth";
    static constexpr const char* PROGRESS_SCORE_KEY = "PlayerScore";
    static constexpr const char* PROGRESS_SOFT_CURRENCY_KEY = "PlayerSoftCurrency";
    static constexpr const char* PROGRESS_HARD_CURRENCY_KEY = "PlayerHardCurrency";
    static constexpr const char* PROGRESS_SUPER_WEAPON_KEY = "PlayerSuperWeapon";
    static constexpr const char* PROGRESS_CHECKPOINT_KEY = "PlayerCheckpoint";
    static constexpr const char* PROGRESS_TIME_KEY = "PlayerTime";
    static constexpr const char* PROGRESS_ENERGY_KEY = "PlayerEnergy";
    static constexpr const char* PROGRESS_NO_ADS_KEY = "NoAds";
    static constexpr const char* PLAYER_NAME_KEY = "PlayerName";
    static constexpr const char* PLAYER_EMAIL_KEY = "PlayerEmail";
    static constexpr const char* PLAYER_PASSWORD_KEY = "PlayerPassword";
    static constexpr const char* INVITER_CODE_REFERRER_INPUT_FIELD_KEY = "SaveReferrerInputField";
    static constexpr const char* EMITTER_CODE_REFERRER_INPUT_FIELD_KEY = "GetReferrerInputField";
    static constexpr const char* GET_REFERRER_MESSAGE_KEY = "GetReferrerMessage";
    static constexpr const char* SAVE_REFERRER_MESSAGE_KEY = "SaveReferrerMessage";
    static constexpr const char* BONUSES_LIST_MESSAGE_KEY = "BonusesListMessage";
    static constexpr const char* BONUSES_LIST_TABLE_KEY = "BonusesTableRows";
    static constexpr const char* LAST_ACCEPT_TIME_KEY = "LastLoginTime";
    static constexpr const char* LOGIN_STREAK_KEY = "LoginStreak";
    // Written once the story has been told (or skipped), so a fresh install hears it only once.
    static constexpr const char* NARRATION_HEARD_KEY = "NarrationHeard";

    static SaveSystem& Instance();

    template <SaveValueType T>
    void SaveData(std::string_view key, const T& value);
    void SaveData(std::string_view key, const char* value) { SaveData<std::string>(key, value); }

    // The stored value, or defaultValue when the key is absent. An entry that is not a wrapper of the
    // requested type also gives defaultValue, with an error in the log that names the key.
    template <SaveValueType T>
    T LoadData(std::string_view key, const T& defaultValue);
    std::string LoadData(std::string_view key, const char* defaultValue) {
        return LoadData<std::string>(key, defaultValue);
    }

    bool HasKey(std::string_view key);

    // The text encrypted under a fresh vector, stored as Base64(iv) "." Base64(ciphertext). A failure
    // keeps the previous value and logs an info line.
    void SaveCryptData(std::string_view key, std::string_view stringValue);
    // The decrypted text; defaultValue for an absent or empty entry, or (with an info line) for one
    // that does not decrypt.
    std::string LoadCryptData(std::string_view key, std::string_view defaultValue);

    // Saves every progress value at its default (their events fire), then deletes every stored key.
    void ClearAll();

  private:
    SaveSystem();
};
