/*
 * Draws the banner pixel by pixel and packs it as a PNG without an image library. Png collects the
 * raw rows, ZlibStored wraps them in a zlib stream, and PutChunk frames the parts with their
 * length and checksum. The picture depends on nothing but the constants, so repeated calls give
 * the same bytes.
 */
#include "BannerImage.h"

#include "platform/Crypto.h"

#include <array>
#include <string_view>

namespace {

// The CRC-32 that PNG uses, taken a byte at a time from a table built on first use. The value is
// inverted on entry and on return, so an earlier result can be passed as crc to go on over further
// data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    // Highest byte first, as PNG wants it: 300 is 0x012C and becomes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& png, std::string_view type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the checksum at the end covers the type and the
    // data.
    PutBigEndian(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type.begin(), type.end());
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, Crc32(body.data(), body.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks: valid for every decoder, no library needed.
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    constexpr size_t MAX_BLOCK = 65535;
    size_t pos = 0;
    // The body runs at least once, so empty input still gets the final block that a deflate stream
    // needs. A block's length field has 16 bits, hence the limit of 65535.
    do {
        const size_t size = std::min(MAX_BLOCK, raw.size() - pos);
        // The flag 1 marks the last block. The length follows with its low byte first, then its
        // complement: the banner's 45050 bytes are 0xAFFA, written as FA AF 05 50.
        out.push_back(pos + size == raw.size() ? 1 : 0);
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size >> 8));
        out.push_back(static_cast<uint8_t>(~size));
        out.push_back(static_cast<uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                   raw.begin() + static_cast<std::ptrdiff_t>(pos + size));
        pos += size;
    } while (pos < raw.size());
    // The Adler-32 checksum of the uncompressed bytes, which ends a zlib stream. For the single
    // byte 1 both sums are 2, giving 0x00020002.
    uint32_t a = 1, b = 0;
    for (const uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian(out, (b << 16) | a);
    return out;
}

} // namespace

std::vector<uint8_t> BannerImage::Png() {
    std::vector<uint8_t> raw;
    raw.reserve(HEIGHT * (1 + WIDTH * 3));
    for (uint32_t y = 0; y < HEIGHT; ++y) {
        // Each PNG row starts with its filter type, and 0 means unfiltered. That is the 1 in the
        // reserved size: 50 * (1 + 900) = 45050.
        raw.push_back(0);
        for (uint32_t x = 0; x < WIDTH; ++x) {
            // A dark blue band with a diagonal electric stripe pattern.
            const bool isStripe = ((x + y * 2) / 12) % 4 == 0;
            raw.push_back(static_cast<uint8_t>(isStripe ? 250 : 20 + x * 60 / WIDTH));
            raw.push_back(static_cast<uint8_t>(isStripe ? 210 : 30 + y * 80 / HEIGHT));
            raw.push_back(static_cast<uint8_t>(isStripe ? 40 : 110));
        }
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, WIDTH);
    PutBigEndian(header, HEIGHT);
    // Eight bits per channel, RGB colour, then the standard compression and filter methods and no
    // interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStored(raw));
    PutChunk(png, "IEND", {});
    return png;
}

std::string BannerImage::Base64Png() {
    const std::vector<uint8_t> png = Png();
    return Crypto::Base64Encode(png);
}
