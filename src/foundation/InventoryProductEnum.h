#pragma once
#include <memory>
#include <vector>

class ProductGame;

// Keys of the game products and the list of registered products. In this configuration nothing
// registers a product, so the list stays empty.
struct InventoryProductEnum {
    static constexpr const char* POISON_TRAP_PRODUCT = "poison_trap_inventory";
    static constexpr const char* ALLURE_TRAP_PRODUCT = "allure_trap_inventory";
    static constexpr const char* STONE_PRODUCT = "stone_inventory";
    static constexpr const char* SPATIAL_TRAP_PRODUCT = "spatial_trap_inventory";

    static inline std::vector<std::shared_ptr<ProductGame>> All;
};
