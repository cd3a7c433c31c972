#pragma once
#include "persistence/ProductGame.h"
#include "server_api/JsonDictionary.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Questions over the registered game products (InventoryProductEnum::All).
class ProductsGameSystem {
  public:
    static ProductsGameSystem& Instance();

    std::shared_ptr<ProductGame> GetByKey(std::string_view key) const;
    std::vector<std::shared_ptr<ProductGame>>& GetAllProducts() const;
    // True when the amounts of all products add up to 0 (so also for no products).
    bool IsEmpty() const;
    std::vector<std::string> GetAllKeys() const;
    // key -> amount in list order; a repeated key keeps the later amount.
    JsonDictionary ToDictionary() const;

  private:
    ProductsGameSystem() = default;
};
