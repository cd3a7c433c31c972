/*
 * Checks what a registry does when a name is registered twice. Another C++ type is refused with an
 * error, while the same type gets its existing entry back.
 */
#include "platform/ComponentRegistry.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace {

class Lamp : public Component {
  public:
    float brightness = 0;
};

class Siren : public Component {
  public:
    int loudness = 0;
};

// A registry of the test's own, so that nothing it registers reaches the game's.
TEST(ComponentRegistryNames, ASecondTypeUnderATakenNameIsRefusedNamingBoth) {
    ComponentRegistry registry;
    registry.Register("Beacon", typeid(Lamp), [] { return std::make_unique<Lamp>(); });
    try {
        // The type decides, not the name alone. The refusal has to come before the entry is
        // touched, as the lookup below still expects the first factory.
        registry.Register("Beacon", typeid(Siren), [] { return std::make_unique<Siren>(); });
        FAIL() << "the second type was accepted";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"Beacon\""), std::string::npos) << message;
        EXPECT_NE(message.find("Lamp"), std::string::npos) << message;
        EXPECT_NE(message.find("Siren"), std::string::npos) << message;
    }
    // The first type keeps the name: the factory still makes a Lamp.
    const ComponentRegistry::TypeInfo* info = registry.Find("Beacon");
    ASSERT_NE(info, nullptr);
    // The temporary pointer from the factory lives until the end of this statement, long enough
    // for the cast to be tested.
    EXPECT_NE(dynamic_cast<Lamp*>(info->factory().get()), nullptr);
}

TEST(ComponentRegistryNames, TheSameTypeAgainKeepsItsFields) {
    ComponentRegistry registry;
    auto& first = registry.Register("Beacon", typeid(Lamp), [] { return std::make_unique<Lamp>(); });
    // Field readers receive the base class, so each one casts to the type it was registered for.
    first.fields["brightness"] = [](Component& c, const nlohmann::json& v) {
        return FieldCodec<float>::Read(v, static_cast<Lamp&>(c).brightness);
    };
    auto& again = registry.Register("Beacon", typeid(Lamp), [] { return std::make_unique<Lamp>(); });
    // The same address means that references handed out earlier stay usable and see the same
    // fields.
    EXPECT_EQ(&first, &again);
    EXPECT_TRUE(again.fields.contains("brightness"));
}

} // namespace
