#pragma once
#include <optional>
#include <string>
#include <string_view>

// Lengths in seconds read from the headers of WAV (PCM or float) and Ogg Vorbis data, without
// decoding; nothing when the data is not one of those or is damaged.
std::optional<double> WavLength(std::string_view bytes);
std::optional<double> OggVorbisLength(std::string_view bytes);
std::optional<double> SoundFileLength(const std::string& path);
