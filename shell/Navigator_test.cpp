/*
 * Tests screen navigation and sound cues on a scene built in code. Build makes a canvas holding
 * the audio object and the screens, and each test then calls the navigator or the audio behaviour
 * directly. Results are read back from the screens' active flags, the audio source, the engine's
 * trace and its log. Build has to run first, since the audio and nav pointers are null until then.
 */
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

// Counts enable hooks, to see a screen being shown again.
struct EnableCounter : Behaviour {
    int enables = 0;
    void OnEnable() override { enables++; }
};

class NavigatorTest : public aula::testing::ShellFixture {
protected:
    ControlAudio* audio = nullptr;
    ControlNavegacion* nav = nullptr;
    std::vector<Object*> screens;

    // screens named S0..S(n-1); `active` lists the ones shown at the start.
    void Build(int n, std::vector<int> active) {
        Object* canvas = Make("Canvas");
        Object* sound = Make("Audio", canvas);
        sound->AddComponent<AudioSource>();
        audio = sound->AddComponent<ControlAudio>();
        // Each clip lasts one second, a length the timing checks on playing cues depend on.
        for (int i = 0; i < 4; ++i) audio->_clips.push_back(Clip("cue" + std::to_string(i), 1.0f));
        nav = canvas->AddComponent<ControlNavegacion>();
        nav->_controlAudio = audio;
        for (int i = 0; i < n; ++i) {
            Object* s = Make("S" + std::to_string(i), canvas);
            // An index missing from `active` is switched off, so an empty list starts with no
            // screen shown.
            s->SetActive(std::find(active.begin(), active.end(), i) != active.end());
            screens.push_back(s);
            // Both lists are filled in the same order, so an index from Shown() is also the
            // navigator's index.
            nav->_ListaLayouts.push_back(s);
        }
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (size_t i = 0; i < screens.size(); ++i)
            if (screens[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
};

TEST_F(NavigatorTest, StepsAndRefusals) {
    struct Case {
        const char* what;
        int screens;
        std::vector<int> active;
        bool forward;
        std::vector<int> shownAfter;
        bool refused;  // cue 2
    };
    // With 1 and 3 shown, the step counts from 1, the lower, so forward shows 2 and hides 3. With
    // none shown the position reads as 0: forward reaches 1, while backward is refused and leaves
    // every screen hidden.
    const Case cases[] = {
        {"forward from the first", 4, {0}, true, {1}, false},
        {"backward from the second", 4, {1}, false, {0}, false},
        {"backward at the start", 4, {0}, false, {0}, true},
        {"forward at the end", 4, {3}, true, {3}, true},
        {"forward with none shown goes to screen 1", 4, {}, true, {1}, false},
        {"backward with none shown", 4, {}, false, {}, true},
        {"two shown: forward from the lower, others hidden", 4, {1, 3}, true, {2}, false},
        {"a list of one, forward", 1, {0}, true, {0}, true},
        {"a list of one, backward", 1, {0}, false, {0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.NewScene("Test", 0);
        // The fixture's pointer has to follow the new scene, because Make creates objects through
        // it.
        scene = engine.scene();
        // Screens of the previous case would otherwise stay at the front and shift the indices
        // Shown() reports.
        screens.clear();
        Build(c.screens, c.active);
        // The trace carries over from case to case, so only events added after this point are
        // searched for the refusal cue.
        size_t events = engine.trace().Events().size();
        if (c.forward) nav->Forward();
        else nav->Backward();
        EXPECT_EQ(Shown(), c.shownAfter);
        bool cue2 = false;
        for (size_t i = events; i < engine.trace().Events().size(); ++i)
            cue2 |= engine.trace().Events()[i].kind == "cue" && engine.trace().Events()[i].text == "2";
        EXPECT_EQ(cue2, c.refused);
    }
}

TEST_F(NavigatorTest, CurrentScreenIsTheFirstActive) {
    Build(4, {2, 3});
    EXPECT_EQ(nav->LayoutActual(), 2);
    EXPECT_EQ(nav->GetLayoutActual(), screens[2]);
    screens[2]->SetActive(false);
    screens[3]->SetActive(false);
    // 0 also stands for no active screen, so this result alone does not prove that screen 0 is
    // shown.
    EXPECT_EQ(nav->LayoutActual(), 0);
}

TEST_F(NavigatorTest, LookUpByExactName) {
    Build(5, {0});
    Object* outside = Make("S3");  // not in the list, but named like screen 3
    Object* lower = Make("s3");
    Object* none = Make("Otra");
    // The match is by name and not by identity: an object outside the list still finds index 3.
    EXPECT_EQ(nav->GetIndexLayout(outside), 3);
    EXPECT_EQ(nav->GetLayout(outside), 3);
    // Case counts, and a failed lookup gives nullopt, which cannot be mistaken for index 0.
    EXPECT_EQ(nav->GetIndexLayout(lower), std::nullopt);
    EXPECT_EQ(nav->GetIndexLayout(none), std::nullopt);
    EXPECT_EQ(nav->GetIndexLayout(nullptr), std::nullopt);
}

TEST_F(NavigatorTest, GoingToTheShownScreenShowsItAgain) {
    Build(3, {1});
    auto* counter = screens[1]->AddComponent<EnableCounter>();
    // The counter was added to an active screen, which already ran its enable hook once.
    EXPECT_EQ(counter->enables, 1);
    nav->GoToLayout(1);
    // The second enable shows that a move to the current screen is carried out, not skipped.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(Shown(), std::vector<int>{1});
}

TEST_F(NavigatorTest, OutOfRangeCallsDoNothingAndSayWhy) {
    Build(3, {1});
    nav->GoToLayout(7);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_EQ(LastLog(), "ControlNavegacion.GoToLayout: screen 7 is outside the list of 3 screens");
    nav->GoToLayout(-1);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    audio->PlayAudio(9);
    // No cue has played earlier in this test, so "none" proves the refused index left no cue in
    // the trace.
    EXPECT_EQ(LastCue(), "none");
    EXPECT_EQ(LastLog(), "ControlAudio.PlayAudio: cue 9 is outside the 4 clips");
    nav->_ListaLayouts.clear();
    // For an empty list the object form gives null while the index form still gives 0, so that 0
    // must not be used to index the list.
    EXPECT_EQ(nav->GetLayoutActual(), nullptr);
    EXPECT_EQ(nav->LayoutActual(), 0);
}

TEST_F(NavigatorTest, ANewCueCutsOffThePrevious) {
    Build(2, {0});
    auto* source = audio->GetComponent<AudioSource>();
    audio->PlayAudio(2);
    EXPECT_TRUE(source->isPlaying());
    // Ten frames are about 0.17 s, so cue 2 is still sounding when cue 1 replaces it.
    Frames(10);
    audio->PlayAudio(1);
    EXPECT_EQ(*engine.trace().Last("sound"), "Canvas/Audio: cue1");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(LastCue(), "1");
    Seconds(1.1);
    EXPECT_FALSE(source->isPlaying());  // cue 1 ran its own full length
    audio->StopAudio();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(NavigatorTest, ACueSoundsOnceOnALoopingSourceThatKeepsItsOwnClip) {
    Build(2, {0});
    auto* source = audio->GetComponent<AudioSource>();
    auto music = Clip("musica", 5);
    source->clip = music;
    source->loop = true;
    source->Play();
    audio->PlayAudio(2);  // stops the music, then the cue
    EXPECT_EQ(source->clip, music);
    EXPECT_EQ(LastCue(), "2");
    // 0.9 s and then 0.2 s more fall on either side of the cue's one-second end; a looping cue
    // would still be playing at 1.1 s.
    Seconds(0.9);
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(source->isPlaying());  // once, not looping
    // Playing the source directly brings the music back, since the cue never replaced the source's
    // clip.
    source->Play();
    EXPECT_EQ(*engine.trace().Last("sound"), "Canvas/Audio: musica");
}

}  // namespace
