#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The info banner's picture: a small PNG drawn at start, so that the server needs no image file.
class BannerImage {
  public:
    static constexpr uint32_t WIDTH = 300;
    static constexpr uint32_t HEIGHT = 50;

    static std::vector<uint8_t> Png();
    static std::string Base64Png();
};
