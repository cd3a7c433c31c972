/*
 * Runs the checks of one form field, each returning the same object so that calls chain in the
 * order written. The first failure throws through Fail and ends the chain, so that order decides
 * which message is raised.
 */
#include "foundation/ValidationTextSystem.h"

#include <regex>

void ValidationTextSystem::Fail(const std::string& suffix) const {
    throw ValidationException(nameField + suffix, nameField);
}

ValidationTextSystem& ValidationTextSystem::ValidateNotEmpty() {
    if (!strValue || strValue->empty()) Fail(" must be filled");
    return *this;
}

// Absent or empty text passes here; whether the field is required is left to ValidateNotEmpty.
ValidationTextSystem& ValidationTextSystem::ValidateMaxLength(int maxLength) {
    if (!strValue || strValue->empty()) return *this;
    // Characters, not bytes: a name in Cyrillic counts its letters.
    long count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : *strValue)
        if ((c & 0xC0) != 0x80) ++count;
    if (count > maxLength) Fail(" must less that " + std::to_string(maxLength) + " symbols");
    return *this;
}

ValidationTextSystem& ValidationTextSystem::ValidateEmail() {
    static const std::regex email(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)");
    if (!strValue || !std::regex_match(*strValue, email)) Fail(" is incorrect");
    return *this;
}

ValidationTextSystem& ValidationTextSystem::ValidateOnlyLatin() {
    static const std::regex latin(R"(^[A-Za-z0-9.\-_@]+$)");
    if (!strValue || !std::regex_match(*strValue, latin)) Fail(" only in Latin");
    return *this;
}

ValidationTextSystem& ValidationTextSystem::ValidateChecked() {
    if (!boolValue) Fail(" must be checked");
    return *this;
}
