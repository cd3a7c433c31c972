#include "platform/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The banner's picture comes from the server: any bytes must load as a picture or be refused, and a
// loaded picture must have a size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Texture2D texture;
    std::string why;
    if (texture.LoadImage(std::string_view(reinterpret_cast<const char*>(data), size), &why)) {
        if (texture.width() <= 0 || texture.height() <= 0 || texture.spriteName().empty()) __builtin_trap();
    } else if (why.empty()) {
        __builtin_trap();
    }
    return 0;
}
