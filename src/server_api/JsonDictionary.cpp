/*
 * Keeps keys and values in a vector in insertion order and adds a hash index from key to position
 * once there are more than 16 entries. Lookups, insertions and removals go through IndexOf, which
 * relies on the index whenever it is not empty, so a change to keys or positions must also update
 * or rebuild it. Replacing a value in place needs no such care.
 */
#include "server_api/JsonDictionary.h"

JsonDictionary::JsonDictionary() = default;
JsonDictionary::JsonDictionary(std::initializer_list<Entry> initial) {
    for (const auto& [key, value] : initial)
        Set(key, value);
}
JsonDictionary::JsonDictionary(const JsonDictionary& other) = default;
JsonDictionary::JsonDictionary(JsonDictionary&& other) noexcept = default;
JsonDictionary& JsonDictionary::operator=(const JsonDictionary& other) = default;
JsonDictionary& JsonDictionary::operator=(JsonDictionary&& other) noexcept = default;
JsonDictionary::~JsonDictionary() = default;

size_t JsonDictionary::IndexOf(std::string_view key) const {
    if (!index.empty()) {
        const auto found = index.find(key);
        return found == index.end() ? NPOS : found->second;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == key) return i;
    }
    return NPOS;
}

void JsonDictionary::Reindex() {
    index.clear();
    // At 16 entries or fewer the index stays empty, which tells IndexOf to scan the vector.
    if (entries.size() <= INDEX_THRESHOLD) return;
    index.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        index.emplace(entries[i].first, i);
}

void JsonDictionary::Set(std::string_view key, JsonValue value) {
    const size_t at = IndexOf(key);
    if (at != NPOS) {
        entries[at].second = std::move(value);
        return;
    }
    entries.emplace_back(std::string(key), std::move(value));
    // An existing index only needs the new last position; otherwise the 17th entry triggers the
    // first build, covering all entries.
    if (!index.empty())
        index.emplace(entries.back().first, entries.size() - 1);
    else if (entries.size() > INDEX_THRESHOLD)
        Reindex();
}

JsonValue& JsonDictionary::operator[](std::string_view key) {
    size_t at = IndexOf(key);
    if (at == NPOS) {
        Set(key, JsonValue());
        // Set appended the key, so it is last. The returned reference holds only until the vector
        // grows or shifts.
        at = entries.size() - 1;
    }
    return entries[at].second;
}

const JsonValue* JsonDictionary::Find(std::string_view key) const {
    const size_t at = IndexOf(key);
    return at == NPOS ? nullptr : &entries[at].second;
}

JsonValue* JsonDictionary::Find(std::string_view key) {
    const size_t at = IndexOf(key);
    return at == NPOS ? nullptr : &entries[at].second;
}

bool JsonDictionary::Remove(std::string_view key) {
    const size_t at = IndexOf(key);
    if (at == NPOS) return false;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the erased one moved up, so their stored positions are stale.
    Reindex();
    return true;
}

bool JsonDictionary::ReplaceEntry(std::string_view oldKey, std::string_view newKey, JsonValue value) {
    if (IndexOf(oldKey) == NPOS) return false;
    if (oldKey != newKey) Remove(newKey);
    // Looked up again because removing newKey may have shifted oldKey: in a, b, c, renaming c to a
    // moves c from 2 to 1.
    const size_t at = IndexOf(oldKey);
    entries[at].first = std::string(newKey);
    entries[at].second = std::move(value);
    Reindex();
    return true;
}

void JsonDictionary::clear() {
    entries.clear();
    index.clear();
}

bool JsonDictionary::operator==(const JsonDictionary& other) const {
    return entries == other.entries;
}

double JsonValue::GetNumber() const {
    if (const auto* v = std::get_if<int32_t>(&storage)) return *v;
    if (const auto* v = std::get_if<int64_t>(&storage)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<uint64_t>(&storage)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<float>(&storage)) return *v;
    return std::get<double>(storage);
}
