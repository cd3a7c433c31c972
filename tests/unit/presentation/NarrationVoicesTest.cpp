// The committed story voices, heard in spirit: each long enough to read its sentence by and short
// enough not to drag, speaking (not silent) and never clipped.
#include "BuildSettings.h"
#include "platform/SoundFile.h"
#include "presentation/AudioClipsEnum.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// The samples of a 16-bit PCM WAV scaled to -1..1, or nothing when it is another kind of file.
std::optional<std::vector<double>> Pcm16Samples(const std::string& bytes) {
    // The header takes 12 bytes: "RIFF", a four byte size that is not checked here, and "WAVE".
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
    // WAV numbers are stored lowest byte first, so the loop starts from the last byte: 10 27 00 00
    // gives 0x2710, or 10000.
    auto u32 = [&bytes](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    // Set by the "fmt " chunk, which has to come before "data"; otherwise the samples are refused.
    bool pcm16 = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (body + size > bytes.size()) return {};
        // The low half of the first word is the format tag, 1 for PCM. The bits per sample sit at
        // offset 14, the high half of the word at 12.
        if (id == "fmt ") pcm16 = (u32(body) & 0xFFFF) == 1 && (u32(body + 12) >> 16) == 16;
        if (id == "data") {
            if (!pcm16) return {};
            std::vector<double> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i) {
                int16_t s;
                std::memcpy(&s, bytes.data() + body + 2 * i, 2);
                // Maps -32768 to exactly -1 and 32767 to just under 1.
                samples[i] = s / 32768.0;
            }
            return samples;
        }
        // Chunks are padded to an even length: one of 5 bytes is followed by a filler byte, so the
        // next starts 6 bytes after the body.
        at = body + size + (size & 1);
    }
    return {};
}

TEST(NarrationVoices, EachVoiceIsBetweenOneAndAHalfAndFifteenSecondsAudibleAndUnclipped) {
    for (const char* name : AudioClipsEnum::NARRATION_VOICES) {
        const std::string path = std::string(ZORVANTIS_ASSETS_DIR) + "/sounds/" + name + ".wav";
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file) << path;
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<double> length = SoundFileLength(path);
        ASSERT_TRUE(length) << name;
        EXPECT_GE(*length, 1.5) << name;
        EXPECT_LE(*length, 15.0) << name;
        const auto samples = Pcm16Samples(bytes);
        ASSERT_TRUE(samples) << name << " is not 16-bit PCM";
        double sum = 0, peak = 0;
        for (double s : *samples) {
            sum += s * s;
            // The absolute value makes downward swings count as well.
            peak = std::max(peak, std::abs(s));
        }
        // Root mean square measures loudness over the whole clip, so a single click in a silent
        // file, which would satisfy the peak check, still fails here.
        const double rms = std::sqrt(sum / static_cast<double>(samples->size()));
        EXPECT_GT(rms, 0.02) << name << " is (nearly) silent";
        EXPECT_LT(peak, 0.9) << name << " reaches full scale";
        EXPECT_GT(peak, 0.5) << name << " is not normalised";
    }
}

} // namespace
