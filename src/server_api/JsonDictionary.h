#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class JsonValue;

// Request fields and parsed server answers: text keys in insertion order. Setting an existing key
// replaces its value in place, so the order of a request body is the order in which fields were added.
class JsonDictionary {
  public:
    using Entry = std::pair<std::string, JsonValue>;

    JsonDictionary();
    JsonDictionary(std::initializer_list<Entry> entries);
    JsonDictionary(const JsonDictionary& other);
    JsonDictionary(JsonDictionary&& other) noexcept;
    JsonDictionary& operator=(const JsonDictionary& other);
    JsonDictionary& operator=(JsonDictionary&& other) noexcept;
    ~JsonDictionary();

    // Adds the key at the end, or replaces its value where it stands.
    void Set(std::string_view key, JsonValue value);
    // The value under the key; a missing key is added at the end holding null.
    JsonValue& operator[](std::string_view key);

    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return IndexOf(key) != NPOS; }
    // Removes the key; the entries after it move up. Returns whether it was there.
    bool Remove(std::string_view key);
    // Puts newKey with value at the position of oldKey (which goes away). When newKey already exists
    // elsewhere it is removed from there first. Returns false, changing nothing, when oldKey is absent.
    bool ReplaceEntry(std::string_view oldKey, std::string_view newKey, JsonValue value);

    size_t size() const;
    bool empty() const;
    void clear();
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;
    std::vector<Entry>::iterator begin();
    std::vector<Entry>::iterator end();

    bool operator==(const JsonDictionary& other) const;

  private:
    static constexpr size_t NPOS = static_cast<size_t>(-1);
    // Small maps are searched in order; large ones (server answers) keep a hash index.
    static constexpr size_t INDEX_THRESHOLD = 16;

    size_t IndexOf(std::string_view key) const;
    void Reindex();

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index;
};

using JsonList = std::vector<JsonDictionary>;

// One value of a JSON dictionary. The reader produces text, 32-bit integers, doubles, booleans, null,
// nested dictionaries and lists of dictionaries; request fields may also hold wider integers and floats.
class JsonValue {
  public:
    using Storage = std::variant<std::nullptr_t, bool, int32_t, int64_t, uint64_t, float, double, std::string,
                                 JsonDictionary, JsonList>;

    JsonValue() : storage(nullptr) {}
    JsonValue(std::nullptr_t) : storage(nullptr) {}
    JsonValue(bool value) : storage(value) {}
    JsonValue(char) = delete;
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) JsonValue(T value) : storage(Widen(value)) {}
    JsonValue(float value) : storage(value) {}
    JsonValue(double value) : storage(value) {}
    JsonValue(const char* value) : storage(std::string(value)) {}
    JsonValue(std::string_view value) : storage(std::string(value)) {}
    JsonValue(std::string value) : storage(std::move(value)) {}
    JsonValue(JsonDictionary value) : storage(std::move(value)) {}
    JsonValue(JsonList value) : storage(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(storage); }
    bool IsBool() const { return std::holds_alternative<bool>(storage); }
    bool IsInteger() const {
        return std::holds_alternative<int32_t>(storage) || std::holds_alternative<int64_t>(storage) ||
               std::holds_alternative<uint64_t>(storage);
    }
    bool IsFloatingPoint() const {
        return std::holds_alternative<float>(storage) || std::holds_alternative<double>(storage);
    }
    bool IsNumber() const { return IsInteger() || IsFloatingPoint(); }
    bool IsString() const { return std::holds_alternative<std::string>(storage); }
    bool IsDictionary() const { return std::holds_alternative<JsonDictionary>(storage); }
    bool IsList() const { return std::holds_alternative<JsonList>(storage); }

    // Typed access; std::bad_variant_access when the value holds another kind.
    bool GetBool() const { return std::get<bool>(storage); }
    int32_t GetInt32() const { return std::get<int32_t>(storage); }
    const std::string& GetString() const { return std::get<std::string>(storage); }
    const JsonDictionary& GetDictionary() const { return std::get<JsonDictionary>(storage); }
    JsonDictionary& GetDictionary() { return std::get<JsonDictionary>(storage); }
    const JsonList& GetList() const { return std::get<JsonList>(storage); }
    JsonList& GetList() { return std::get<JsonList>(storage); }
    // Any integer or floating value as a double (std::bad_variant_access for other kinds).
    double GetNumber() const;

    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(storage);
    }
    template <class T>
    const T* GetIf() const {
        return std::get_if<T>(&storage);
    }

    bool operator==(const JsonValue& other) const { return storage == other.storage; }

    Storage storage;

  private:
    template <std::integral T>
    static auto Widen(T value) {
        if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(int32_t))
            return static_cast<int32_t>(value);
        else if constexpr (std::is_signed_v<T>)
            return static_cast<int64_t>(value);
        else if constexpr (sizeof(T) < sizeof(int64_t))
            return static_cast<int64_t>(value);
        else
            return static_cast<uint64_t>(value);
    }
};

inline size_t JsonDictionary::size() const {
    return entries.size();
}
inline bool JsonDictionary::empty() const {
    return entries.empty();
}
inline std::vector<JsonDictionary::Entry>::const_iterator JsonDictionary::begin() const {
    return entries.begin();
}
inline std::vector<JsonDictionary::Entry>::const_iterator JsonDictionary::end() const {
    return entries.end();
}
inline std::vector<JsonDictionary::Entry>::iterator JsonDictionary::begin() {
    return entries.begin();
}
inline std::vector<JsonDictionary::Entry>::iterator JsonDictionary::end() {
    return entries.end();
}
