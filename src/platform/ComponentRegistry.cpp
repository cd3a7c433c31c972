/*
 * Keeps the table from component names to factories and field setters, and converts JSON values to
 * the C++ types of those fields. ComponentType constants fill the table through Register, and Find
 * hands out the entries. The codecs report a wrong value as text, and an empty text means success.
 * They write to `out` only on success, so a bad value leaves a field as it was.
 */
#include "platform/ComponentRegistry.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on the first call, so registrations in different source files can run in any order at
    // start-up.
    static ComponentRegistry registry;
    return registry;
}

namespace {
std::string Readable(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it has to go back through free. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}
} // namespace

ComponentRegistry::TypeInfo& ComponentRegistry::Register(const std::string& name, std::type_index type,
                                                         Factory factory) {
    // try_emplace leaves an existing entry untouched. Map entries do not move when others are
    // added, so the reference that ComponentType keeps stays valid.
    auto [it, isNew] = types.try_emplace(name);
    TypeInfo& info = it->second;
    // Replacing the factory would keep the first type's fields, which then write into the wrong class.
    if (!isNew && info.type != type)
        throw std::logic_error("component name \"" + name + "\" is taken by " + Readable(info.type) + "; " +
                               Readable(type) + " cannot be registered under it");
    // For a repeated registration of the same type, the factory is replaced but the fields already
    // added remain.
    info.name = name;
    info.type = type;
    info.factory = std::move(factory);
    return info;
}

// Returns null for an unknown name; otherwise the pointer leads into the table itself.
const ComponentRegistry::TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

// The names come out sorted, because the map is ordered by key.
std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : types)
        names.push_back(name);
    return names;
}

namespace {
std::string Expected(const char* what, const nlohmann::json& got) {
    return std::string("expected ") + what + ", got " + got.type_name();
}

// Fills `out` as it goes, so a failure can leave it half written; callers therefore pass a local
// array with room for maxCount floats. Entries the JSON leaves out keep the values the caller put
// there.
std::string ReadFloats(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount,
                       const char* what) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return Expected(what, v);
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return Expected(what, v);
        out[i] = v[i].get<float>();
    }
    return {};
}
} // namespace

std::string FieldCodec<bool>::Read(const nlohmann::json& v, bool& out) {
    if (!v.is_boolean()) return Expected("a boolean", v);
    out = v.get<bool>();
    return {};
}

std::string FieldCodec<int>::Read(const nlohmann::json& v, int& out) {
    // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
    // refused.
    if (!v.is_number_integer()) return Expected("an integer", v);
    out = v.get<int>();
    return {};
}

std::string FieldCodec<long long>::Read(const nlohmann::json& v, long long& out) {
    if (!v.is_number_integer()) return Expected("an integer", v);
    out = v.get<long long>();
    return {};
}

std::string FieldCodec<float>::Read(const nlohmann::json& v, float& out) {
    // Whole numbers are accepted too, so 2 reads as 2.0.
    if (!v.is_number()) return Expected("a number", v);
    out = v.get<float>();
    return {};
}

std::string FieldCodec<double>::Read(const nlohmann::json& v, double& out) {
    if (!v.is_number()) return Expected("a number", v);
    out = v.get<double>();
    return {};
}

std::string FieldCodec<std::string>::Read(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return Expected("a text", v);
    out = v.get<std::string>();
    return {};
}

std::string FieldCodec<Vec2>::Read(const nlohmann::json& v, Vec2& out) {
    float f[2] = {0, 0};
    auto e = ReadFloats(v, f, 2, 2, "[x, y]");
    if (e.empty()) out = {f[0], f[1]};
    return e;
}

std::string FieldCodec<Vec3>::Read(const nlohmann::json& v, Vec3& out) {
    // The zeros are defaults: [1, 2] gives z = 0.
    float f[3] = {0, 0, 0};
    auto e = ReadFloats(v, f, 2, 3, "[x, y] or [x, y, z]");
    if (e.empty()) out = {f[0], f[1], f[2]};
    return e;
}

std::string FieldCodec<Color>::Read(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = v.get<std::string>();
        // The length is tested before s[0] is read, and the digit test keeps std::stoi below from
        // throwing.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // `i` is the position of a pair's first digit: "#ff8000" gives 255/255 = 1, 128/255 =
            // about 0.5, and 0, with alpha 1 because there is no fourth pair.
            auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return {};
        }
        return "expected a colour \"#rrggbb[aa]\" or [r, g, b, a], got \"" + s + "\"";
    }
    // Alpha defaults to 1 when only three numbers are given. Unlike the text form, these numbers
    // are not divided by 255.
    float f[4] = {0, 0, 0, 1};
    auto e = ReadFloats(v, f, 3, 4, "a colour [r, g, b, a]");
    if (e.empty()) out = {f[0], f[1], f[2], f[3]};
    return e;
}

std::string FieldCodec<std::vector<Color>>::Read(const nlohmann::json& v, std::vector<Color>& out) {
    if (!v.is_array()) return Expected("a list of colours", v);
    // The entries are read into a separate list, so one bad entry leaves `out` whole. The error
    // counts from 0: "entry 2" is the third colour.
    std::vector<Color> r(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (auto e = FieldCodec<Color>::Read(v[i], r[i]); !e.empty())
            return "entry " + std::to_string(i) + ": " + e;
    out = std::move(r);
    return {};
}

std::string FieldCodec<std::vector<std::string>>::Read(const nlohmann::json& v,
                                                       std::vector<std::string>& out) {
    if (!v.is_array()) return Expected("a list of texts", v);
    std::vector<std::string> r;
    for (const auto& e : v) {
        if (!e.is_string()) return Expected("a list of texts", v);
        r.push_back(e.get<std::string>());
    }
    out = std::move(r);
    return {};
}

// One wrong entry refuses the whole list; an empty list is valid and clears the field.
std::string FieldCodec<std::vector<float>>::Read(const nlohmann::json& v, std::vector<float>& out) {
    if (!v.is_array()) return Expected("a list of numbers", v);
    std::vector<float> r;
    for (const auto& e : v) {
        if (!e.is_number()) return Expected("a list of numbers", v);
        r.push_back(e.get<float>());
    }
    out = std::move(r);
    return {};
}

std::string FieldCodec<std::vector<int>>::Read(const nlohmann::json& v, std::vector<int>& out) {
    if (!v.is_array()) return Expected("a list of integers", v);
    std::vector<int> r;
    for (const auto& e : v) {
        if (!e.is_number_integer()) return Expected("a list of integers", v);
        r.push_back(e.get<int>());
    }
    out = std::move(r);
    return {};
}

std::string FieldCodec<std::vector<Vec2>>::Read(const nlohmann::json& v, std::vector<Vec2>& out) {
    if (!v.is_array()) return Expected("a list of points", v);
    std::vector<Vec2> r;
    for (const auto& e : v) {
        Vec2 p;
        // The error is that of the point itself, without its place in the list.
        if (auto err = FieldCodec<Vec2>::Read(e, p); !err.empty()) return err;
        r.push_back(p);
    }
    out = std::move(r);
    return {};
}

// Takes any value, null included, so whoever uses the field has to check its form.
std::string FieldCodec<nlohmann::json>::Read(const nlohmann::json& v, nlohmann::json& out) {
    out = v;
    return {};
}
