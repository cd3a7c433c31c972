/*
 * Checks how sound lengths are read from file headers, how an `AudioSource` plays, pauses and
 * ends, and how the sound device hands music from one track to the next. The length tests build
 * small WAV and Ogg files in memory. The source tests write silent clips of known length into the
 * fixture's assets and step frames, so whether a sound still plays follows from its length and the
 * time stepped. The last test works with the device itself and is skipped where no mixer opens.
 */
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/ComponentRegistry.h"
#include "platform/SoundDevice.h"
#include "platform/SoundFile.h"
#include "support/EngineFixture.h"
#include "unit/presentation/TestWav.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// An Ogg stream reduced to what the length reader looks at: the identification page and a last page.
std::string OggPages(uint32_t rate, int64_t lastGranule, uint32_t serial = 7, uint32_t lastSerial = 7) {
    // Writes one Ogg page: marker, version, flags, then granule position and stream serial in
    // little-endian order. There is a single segment length byte, so the payload must stay below
    // 255 bytes, as 255 would mean that the packet continues.
    auto page = [](int64_t granule, uint32_t streamSerial, const std::string& payload) {
        std::string p = "OggS";
        p.push_back(0);
        p.push_back(0);
        for (int i = 0; i < 8; ++i)
            p.push_back(static_cast<char>((static_cast<uint64_t>(granule) >> (8 * i)) & 0xFF));
        for (int i = 0; i < 4; ++i)
            p.push_back(static_cast<char>((streamSerial >> (8 * i)) & 0xFF));
        p.append(8, '\0'); // sequence number and checksum
        p.push_back(1);    // one segment
        p.push_back(static_cast<char>(payload.size()));
        return p + payload;
    };
    // The escape ends before the `v`, which is no hex digit, so the packet starts with byte 1 and
    // then the name. Four version bytes and a channel count put the rate at offset 12, and zeros
    // fill the packet up to 30 bytes.
    std::string id = "\x01vorbis";
    id.append(4, '\0');
    id.push_back(2);
    for (int i = 0; i < 4; ++i)
        id.push_back(static_cast<char>((rate >> (8 * i)) & 0xFF));
    id.append(30 - id.size(), '\0');
    // A granule of -1 marks a page on which no packet ends, so it must not be taken for a length.
    // The page at half the granule is what remains when the last page carries another serial:
    // 480000 / 2 / 48000 = 5 seconds.
    return page(0, serial, id) + page(-1, serial, "xx") + page(lastGranule / 2, serial, "au") +
           page(lastGranule, lastSerial, "audio");
}

TEST(SoundFileLength, ReadsHeadersWithoutDecoding) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<double> seconds;
    };
    std::string cutOff = SilentWav(1.0);
    // Takes 4000 two-byte samples off the end, half a second at 8 kHz, while the header still
    // announces a full second. The length has to come from the data that is there.
    cutOff.resize(cutOff.size() - 4000 * 2);
    // The first 36 bytes of a WAV hold the RIFF and format headers, so cutting there leaves no
    // data chunk. A zero rate must give no length instead of a division by zero.
    const Case cases[] = {
        {"mono 8 kHz", SilentWav(0.5), 0.5},
        {"stereo 44.1 kHz", SilentWav(1.25, 44100, 2), 1.25},
        {"data cut off half way", cutOff, 0.5},
        {"not a RIFF file", "hello world, this is text", std::nullopt},
        {"RIFF without data", SilentWav(0.5).substr(0, 36), std::nullopt},
        {"vorbis at 44.1 kHz", OggPages(44100, 88200), 2.0},
        {"the last page of another stream is skipped", OggPages(48000, 480000, 7, 9), 5.0},
        {"vorbis with a zero rate", OggPages(0, 100), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto length = c.bytes.starts_with("OggS") ? OggVorbisLength(c.bytes) : WavLength(c.bytes);
        // Must stop the test on a mismatch, because the comparison below dereferences both
        // optionals.
        ASSERT_EQ(length.has_value(), c.seconds.has_value()) << c.what;
        if (length) {
            EXPECT_NEAR(*length, *c.seconds, 1e-9) << c.what;
        }
    }
}

TEST(SoundFileLength, TheGameMusicHasALength) {
    for (const char* name : {"Intro", "Menu", "Gameplay", "SuperBossGameplay"}) {
        const auto length = SoundFileLength(Assets::Path(std::string("music/") + name + ".ogg"));
        ASSERT_TRUE(length) << name;
        EXPECT_GT(*length, 1.0) << name;
    }
}

// Gives each test one source on an object of its own and two silent clips, half a second and two
// seconds long. The scene owns the source; the pointer here is only borrowed.
class SoundSourceTest : public EngineFixture {
  protected:
    void SetUp() override {
        // Has to come first, since the lines after it use the assets folder and the scene of the
        // base fixture.
        EngineFixture::SetUp();
        std::filesystem::create_directories(assets / "sounds");
        WriteAsset("sounds/Half.wav", SilentWav(0.5));
        WriteAsset("sounds/Two.wav", SilentWav(2.0));
        source = SceneManager::Instance().CreateObject("Speaker")->AddComponent<AudioSource>();
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product that
    // lands just under a whole number does not lose one.
    static void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    AudioSource* source = nullptr;
};

TEST_F(SoundSourceTest, ANonLoopingClipEndsAfterItsLengthAndALoopGoesOn) {
    source->SetClip(AudioClip::Find("Half"));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.4);
    EXPECT_TRUE(source->IsPlaying());
    // Now 0.6 seconds in, past the clip's 0.5. The loop below runs for six clip lengths and still
    // needs `Stop` to end.
    StepSeconds(0.2);
    EXPECT_FALSE(source->IsPlaying());

    source->SetLoop(true);
    source->Play();
    StepSeconds(3);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, TimeSpentPausedDoesNotCountAndPlayRestarts) {
    source->SetClip(AudioClip::Find("Half"));
    source->Play();
    StepSeconds(0.25);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Ten times the clip's length: had the pause counted, the clip would be over. After it the
    // time is still 0.25, within little more than one frame, and another 0.2 stays short of the
    // end.
    StepSeconds(5);
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.25, 0.02);
    StepSeconds(0.2);
    EXPECT_TRUE(source->IsPlaying());
    source->Play();
    EXPECT_NEAR(source->time(), 0.0, 1e-9);
}

TEST_F(SoundSourceTest, OneShotsOverlapAndStopCutsThemOff) {
    source->PlayOneShot(AudioClip::Find("Two"));
    // The long sound ends at 2 seconds and the short one, begun at 1, at 1.5. The checks fall at
    // 1.75 and 2.25, so the source counts as playing until its last one-shot is over.
    StepSeconds(1);
    source->PlayOneShot(AudioClip::Find("Half"));
    StepSeconds(0.75); // the short one has ended, the long one has not
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.5);
    EXPECT_FALSE(source->IsPlaying());

    source->PlayOneShot(AudioClip::Find("Two"));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, AOneShotSoundsOnAPausedSourceWhileTheClipStaysPaused) {
    source->SetClip(AudioClip::Find("Two"));
    source->Play();
    source->Pause();
    source->PlayOneShot(AudioClip::Find("Half"));
    // True because of the one-shot alone. Once its half second has passed the source is no longer
    // playing, yet the clip is still held as paused.
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
}

TEST_F(SoundSourceTest, MuteAndVolumeAreKeptAsGivenAndDeactivationStops) {
    source->SetVolume(1.5f);
    source->SetMute(true);
    source->SetClip(AudioClip::Find("Two"));
    source->Play();
    // A volume above 1 is returned as it was set, not cut to 1.
    EXPECT_FLOAT_EQ(source->volume(), 1.5f);
    EXPECT_TRUE(source->mute());
    EXPECT_TRUE(source->IsPlaying()); // muted sounds still run their course
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundSourceTest, SceneFilesSetTheFieldsAndPlayOnStartPlays) {
    // `Hum` does not mention `playOnStart` and is expected to play, so playing is the default and
    // `Quiet` has to turn it off.
    WriteAsset("scenes/Room.json", R"({"objects": [
        {"name": "Hum", "components": [{"type": "AudioSource", "clip": "Two", "loop": true, "volume": 0.5,
            "rolloffMode": "Linear", "minDistance": 0, "maxDistance": 4, "spatialBlend": 0.2}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "Two", "playOnStart": false}]}]})");
    ASSERT_TRUE(SceneManager::Instance().LoadSceneNow("Room"));
    auto* hum = SceneManager::Instance().Find("Hum")->GetComponent<AudioSource>();
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_TRUE(hum->loop());
    EXPECT_FLOAT_EQ(hum->volume(), 0.5f);
    EXPECT_EQ(hum->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(hum->maxDistance, 4);
    EXPECT_FLOAT_EQ(hum->spatialBlend, 0.2f);
    EXPECT_FALSE(SceneManager::Instance().Find("Quiet")->GetComponent<AudioSource>()->IsPlaying());
}

TEST_F(SoundSourceTest, AMissingClipIsReportedOnceAndPlaysNothing) {
    EXPECT_EQ(AudioClip::Find("Nowhere"), nullptr);
    EXPECT_EQ(AudioClip::Find("Nowhere"), nullptr);
    // Two failed lookups may leave only one error, so a missing name has to be remembered after
    // the first report.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("'Nowhere'") != std::string::npos; }),
              1);
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

// All 80 sources must still count as playing halfway through their two-second clip, however many
// sound at the same time.
TEST_F(SoundSourceTest, ManySourcesPlayAtOnce) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 80; ++i) {
        auto* s = SceneManager::Instance().CreateObject("S")->AddComponent<AudioSource>();
        s->SetClip(AudioClip::Find("Two"));
        s->Play();
        sources.push_back(s);
    }
    StepSeconds(1);
    EXPECT_TRUE(std::all_of(sources.begin(), sources.end(), [](AudioSource* s) { return s->IsPlaying(); }));
}

} // namespace

// Music streams, one track at a time: a track that was replaced cannot stop its successor, and
// sound effects are decoded when their clip is looked up. Needs the mixer (SDL's dummy driver will do).
TEST(SoundDeviceMusic, TracksStreamOneAtATimeAndAReplacedTrackCannotStopTheNext) {
    // The mode is windowed only while the device is asked whether it is open. It is put back
    // before the skip, which returns from the test at once.
    const Application::Mode before = Application::mode();
    Application::SetMode(Application::Mode::Windowed);
    SoundDevice& device = SoundDevice::Instance();
    const bool open = device.IsOpen();
    Application::SetMode(before);
    if (!open) GTEST_SKIP() << "no mixer here";
    EXPECT_TRUE(SoundDevice::IsStreamed(Assets::Path("music/Menu.ogg")));
    EXPECT_FALSE(SoundDevice::IsStreamed(Assets::Path("sounds/Click.wav")));

    // Returns a voice number that later calls use to name this sound; a negative one means that it
    // did not start.
    const int menu = device.Play(Assets::Path("music/Menu.ogg"), true, 0.5f);
    ASSERT_GE(menu, 0);
    EXPECT_TRUE(device.MusicPlaying());
    const int level = device.Play(Assets::Path("music/Gameplay.ogg"), true, 0.5f);
    ASSERT_GE(level, 0);
    EXPECT_NE(level, menu);
    // `menu` is a stale voice by now. Halting or pausing it must do nothing, although both tracks
    // go through the same music stream.
    device.Halt(menu);
    device.Pause(menu);
    EXPECT_TRUE(device.MusicPlaying()) << "the replaced track's voice left the new one alone";
    EXPECT_FALSE(device.MusicPaused());
    device.Pause(level);
    EXPECT_TRUE(device.MusicPaused());
    device.Resume(level);
    device.Halt(level);
    EXPECT_FALSE(device.MusicPlaying());
    // A sound effect still plays on a channel of its own.
    const int click = device.Play(Assets::Path("sounds/Click.wav"), false, 1);
    EXPECT_GE(click, 0);
    device.Halt(click);
}
