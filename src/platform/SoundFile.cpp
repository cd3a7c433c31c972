/*
 * Works out how long a sound lasts from its bytes, without decoding samples. SoundFileLength reads
 * the whole file into memory and tries WavLength, then OggVorbisLength; each returns nothing when
 * the data does not match its format. The parsers check the bounds before they call the
 * little-endian readers, which do no checks themselves.
 */
#include "platform/SoundFile.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// The cast through unsigned char stops bytes of 0x80 and up from being sign-extended. The bytes 44
// AC 00 00 give 44100.
uint32_t Le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t Le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}
int64_t Le64(std::string_view b, size_t at) {
    return static_cast<int64_t>(static_cast<uint64_t>(Le32(b, at)) | static_cast<uint64_t>(Le32(b, at + 4))
                                                                         << 32);
}

constexpr size_t OGG_HEADER = 27;

// A page header at `at` that is whole; its granule, serial and where its payload starts.
struct OggPage {
    int64_t granule;
    uint32_t serial;
    size_t payload;
};
// Byte 26 counts the entries of the segment table that follows the fixed 27 bytes, and the payload
// starts after it: 3 segments at offset 0 put it at 30.
std::optional<OggPage> PageAt(std::string_view b, size_t at) {
    if (at + OGG_HEADER > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) return std::nullopt;
    const size_t segments = static_cast<unsigned char>(b[at + 26]);
    if (at + OGG_HEADER + segments > b.size()) return std::nullopt;
    return OggPage{Le64(b, at + 6), Le32(b, at + 14), at + OGG_HEADER + segments};
}

} // namespace

std::optional<double> WavLength(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
            const uint16_t format = Le16(b, body);
            // PCM, IEEE float, or the extensible wrapper around either.
            if (format != 1 && format != 3 && format != 0xFFFE) return std::nullopt;
            rate = Le32(b, body + 4);
            blockAlign = Le16(b, body + 12);
        } else if (id == "data") {
            if (rate == 0 || blockAlign == 0) return std::nullopt;
            const uint64_t available = b.size() - body;
            const uint64_t bytes = size < available ? size : available; // a cut-off file plays what it has
            // Whole frames are counted, so a trailing partial one is dropped: 176400 bytes at 4
            // per frame and 44100 Hz last 1 second.
            return static_cast<double>(bytes / blockAlign) / rate;
        }
        // Chunks are padded to an even length, so a body of 5 bytes moves on by 6.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

std::optional<double> OggVorbisLength(std::string_view b) {
    const auto first = PageAt(b, 0);
    // The identification packet: type 1, "vorbis", version, channels, sample rate.
    if (!first || first->payload + 16 > b.size() || b[first->payload] != 1 ||
        b.substr(first->payload + 1, 6) != "vorbis")
        return std::nullopt;
    const uint32_t rate = Le32(b, first->payload + 12);
    if (rate == 0) return std::nullopt;
    // The last page of the stream holds its final sample position, so the search runs backwards
    // from the last offset where a header fits. Pages of other streams and those with granule -1,
    // on which no packet ends, are passed over; 88200 at 44100 Hz gives 2 seconds.
    for (size_t at = b.size() >= OGG_HEADER ? b.size() - OGG_HEADER : 0;; --at) {
        if (const auto page = PageAt(b, at); page && page->serial == first->serial && page->granule >= 0)
            return static_cast<double>(page->granule) / rate;
        // Checked before the decrement, because size_t would wrap below 0.
        if (at == 0) break;
    }
    return std::nullopt;
}

std::optional<double> SoundFileLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    const std::string bytes = data.str();
    if (auto wav = WavLength(bytes)) return wav;
    return OggVorbisLength(bytes);
}
