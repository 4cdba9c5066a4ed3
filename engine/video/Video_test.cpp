/*
 * Drives a VideoPlayer through whole engine steps and checks the frame, the playing and prepared
 * states and the end event it reports. The fixture gives each test a fresh engine, scene and
 * player, and that player is already enabled and waiting when the test hands it a clip. Time
 * passes only through Frames, in steps of 1/60 s, so an expected frame is the steps played / 60
 * times the clip's rate, rounded down. The last test needs no player: it looks up names in the
 * registry.
 */
#include "engine/video/Video.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

using namespace aula;

namespace {

AssetRef<VideoClip> Clip(const char* name, int64_t frames, double rate) {
    auto c = std::make_shared<VideoClip>();
    c->name = name;
    c->frameCount = frames;
    c->frameRate = rate;
    return c;
}

// The members initialize in this order and each uses the ones above it: engine, scene, object,
// player.
struct VideoTest : ::testing::Test {
    Engine engine{Registry::Builtin()};
    Scene& scene = engine.NewScene();
    Object* pantalla = scene.CreateObject("Video");
    VideoPlayer* player = pantalla->AddComponent<VideoPlayer>();  // plays on enable: waits for a clip
    AssetRef<VideoClip> recurso = Clip("Recurso_0", 100, 30);
    int ends = 0;

    VideoTest() {
        player->loopPointReached.AddListener([this] { ends++; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
};

TEST_F(VideoTest, AClipGivenAfterEnableStartsAtFrameZeroAndAdvancesAtItsRate) {
    EXPECT_FALSE(player->isPlaying());
    player->clip = recurso;
    // No step runs after the assignment, so the player has to take up a new clip when it is asked,
    // not only in Update.
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(player->frameCount(), 100u);
    Frames(60);
    EXPECT_EQ(player->frame(), 30);
    EXPECT_NEAR(player->time(), 1.0, 1e-4);
}

TEST_F(VideoTest, StopsOnTheLastFrameAtTheEndAndTellsOnce) {
    player->clip = recurso;
    Frames(195);  // 3.25 s: frame 97
    EXPECT_EQ(player->frame(), 97);
    EXPECT_EQ(ends, 0);
    // 215 steps are 3.58 s, past the clip's length of 100 / 30 = 3.33 s.
    Frames(20);
    EXPECT_EQ(player->frame(), 99);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(ends, 1);
    Frames(60);
    EXPECT_EQ(player->frame(), 99);
    EXPECT_EQ(ends, 1);
    player->Play();  // after the end, playing starts over
    EXPECT_EQ(player->frame(), 0);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoTest, LoopingGoesBackToTheStartEachPass) {
    player->clip = Clip("Corto", 10, 10);  // 1 s
    player->isLooping = true;
    // 2.5 s: the end is passed at 1 s and 2 s, and half a second into the third pass at 10 frames
    // per second is frame 5.
    Frames(150);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frame(), 5);
}

TEST_F(VideoTest, StopGoesToFrameZeroAndUnpreparesPauseHolds) {
    player->clip = recurso;
    Frames(30);
    player->Pause();
    // The first 30 steps reached frame 15; these must add nothing.
    Frames(30);
    EXPECT_EQ(player->frame(), 15);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    player->Stop();
    EXPECT_EQ(player->frame(), 0);
    EXPECT_FALSE(player->isPrepared());
    player->Prepare();
    EXPECT_TRUE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoTest, SetFrameMovesWithinTheClipAndKeepsThePlayingState) {
    player->clip = recurso;
    player->SetFrame(50);
    EXPECT_EQ(player->frame(), 50);
    EXPECT_TRUE(player->isPlaying());
    player->SetFrame(500);
    EXPECT_EQ(player->frame(), 99);
    player->SetFrame(-3);
    EXPECT_EQ(player->frame(), 0);
    player->Pause();
    player->SetFrame(10);
    Frames(10);
    EXPECT_EQ(player->frame(), 10);
}

TEST_F(VideoTest, ANewClipResetsToFrameZero) {
    player->clip = recurso;
    // Reaches frame 30 first, so that frame 0 below shows a reset.
    Frames(60);
    player->clip = Clip("Otro", 300, 30);
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(player->frameCount(), 300u);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoTest, FramesFollowGameTime) {
    player->clip = recurso;
    engine.time().timeScale = 0;
    Frames(60);
    EXPECT_EQ(player->frame(), 0);
}

TEST_F(VideoTest, WithoutPlayOnAwakeNothingPlaysAndDisablingStops) {
    player->playOnAwake = false;
    // The player was enabled while playOnAwake was still true and has been waiting since, so this
    // clip starts it anyway. Only the disable and enable below make the flag count.
    player->clip = recurso;
    Frames(30);
    pantalla->SetActive(false);
    pantalla->SetActive(true);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    Frames(30);
    EXPECT_EQ(player->frame(), 15);
    // Disabling just the component must stop it as well, back at frame 0.
    player->SetEnabled(false);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0);
}

TEST(VideoRegistry, PlayerIsRegistered) {
    const TypeInfo* t = Registry::Builtin().Find("VideoPlayer");
    ASSERT_NE(t, nullptr);
    for (const char* f : {"clip", "playOnAwake", "isLooping", "frame"}) EXPECT_NE(t->FindField(f), nullptr) << f;
    for (const char* o : {"Play", "Pause", "Stop", "Prepare"}) EXPECT_NE(t->FindOp(o), nullptr) << o;
    ASSERT_NE(Registry::Builtin().FindAssetKind("videos"), nullptr);
}

}  // namespace
