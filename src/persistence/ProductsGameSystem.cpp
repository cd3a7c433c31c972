/*
 * Answers queries by walking the shared product list afresh on each call, so amounts come from the
 * products at that moment. Null entries are skipped by the walks.
 */
#include "persistence/ProductsGameSystem.h"

#include "foundation/InventoryProductEnum.h"

ProductsGameSystem& ProductsGameSystem::Instance() {
    static ProductsGameSystem instance;
    return instance;
}

std::shared_ptr<ProductGame> ProductsGameSystem::GetByKey(std::string_view key) const {
    for (const auto& product : InventoryProductEnum::All) {
        // With a repeated key the first product in the list wins.
        if (product && product->GetKey() == key) return product;
    }
    return nullptr;
}

std::vector<std::shared_ptr<ProductGame>>& ProductsGameSystem::GetAllProducts() const {
    // This is the list itself, not a copy: adding or removing entries changes what the other
    // queries see.
    return InventoryProductEnum::All;
}

bool ProductsGameSystem::IsEmpty() const {
    int64_t sum = 0;
    for (const auto& product : InventoryProductEnum::All) {
        if (product) sum += product->Get();
    }
    return sum == 0;
}

std::vector<std::string> ProductsGameSystem::GetAllKeys() const {
    std::vector<std::string> keys;
    for (const auto& product : InventoryProductEnum::All) {
        if (product) keys.push_back(product->GetKey());
    }
    return keys;
}

JsonDictionary ProductsGameSystem::ToDictionary() const {
    JsonDictionary amounts;
    for (const auto& product : InventoryProductEnum::All) {
        if (product) amounts.Set(product->GetKey(), product->Get());
    }
    return amounts;
}
