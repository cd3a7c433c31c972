#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A picture made while the game runs from the bytes of a PNG or JPEG file (a server's banner, say),
// rather than read from assets/sprites. A UIImage or a sprite renderer shows it by its spriteName().
class Texture2D {
  public:
    // An empty texture of that size; loading an image gives it the image's size.
    explicit Texture2D(int width = 2, int height = 2);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Decodes the file bytes into this texture. On failure the texture keeps what it had, and
    // `error` (when given) says why.
    bool LoadImage(std::string_view fileBytes, std::string* error = nullptr);

    int width() const { return pixelWidth; }
    int height() const { return pixelHeight; }
    bool HasImage() const { return generation > 0; }
    // The sprite name the renderers know this picture by; it changes with every loaded image, so
    // that nothing drawn keeps showing the old one. Empty until an image is loaded.
    const std::string& spriteName() const { return name; }

  private:
    void Release();

    int pixelWidth, pixelHeight;
    uint64_t id;
    uint64_t generation = 0;
    std::string name;
};
