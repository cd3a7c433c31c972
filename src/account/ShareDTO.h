#pragma once
#include <string>
#include <utility>

// An encrypted game result: the vector and the cipher text in lower-case hex, and the four upper-case
// hex digits of their byte sum that the server checks before it decrypts.
class ShareDTO {
  public:
    ShareDTO(std::string iv, std::string encrypted, std::string checksum)
        : iv(std::move(iv)), encrypted(std::move(encrypted)), checksum(std::move(checksum)) {}

    const std::string& IV() const { return iv; }
    const std::string& Encrypted() const { return encrypted; }
    const std::string& Checksum() const { return checksum; }
    // The checksum followed by the cipher text: the "data" the server reads, and the link's last part.
    std::string Data() const { return checksum + encrypted; }

  private:
    std::string iv;
    std::string encrypted;
    std::string checksum;
};
