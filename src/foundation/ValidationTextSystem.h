#pragma once
#include <optional>
#include <stdexcept>
#include <string>

// A failed form check; Type names the field that failed.
class ValidationException : public std::runtime_error {
  public:
    ValidationException(const std::string& message, std::string type)
        : std::runtime_error(message), Type(std::move(type)) {}
    std::string Type;
};

// A chain of checks for one form field; the first failing check throws with a message that
// starts with the field's name.
class ValidationTextSystem {
  public:
    ValidationTextSystem(std::optional<std::string> strValue, std::string nameField)
        : strValue(std::move(strValue)), nameField(std::move(nameField)) {}
    ValidationTextSystem(bool boolValue, std::string nameField)
        : boolValue(boolValue), nameField(std::move(nameField)) {}

    ValidationTextSystem& ValidateNotEmpty();
    ValidationTextSystem& ValidateMaxLength(int maxLength);
    ValidationTextSystem& ValidateEmail();
    ValidationTextSystem& ValidateOnlyLatin();
    ValidationTextSystem& ValidateChecked();

    std::optional<std::string> strValue;
    bool boolValue = false;
    std::string nameField;

  private:
    [[noreturn]] void Fail(const std::string& suffix) const;
};
