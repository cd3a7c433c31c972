#pragma once
#include <cstdint>
#include <optional>
#include <string>

class Database;

struct Account {
    int64_t id = 0;
    std::string name;
    std::string email;
    std::string passwordHash;
    bool isConfirmed = false;
};

// Accounts and their e-mail confirmation tokens.
class AccountStore {
  public:
    explicit AccountStore(Database& database) : database(database) {}

    std::optional<Account> FindByEmail(const std::string& email);
    // Empty when the e-mail address is taken; otherwise the new account's confirmation token.
    std::optional<std::string> Create(const std::string& name, const std::string& email,
                                      const std::string& passwordHash, int64_t now);
    // A fresh confirmation token for an unconfirmed account.
    std::string RenewConfirmToken(int64_t accountId);
    // The confirmed account's e-mail address, or empty for an unknown token.
    std::optional<std::string> Confirm(const std::string& token);
    // Removes the account, its codes, bonuses and results.
    void Remove(const Account& account);

  private:
    Database& database;
};
