/*
 * Drives an audio source through a real engine and checks its playing state, its place in the
 * clip, and the events and warnings it leaves. In the fixture's tests time moves only through
 * Frames, which steps the engine by sixtieths of a second, so the end of a clip is bracketed by
 * one count just short of it and one just past it. The fixture starts with one active source that
 * has no clip yet.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

using namespace aula;

namespace {

AssetRef<AudioClip> Clip(const char* name, float length) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    return c;
}

// Members initialise in declaration order, and scene, object and source are each built from the
// one above, so that order must stay.
struct AudioTest : ::testing::Test {
    Engine engine{Registry::Builtin()};
    Scene& scene = engine.NewScene();
    Object* object = scene.CreateObject("Canvas");
    AudioSource* source = object->AddComponent<AudioSource>();
    AssetRef<AudioClip> bien = Clip("bien", 1.0f);
    AssetRef<AudioClip> mal = Clip("mal", 0.5f);

    void Frames(int n) {
        // Sixty steps add up to about one second, and rounding may land either side of it, so
        // tests avoid checking exactly at a clip's end.
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
};

TEST_F(AudioTest, ClipEndsAfterItsLengthInRealTimeEvenWhenGameTimeStands) {
    // A scale of 0 stops game time, but the source reads unscaledTime, which still moves.
    engine.time().timeScale = 0;
    source->clip = bien;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(59);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 59 / 60.0, 1e-4);
    // 61 frames are 1.017 s, past the 1 s clip; 59 were 0.983 s.
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioTest, LoopingClipPlaysUntilStopped) {
    source->clip = mal;
    source->loop = true;
    source->Play();
    // 1.833 s in all, and time() keeps only the remainder of division by the length: 0.333 s.
    Frames(110);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 110 / 60.0 - 1.5, 1e-4);  // three whole turns of 0.5 s, then a third
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayRestartsTheClipAndEmitsATraceEachTime) {
    source->clip = bien;
    source->Play();
    Frames(45);
    source->Play();
    Frames(45);  // 1.5 s since the first Play, 0.75 s since the second
    EXPECT_TRUE(source->isPlaying());
    // The second Play replaced the start time; counted from the first, the 1 s clip would be over.
    EXPECT_NEAR(source->time(), 0.75, 1e-4);
    int sounds = 0;
    for (auto& e : engine.trace().Events())
        if (e.kind == "sound") {
            EXPECT_EQ(e.text, "Canvas: bien");
            sounds++;
        }
    EXPECT_EQ(sounds, 2);
}

TEST_F(AudioTest, OneShotPlaysOverTheClipWithoutStoppingIt) {
    source->clip = mal;
    source->Play();
    source->PlayOneShot(bien);
    EXPECT_EQ(source->clip, mal);
    EXPECT_EQ(*engine.trace().Last("sound"), "Canvas: bien");
    Frames(40);  // the clip (0.5 s) is over, the one-shot (1 s) still sounds
    EXPECT_TRUE(source->isPlaying());
    // time() follows only the clip started by Play, so it reads 0 although the one-shot keeps
    // isPlaying() true.
    EXPECT_EQ(source->time(), 0);
    Frames(25);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, AOneShotOnALoopingSourceSoundsOnce) {
    // The loop flag applies to the main clip alone; one-shots are always measured against their
    // length.
    source->loop = true;
    source->PlayOneShot(mal);
    EXPECT_EQ(source->clip, nullptr);
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    // 31 frames are 0.517 s, just past the 0.5 s clip.
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PitchBlendAndDistanceAreSceneFieldsThatLeaveTheLengthAlone) {
    const TypeInfo* type = Registry::Builtin().Find("AudioSource");
    for (const char* field : {"pitch", "spatialBlend", "minDistance"}) EXPECT_NE(type->FindField(field), nullptr) << field;
    EXPECT_EQ(source->pitch, 1);
    EXPECT_EQ(source->spatialBlend, 0);
    EXPECT_EQ(source->minDistance, 1);
    source->pitch = 2;
    source->clip = bien;
    source->Play();
    // 0.75 s: if a pitch of 2 halved the duration, the 1 s clip would have ended at 0.5 s.
    Frames(45);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, StopEndsOneShotsToo) {
    source->PlayOneShot(bien);
    source->PlayOneShot(mal);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

// A stop that cuts a sound short is a trace event; stopping what is silent is none.
TEST_F(AudioTest, StopOfASoundingSourceShowsInTheTrace) {
    // Reads the whole trace afresh at each call, so the expected lists below are cumulative.
    auto stops = [&] {
        std::vector<std::string> texts;
        for (auto& e : engine.trace().Events())
            if (e.kind == "stop") texts.push_back(e.text);
        return texts;
    };
    source->Stop();  // nothing plays yet
    EXPECT_TRUE(stops().empty());
    source->clip = bien;
    source->Play();
    Frames(10);
    source->Stop();  // stop, then play: both show
    source->Play();
    EXPECT_EQ(stops(), std::vector<std::string>{"Canvas: bien"});
    EXPECT_EQ(engine.trace().Events().back().kind, "sound");
    // 70 frames are 1.167 s, so the stop that follows finds nothing sounding and adds no event.
    Frames(70);  // the clip has ended by itself
    source->Stop();
    EXPECT_EQ(stops().size(), 1u);
    source->PlayOneShot(mal);
    source->Pause();
    source->Stop();  // a paused one-shot is held, and stopping ends it
    source->Stop();
    // The second text has no clip name, because only a one-shot was cut short. The last Stop found
    // the source already emptied and added nothing.
    EXPECT_EQ(stops(), (std::vector<std::string>{"Canvas: bien", "Canvas"}));
    source->Play();
    object->SetActive(false);  // disabling stops it too
    EXPECT_EQ(stops().back(), "Canvas: bien");
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source->clip = bien;
    source->Play();
    Frames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds pass while paused, but elapsed time is measured to the moment of the pause and
    // stays at 0.5 s.
    Frames(120);
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    // Moves the start time on by the two seconds held, leaving 0.5 s, or 30 frames, to play.
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlaysOnEachEnableWhenItHasAClipAndFallsSilentWhenDisabled) {
    EXPECT_FALSE(source->isPlaying());  // enabled before it had a clip: nothing to play
    source->clip = bien;
    // The source has to go off and on again, since setting a clip alone starts nothing.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = false;
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayWithoutClipOrOnADisabledSourceIsOneWarning) {
    source->Play();
    // Exactly one line also shows that enabling the source without a clip, as the fixture does,
    // warns of nothing.
    ASSERT_EQ(engine.log().Lines().size(), 1u);
    EXPECT_EQ(engine.log().Lines()[0].text, "AudioSource.Play on 'Canvas': no clip to play");
    source->clip = bien;
    source->SetEnabled(false);
    // A clip is given here, so this warning comes from the disabled source, which is checked
    // before the clip.
    source->PlayOneShot(mal);
    EXPECT_EQ(engine.log().Lines().size(), 2u);
    EXPECT_EQ(engine.log().Lines()[1].level, LogLevel::Warning);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine.trace().Last("sound"), nullptr);
}

TEST_F(AudioTest, ZeroLengthClipNeverCountsAsPlaying) {
    // Elapsed time must be less than the length, and 0 < 0 fails even in the frame of the Play.
    source->clip = Clip("vacio", 0);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioRegistry, SourceAndClipAreRegistered) {
    const Registry& r = Registry::Builtin();
    const TypeInfo* t = r.Find("AudioSource");
    ASSERT_NE(t, nullptr);
    // Fields and operations are looked up by their registered strings, so a renamed registration
    // fails here even if the C++ member stays.
    for (const char* f : {"clip", "volume", "loop", "playOnAwake", "mute"}) EXPECT_NE(t->FindField(f), nullptr) << f;
    for (const char* o : {"Play", "Stop", "Pause", "UnPause"}) EXPECT_NE(t->FindOp(o), nullptr) << o;
    const AssetKindInfo* k = r.FindAssetKind("clips");
    ASSERT_NE(k, nullptr);
    EXPECT_NE(k->FindField("length"), nullptr);
}

}  // namespace
