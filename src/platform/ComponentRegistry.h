#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

// Reads one editable field from its scene-file value; returns an error text, empty on success.
template <class T>
struct FieldCodec;

// Type name -> factory and editable fields, so scene and template files can name components.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldSetter = std::function<std::string(Component&, const nlohmann::json&)>;
    struct TypeInfo {
        std::string name;
        std::type_index type = typeid(void);
        Factory factory;
        std::map<std::string, FieldSetter> fields;
    };

    static ComponentRegistry& Instance();
    // A name belongs to one C++ type: registering another type under a taken name throws
    // std::logic_error naming both (at start-up, as registrations are file-level constants).
    // The same type again gets its entry back.
    TypeInfo& Register(const std::string& name, std::type_index type, Factory factory);
    const TypeInfo* Find(const std::string& name) const;
    std::vector<std::string> TypeNames() const;

  private:
    std::map<std::string, TypeInfo> types;
};

// Registers a component type with its fields, usually as a file-level constant:
//   const auto reg = ComponentType<CheckDefaultScene>("CheckDefaultScene")
//                        .Field("isCheck", &CheckDefaultScene::isCheck);
template <class T>
class ComponentType {
  public:
    explicit ComponentType(const std::string& name)
        : info(ComponentRegistry::Instance().Register(name, typeid(T),
                                                      [] { return std::make_unique<T>(); })) {}

    template <class M, class Owner>
    ComponentType& Field(const std::string& fieldName, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the component or a base of it");
        info.fields[fieldName] = [member](Component& c, const nlohmann::json& value) {
            return FieldCodec<M>::Read(value, static_cast<T&>(c).*member);
        };
        return *this;
    }
    // A field that needs more than an assignment (a setter or a conversion).
    template <class M>
    ComponentType& Setter(const std::string& fieldName, std::function<void(T&, const M&)> set) {
        info.fields[fieldName] = [set](Component& c, const nlohmann::json& value) {
            M v{};
            std::string error = FieldCodec<M>::Read(value, v);
            if (error.empty()) set(static_cast<T&>(c), v);
            return error;
        };
        return *this;
    }

  private:
    ComponentRegistry::TypeInfo& info;
};

#define ZV_FIELD_CODEC(Type)                                                                                 \
    template <>                                                                                              \
    struct FieldCodec<Type> {                                                                                \
        static std::string Read(const nlohmann::json& value, Type& out);                                     \
    }

ZV_FIELD_CODEC(bool);
ZV_FIELD_CODEC(int);
ZV_FIELD_CODEC(long long);
ZV_FIELD_CODEC(float);
ZV_FIELD_CODEC(double);
ZV_FIELD_CODEC(std::string);
ZV_FIELD_CODEC(Vec2);
ZV_FIELD_CODEC(Vec3);
ZV_FIELD_CODEC(Color);
ZV_FIELD_CODEC(std::vector<std::string>);
ZV_FIELD_CODEC(std::vector<float>);
ZV_FIELD_CODEC(std::vector<int>);
ZV_FIELD_CODEC(std::vector<Vec2>);
ZV_FIELD_CODEC(std::vector<Color>);
ZV_FIELD_CODEC(nlohmann::json);
