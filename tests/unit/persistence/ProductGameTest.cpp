/*
 * Checks a product's stored amount, with its limits and events, and the system that answers
 * queries over the registered products. Products live in the shared list
 * InventoryProductEnum::All, which tests fill by hand and the fixture empties afterwards. Amount
 * changes go to the save store, so each test gets a fresh one.
 */
#include "foundation/InventoryProductEnum.h"
#include "persistence/GameProductsEnum.h"
#include "persistence/ProductsGameSystem.h"
#include "server_api/JsonParser.h"
#include "support/FreshSaveStore.h"

#include <gtest/gtest.h>

namespace {

class ProductGameTest : public ::testing::Test {
  protected:
    // The list outlives the test, and the query test expects to start with no products.
    void TearDown() override { InventoryProductEnum::All.clear(); }

    FreshSaveStore store;
};

TEST_F(ProductGameTest, AmountStaysBetweenZeroAndTheMaximum) {
    ProductGame stone(InventoryProductEnum::STONE_PRODUCT, "Stone", "stone_icon", true, 0, 5);
    std::vector<int32_t> amounts;
    stone.OnAmountUpdated.Subscribe([&amounts](int32_t amount) { amounts.push_back(amount); });

    stone.Inc(3);
    EXPECT_EQ(stone.Get(), 3);
    stone.Inc(3); // past the maximum: nothing
    EXPECT_EQ(stone.Get(), 3);
    stone.Dec(10); // past zero: ends at 0
    EXPECT_EQ(stone.Get(), 0);
    // Set refuses 6 and -1 outright and fires nothing, whereas Dec past zero ends at 0.
    stone.Set(6);
    stone.Set(-1);
    EXPECT_EQ(stone.Get(), 0);
    stone.Set(0); // 0 is always saved again
    stone.Set(4);
    stone.Set(4); // unchanged: skipped
    // One entry per save: Inc to 3, Dec to 0, the repeated Set(0) and Set(4). The refused and
    // unchanged calls left no trace.
    EXPECT_EQ(amounts, (std::vector<int32_t>{3, 0, 0, 4}));
    EXPECT_EQ(SaveSystem::Instance().LoadData<int32_t>("stone_inventory", -1), 4);
}

TEST_F(ProductGameTest, EventsFireInOrderAndResetSavesTheDefault) {
    ProductGame trap(InventoryProductEnum::POISON_TRAP_PRODUCT, "Poison trap", "trap", false, 2, 9);
    EXPECT_EQ(trap.Get(), 2);
    std::vector<std::string> events;
    trap.OnSaved.Subscribe([&] { events.push_back("saved"); });
    trap.OnAmountUpdated.Subscribe([&](int32_t a) { events.push_back("amount " + std::to_string(a)); });
    trap.OnAmountUpdatedEvent.Subscribe([&](int32_t a, ProductGame& p) {
        events.push_back("event " + std::to_string(a) + " " + p.GetKey());
    });
    trap.Inc(1);
    // Goes back to the default 2, not to 0, and fires the same three events in the same order as
    // Inc.
    trap.Reset();
    EXPECT_EQ(events, (std::vector<std::string>{"saved", "amount 3", "event 3 poison_trap_inventory", "saved",
                                                "amount 2", "event 2 poison_trap_inventory"}));
    EXPECT_EQ(trap.GetShownAmount(), 2);
    trap.SetZero();
    EXPECT_TRUE(trap.IsZero());
}

TEST_F(ProductGameTest, SystemQueriesSeeTheRegisteredProducts) {
    auto& system = ProductsGameSystem::Instance();
    EXPECT_TRUE(system.IsEmpty());
    EXPECT_EQ(system.GetByKey(GameProductsEnum::HEAD_WORKER), nullptr);
    EXPECT_TRUE(system.GetAllKeys().empty());
    EXPECT_EQ(JsonParser::DictionaryToJson(system.ToDictionary()), "{}");

    InventoryProductEnum::All.push_back(
        std::make_shared<ProductGame>(GameProductsEnum::HEAD_WORKER, "Worker Helmet", "helmet", true, 0, 3));
    InventoryProductEnum::All.push_back(
        std::make_shared<ProductGame>(InventoryProductEnum::STONE_PRODUCT, "Stone", "stone", true, 1, 3));
    EXPECT_FALSE(system.IsEmpty());
    // Keys come in the order of registration, not sorted.
    EXPECT_EQ(system.GetAllKeys(), (std::vector<std::string>{"WorkerHelmet", "stone_inventory"}));
    ASSERT_NE(system.GetByKey("stone_inventory"), nullptr);
    system.GetByKey("stone_inventory")->Dec(1);
    // Empty means that the amounts are all 0: two products are still registered, but the only
    // stone is now gone.
    EXPECT_TRUE(system.IsEmpty());
    // The product behind the pointer is the registered one, so the change shows in ToDictionary.
    system.GetByKey("WorkerHelmet")->Inc(2);
    EXPECT_EQ(JsonParser::DictionaryToJson(system.ToDictionary()),
              R"({"WorkerHelmet": 2, "stone_inventory": 0})");
    EXPECT_EQ(GameProductsEnum::KeyToNameMap.at("WorkerHelmet"), "Worker Helmet");
}

} // namespace
