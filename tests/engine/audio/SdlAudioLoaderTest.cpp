/*
 * Checks when and on which thread SdlAudioLoader opens its device, and when requested clips are
 * decoded. The openers are fakes that fill in a format and note the call, so no sound device is
 * needed. A request made before the open is kept until the open has succeeded, because decoding
 * needs the device's format.
 */
#include "engine/audio/SdlAudioLoader.h"
#include "AudioFixture.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <thread>

namespace
{
/// An opener that opens no device: it reports one format and where it ran.
engine::SdlAudioLoader::Opener FixedFormat(std::thread::id& ranOn)
{
    // Holds a reference to the caller's variable, which must therefore outlive the loader.
    return [&ranOn](engine::MixFormat& format, std::string&)
    {
        ranOn = std::this_thread::get_id();
        format = {44100, AUDIO_S16SYS, 2};
        return true;
    };
}
} // namespace

TEST(SdlAudioLoaderTest, WithoutAThreadItOpensInTheConstructorAndDecodesOnRequest)
{
    // Written at 22050 Hz while the opener reports 44100 Hz, so decoding has to resample: 2205
    // frames become 4410, at 4 bytes each 17640 bytes.
    std::string path = testing_support::WriteWav(testing_support::OwnTempDir(),
                                                 "tone", 0.1f, 22050, true);
    std::thread::id ranOn;
    engine::SdlAudioLoader loader(FixedFormat(ranOn), false);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // An empty result would mean the open has not finished; a filled one still has to be checked
    // for success.
    auto open = loader.PollOpen();
    ASSERT_TRUE(open && open->ok);

    loader.Request("tone", path);
    std::vector<engine::SdlAudioLoader::Decoded> clips = loader.TakeDecoded();
    ASSERT_EQ(clips.size(), 1u) << "decoded before Request returns";
    EXPECT_EQ(clips[0].name, "tone");
    EXPECT_TRUE(clips[0].samples);
    EXPECT_EQ(clips[0].bytes, 4410u * 4u) << "0.1 s at 44100 Hz, two 16-bit channels";
    loader.WaitIdle();
}

TEST(SdlAudioLoaderTest, WithoutAThreadItMayOpenWhenAskedAndThenDecodesWhatWasAskedFor)
{
    std::string path = testing_support::WriteWav(testing_support::OwnTempDir(),
                                                 "tone", 0.1f, 22050, true);
    int opens = 0;
    engine::SdlAudioLoader loader(
        [&opens](engine::MixFormat& format, std::string&)
        {
            ++opens;
            format = {44100, AUDIO_S16SYS, 2};
            return true;
        },
        false, engine::DecodeWav, engine::SdlAudioLoader::OpenAt::Asked);
    // With OpenAt::Asked the constructor leaves the device alone, so there is no result yet.
    EXPECT_FALSE(loader.PollOpen());
    loader.Request("tone", path);
    EXPECT_TRUE(loader.TakeDecoded().empty()) << "nothing decodes before the open";

    loader.OpenNow();
    // A repeated call must not open the device again.
    loader.OpenNow();
    EXPECT_EQ(opens, 1);
    // Polling does not use up the result; the second poll still finds it.
    ASSERT_TRUE(loader.PollOpen() && loader.PollOpen()->ok);
    std::vector<engine::SdlAudioLoader::Decoded> clips = loader.TakeDecoded();
    ASSERT_EQ(clips.size(), 1u) << "the clip asked for before the open, decoded at it";
    EXPECT_EQ(clips[0].name, "tone");
    EXPECT_TRUE(clips[0].samples);
}

TEST(SdlAudioLoaderTest, StoppedBeforeItWasAskedToOpenItNeverOpens)
{
    bool opened = false;
    engine::SdlAudioLoader loader(
        [&opened](engine::MixFormat&, std::string&)
        {
            opened = true;
            return true;
        },
        false, engine::DecodeWav, engine::SdlAudioLoader::OpenAt::Asked);
    loader.Stop();
    // After Stop the wait returns a failed result instead of blocking for an open that will not
    // come.
    EXPECT_FALSE(loader.WaitOpen().ok);
    EXPECT_FALSE(opened);
}

TEST(SdlAudioLoaderTest, WithItsThreadItOpensThere)
{
    std::thread::id ranOn;
    engine::SdlAudioLoader loader(FixedFormat(ranOn), true);
    // Waiting first ensures the loader's thread has written its id before this thread reads it.
    ASSERT_TRUE(loader.WaitOpen().ok);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}
